#pragma once

// Boots the whole game headless and opens the spa: a finger on the shelf's
// tools, carried over the face in window coordinates (origin bottom left), and
// the pictures the spa reveals, to compare with what the screen shows.

#include "engine/base/FileUtils.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/SettingsStore.h"
#include "shell/Utils.h"
#include "spa/HelloWorld.h"
#include "tests/support/GameHarness.h"
#include "tests/support/HostTexts.h"
#include "tests/support/PixelAssertions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace spatest {

using Lines = std::vector<std::string>;

inline const std::string kSpaStart = mk::test::hostText(host_message::kStartFlurry) +
                                     ","
                                     "\"calling_method_params\":{\"screenName\":\"Spa  "
                                     "Screen\"}}";
inline const std::string kSpaFinish = mk::test::hostText(host_message::kFinishFlurry) +
                                      ","
                                      "\"calling_method_params\":{\"screenName\":\"Spa  "
                                      "Screen\"}}";

inline HelloWorld* spaOf(mk::Scene* scene) {
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<HelloWorld*>(scene->getChildren()[0]);
}

// A pixel of a design-screen picture placed as the spa places its faces:
// centred on (0.5 w, 0.4 h) and scaled by w / 768. Window coordinates.
class Picture {
public:
    explicit Picture(const char* file) {
        m_ok = m_image.initWithFile(mk::files::fullPathForFilename(file));
    }
    bool ok() const { return m_ok; }
    // RGBA of the picture at the window point, on a window of w x h.
    mk::Color4B at(float x, float y, float w, float h) const {
        const float s = w / 768.0f;
        const float px = (x - 0.5f * w) / s + 0.5f * static_cast<float>(m_image.width());
        const float py = (0.4f * h - y) / s + 0.5f * static_cast<float>(m_image.height());
        const int ix = static_cast<int>(std::floor(px));
        const int iy = static_cast<int>(std::floor(py));
        if (ix < 0 || iy < 0 || ix >= m_image.width() || iy >= m_image.height()) return {};
        const std::uint8_t* p =
            m_image.pixels().data() + (static_cast<std::size_t>(iy) * m_image.width() + ix) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // Whether `actual` is the picture drawn over `base` at the window point,
    // within `tolerance`: the picture is drawn half a pixel off its rows, so
    // the row above and below count too.
    bool shownAt(mk::Color4B actual, float x, float y, mk::Color4B base, float w, float h,
                 int tolerance) const {
        for (int dy = -1; dy <= 1; ++dy) {
            const mk::Color4B p = at(x, y + static_cast<float>(dy) * w / 768.0f, w, h);
            const auto over = [&](int top, int under) {
                return (top * p.a + under * (255 - p.a) + 127) / 255;
            };
            if (std::abs(actual.r - over(p.r, base.r)) <= tolerance &&
                std::abs(actual.g - over(p.g, base.g)) <= tolerance &&
                std::abs(actual.b - over(p.b, base.b)) <= tolerance)
                return true;
        }
        return false;
    }

    // Whether the picture is even around the point (neighbours within 4 per
    // channel): a spot where drawing it half a pixel off changes nothing.
    bool flatAt(float x, float y, float w, float h) const {
        const mk::Color4B c = at(x, y, w, h);
        const float s = w / 768.0f;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const mk::Color4B n = at(x + dx * s, y + dy * s, w, h);
                if (std::abs(n.r - c.r) > 4 || std::abs(n.g - c.g) > 4 || std::abs(n.b - c.b) > 4 ||
                    n.a != c.a)
                    return false;
            }
        return true;
    }

private:
    mk::Image m_image;
    bool m_ok = false;
};

class SpaTest : public ::testing::Test {
protected:
    // Launches the game and opens the spa; without the opening sweep it is
    // ready at once.
    void open(int w = 768, int h = 1024, bool sweep = false) {
        m_w = static_cast<float>(w);
        m_h = static_cast<float>(h);
        m_game = std::make_unique<mk::test::GameHarness>(w, h);
        ASSERT_TRUE(m_game->ok());
        m_game->launch();
        m_game->settings().setBoolForKey("animation_on_spa", sweep);
        m_game->clearRecords();
        mk::Director::getInstance()->replaceScene(HelloWorld::scene());
        m_game->step(2);
        m_spa = spaOf(m_game->runningScene());
        ASSERT_NE(m_spa, nullptr);
    }

    float gw(float n) const { return Utils::getWidth(n); }
    float gh(float n) const { return Utils::getHeight(n); }

    // Fingers in window coordinates.
    void down(float x, float y, int finger = 1) {
        mk::TouchDispatcher::instance().touchBegan(finger, x, m_h - y);
    }
    void move(float x, float y, int finger = 1) {
        mk::TouchDispatcher::instance().touchMoved(finger, x, m_h - y);
    }
    void up(float x, float y, int finger = 1) {
        mk::TouchDispatcher::instance().touchEnded(finger, x, m_h - y);
    }
    void tap(float x, float y) { m_game->tap(x, m_h - y); }
    // A finger moved through the points, one frame each.
    void stroke(const std::vector<mk::Vec2>& points, int finger = 1) {
        for (const mk::Vec2& p : points) {
            m_game->step(1);
            move(p.x, p.y, finger);
        }
    }

    // A point inside cell i's touch area on the page shown.
    mk::Vec2 onCell(unsigned cell) const {
        const float shift = gw(768) * static_cast<float>(m_spa->getPage() - 1);
        const mk::Vec2 at = m_spa->getShelf()->offsetFromIndex(cell);
        const spa::ShelfCell& c = spa::kShelf[cell];
        return {at.x - shift + 0.5f * gw(c.hitWidth),
                at.y + std::min(0.5f * gh(c.hitHeight), gh(40))};
    }
    // Takes the tool of the cell and waits a frame.
    void take(unsigned cell, int finger = 1) {
        const mk::Vec2 p = onCell(cell);
        down(p.x, p.y, finger);
        m_game->step(1);
    }
    // Lifts the finger and waits for the tool to glide home.
    void letGo(mk::Vec2 at, int finger = 1) {
        up(at.x, at.y, finger);
        m_game->advance(1.2);
    }
    void arrowRight() {
        tap(0.9f * m_w, 0.1f * m_h);
        m_game->advance(0.7);
    }
    void arrowLeft() {
        tap(0.05f * m_w, 0.1f * m_h);
        m_game->advance(0.7);
    }
    void toPage(int page) {
        while (m_spa->getPage() < page)
            arrowRight();
    }
    mk::Color4B pixel(float x, float y) {
        return m_game->engine().pixel(static_cast<int>(x), static_cast<int>(y));
    }

    std::unique_ptr<mk::test::GameHarness> m_game;
    HelloWorld* m_spa = nullptr;
    float m_w = 768;
    float m_h = 1024;
};

} // namespace spatest
