#pragma once

// Shared by the compositor tests: pictures made in code, pixels of render
// targets, a renderer that records what reaches the device, and counters of
// heap allocations and GL objects (CountingHooks.cpp).

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLES2Renderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "masks/CCMask.h"
#include "masks/CCMaskSpa.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace masktest {

using mk::Color4B;

// Counted since the program started (CountingHooks.cpp).
long heapAllocations();
long glObjectsCreated();

inline constexpr int kW = 64;
inline constexpr int kH = 48;

inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kWhite{255, 255, 255, 255};
inline constexpr Color4B kBlack{0, 0, 0, 255};
inline constexpr Color4B kClear{0, 0, 0, 0};

inline mk::Sprite* solidSprite(int w, int h, Color4B c) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h) * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    }
    return mk::Sprite::createWithTexture(mk::Texture2D::createWithRGBA(w, h, px.data()));
}

// A window-covering opaque picture whose every pixel differs from its
// neighbours, so that a shifted or blended copy cannot pass for it.
inline mk::Sprite* patternSprite(int w, int h) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[static_cast<std::size_t>(y * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(40 + 3 * x);
            p[1] = static_cast<std::uint8_t>(30 + 4 * y);
            p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 200);
            p[3] = 255;
        }
    mk::Sprite* s = mk::Sprite::createWithTexture(mk::Texture2D::createWithRGBA(w, h, px.data()));
    s->setPosition(static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f);
    return s;
}

// The target's pixel at (x, y) from the bottom left.
inline Color4B targetPixel(mk::RenderTexture* target, int x, int y) {
    const mk::test::Capture picture{target->pixelsWide(), target->pixelsHigh(),
                                    target->readPixels()};
    return picture.at(x, y);
}

// The children of a compositor that are render targets, in drawing order.
inline std::vector<mk::RenderTexture*> targetsOf(const mk::Node* compositor) {
    std::vector<mk::RenderTexture*> out;
    for (mk::Node* child : compositor->getChildren())
        if (auto* t = dynamic_cast<mk::RenderTexture*>(child)) out.push_back(t);
    return out;
}

inline mk::RenderTexture* targetAtDepth(const mk::Node* compositor, int depth) {
    for (mk::RenderTexture* t : targetsOf(compositor))
        if (t->getZOrder() == depth) return t;
    return nullptr;
}

// Stands in as the current renderer and passes everything on to the real
// one, counting passes, quads and colour-mask changes; with recording on it
// also writes each call as a line ("begin T1", "clear 0 0 0 0", "draw brush
// 0x0000/0x0303", "mask 0001", "end").
class RecordingRenderer : public mk::Renderer {
public:
    explicit RecordingRenderer(mk::GLES2Renderer& real) : m_real(real) {
        mk::Renderer::setCurrent(this);
    }
    ~RecordingRenderer() override { mk::Renderer::setCurrent(&m_real); }

    void setRecording(bool on) { m_recording = on; }
    void name(const mk::Texture2D* texture, const std::string& label) {
        m_textureNames[texture] = label;
    }
    // Learns which framebuffer a target draws into by beginning and ending it.
    void name(mk::RenderTexture* target, const std::string& label) {
        target->begin();
        m_framebufferNames[m_lastFramebuffer] = label;
        target->end();
        lines.clear();
        passes = quads = 0;
    }

    std::vector<std::string> lines;
    int passes = 0;
    int quads = 0;

    void drawQuad(const mk::QuadCommand& quad) override {
        ++quads;
        if (m_recording) {
            char blend[32];
            std::snprintf(blend, sizeof blend, " 0x%04x/0x%04x", quad.blend.src, quad.blend.dst);
            auto it = m_textureNames.find(quad.texture);
            lines.push_back("draw " + (it == m_textureNames.end() ? "?" : it->second) + blend);
        }
        m_real.drawQuad(quad);
    }
    void setColorMask(bool r, bool g, bool b, bool a) override {
        if (m_recording)
            lines.push_back(std::string("mask ") + (r ? '1' : '0') + (g ? '1' : '0') +
                            (b ? '1' : '0') + (a ? '1' : '0'));
        m_real.setColorMask(r, g, b, a);
    }
    mk::ColorMask colorMask() const override { return m_real.colorMask(); }
    int drawCalls() const override { return m_real.drawCalls(); }
    void pushTarget(GLuint framebuffer, int w, int h) override {
        ++passes;
        m_lastFramebuffer = framebuffer;
        if (m_recording) {
            auto it = m_framebufferNames.find(framebuffer);
            lines.push_back("begin " + (it == m_framebufferNames.end() ? "?" : it->second));
        }
        m_real.pushTarget(framebuffer, w, h);
    }
    void popTarget() override {
        if (m_recording) lines.push_back("end");
        m_real.popTarget();
    }
    void clear(float r, float g, float b, float a) override {
        if (m_recording) {
            char s[64];
            std::snprintf(s, sizeof s, "clear %g %g %g %g", static_cast<double>(r),
                          static_cast<double>(g), static_cast<double>(b), static_cast<double>(a));
            lines.push_back(s);
        }
        m_real.clear(r, g, b, a);
    }
    void flush() override { m_real.flush(); }
    mk::PixelRect touchedInTarget() const override { return m_real.touchedInTarget(); }
    void restartTouched() override { m_real.restartTouched(); }
    bool coveredOpaquelyInTarget(mk::PixelRect& after) const override {
        return m_real.coveredOpaquelyInTarget(after);
    }

private:
    mk::GLES2Renderer& m_real;
    bool m_recording = true;
    GLuint m_lastFramebuffer = 0;
    std::map<const mk::Texture2D*, std::string> m_textureNames;
    std::map<GLuint, std::string> m_framebufferNames;
};

// What differs between the two compositors, for the tests both share.
template <class T> struct Traits;
template <> struct Traits<CCMask> {
    static constexpr mk::BlendFunc kDisplay{GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA};
};
template <> struct Traits<CCMaskSpa> {
    static constexpr mk::BlendFunc kDisplay{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
};

} // namespace masktest
