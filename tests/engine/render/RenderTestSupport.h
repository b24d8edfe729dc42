#pragma once

// Shared by the render tests: a fresh headless context and renderer per test,
// solid-colour textures and pixel lookup.

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/platform/HeadlessContextEGL.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace mk::test {

class GLTest : public ::testing::Test {
protected:
    static constexpr int kWindowW = 64;
    static constexpr int kWindowH = 48;

    void SetUp() override {
        context = createHeadlessContext(kWindowW, kWindowH);
        ASSERT_TRUE(context) << "no headless GLES2 context";
        renderer = std::make_unique<GLES2Renderer>(*context);
        ASSERT_TRUE(renderer->isValid());
    }
    void TearDown() override {
        AutoreleasePool::current().drain();
        renderer.reset();
        context.reset();
    }

    std::unique_ptr<GLContext> context;
    std::unique_ptr<GLES2Renderer> renderer;
};

inline RefPtr<Texture2D> solidTexture(int w, int h, Color4B c) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = c.r, rgba[i + 1] = c.g, rgba[i + 2] = c.b, rgba[i + 3] = c.a;
    }
    return Texture2D::createWithRGBA(w, h, rgba.data());
}

// A quad showing the whole texture at (x, y), its own size.
inline QuadCommand quadAt(const Texture2D* texture, float x, float y, BlendFunc blend = {},
                          std::uint8_t opacity = 255) {
    QuadCommand q;
    q.texture = texture;
    q.textureRect = Rect(0, 0, static_cast<float>(texture->pixelsWide()),
                         static_cast<float>(texture->pixelsHigh()));
    q.size = texture->contentSize();
    q.transform = AffineTransform::translation(x, y);
    q.blend = blend;
    q.color = {255, 255, 255, opacity};
    return q;
}

// Pixel (x, y) with y counted upwards from the bottom, as drawing coordinates
// are, in an RGBA picture stored top row first.
inline Color4B pixelAt(const std::vector<std::uint8_t>& rgba, int width, int height, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

inline std::string tempPath(const std::string& name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/mk_render_" + std::to_string(::getpid()) +
           "_" + name;
}

} // namespace mk::test
