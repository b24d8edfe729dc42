/*
 * Shared helpers for the scene tests. They build one-colour textures and sprites from raw RGBA
 * bytes, name opaque colours to compare pixels with, and wrap a node class so that its destruction
 * adds to a counter owned by the test.
 */
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mk::test {

inline RefPtr<Texture2D> solidTexture(int w, int h, Color4B c) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return Texture2D::createWithRGBA(w, h, px.data());
}

inline Sprite* solidSprite(int w, int h, Color4B c) {
    RefPtr<Texture2D> t = solidTexture(w, h, c);
    // The local reference ends on return, so the sprite must hold its own.
    return Sprite::createWithTexture(t.get());
}

inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kYellow{255, 255, 0, 255};
inline constexpr Color4B kCyan{0, 255, 255, 255};
inline constexpr Color4B kMagenta{255, 0, 255, 255};
inline constexpr Color4B kWhite{255, 255, 255, 255};
inline constexpr Color4B kBlack{0, 0, 0, 255};

// A node that counts its own destruction.
template <class Base> class Probe : public Base {
public:
    // The autorelease pool drops the first reference, so a test that needs the node past a drain
    // has to keep a RefPtr or give it a parent.
    static Probe* create(int* deaths) {
        auto* p = new Probe();
        p->m_deaths = deaths;
        p->init();
        p->autorelease();
        return p;
    }
    ~Probe() override {
        // Written on destruction, so the counter must outlive the node.
        if (m_deaths) ++*m_deaths;
    }

private:
    Probe() = default;
    int* m_deaths = nullptr;
};

} // namespace mk::test
