#pragma once

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

inline std::string describe(Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

inline ::testing::AssertionResult colourNear(Color4B actual, Color4B expected, int tolerance = 2) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << "got " << describe(actual) << ", expected " << describe(expected);
    return ::testing::AssertionSuccess();
}

// Takes the log lines for as long as it lives.
class LogCapture {
public:
    LogCapture() {
        setLogSink([this](const std::string& line) { m_lines.push_back(line); });
    }
    ~LogCapture() { setLogSink({}); }
    bool contains(const std::string& part) const {
        for (const auto& l : m_lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

// A node that counts its own destruction.
template <class Base> class Probe : public Base {
public:
    static Probe* create(int* deaths) {
        auto* p = new Probe();
        p->m_deaths = deaths;
        p->init();
        p->autorelease();
        return p;
    }
    ~Probe() override {
        if (m_deaths) ++*m_deaths;
    }

private:
    Probe() = default;
    int* m_deaths = nullptr;
};

} // namespace mk::test
