#pragma once

// The make-up screen in a booted game, and the few moves a player makes on
// it, in window coordinates (origin bottom left).

#include "engine/base/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"
#include "makeup/makeUp.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace makeup_test {

using Lines = std::vector<std::string>;

// Where a full-window colour picture, centred at (cx, cy) unscaled, has colour.
struct Box {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    float midX() const { return 0.5f * (minX + maxX); }
    float midY() const { return 0.5f * (minY + maxY); }
};

inline Box colourBox(const std::string& file, float cx, float cy, int minAlpha = 200) {
    mk::Image image;
    Box box;
    if (!image.initWithFile(mk::files::fullPathForFilename(file))) return box;
    const float left = cx - 0.5f * static_cast<float>(image.width());
    const float top = cy + 0.5f * static_cast<float>(image.height());
    for (int r = 0; r < image.height(); ++r)
        for (int c = 0; c < image.width(); ++c) {
            const auto i = (static_cast<std::size_t>(r) * static_cast<std::size_t>(image.width()) +
                            static_cast<std::size_t>(c)) *
                           4;
            if (image.pixels()[i + 3] < minAlpha) continue;
            const float x = left + static_cast<float>(c) + 0.5f;
            const float y = top - static_cast<float>(r) - 0.5f;
            box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
            box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
        }
    return box;
}

inline int difference(mk::Color4B a, mk::Color4B b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Pixels whose red, green or blue differ (the screen's alpha means nothing).
inline std::size_t differingPixels(const mk::test::Capture& a, const mk::test::Capture& b) {
    if (a.rgba.size() != b.rgba.size()) return std::max(a.rgba.size(), b.rgba.size()) / 4;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] ||
            a.rgba[i + 2] != b.rgba[i + 2])
            ++differing;
    return differing;
}

class MakeUpFixture : public ::testing::Test {
protected:
    // Boots the game, opens the make-up screen and waits out its opening.
    void open(int w = 768, int h = 1024) {
        m_game.reset(); // one game at a time
        m_game = std::make_unique<mk::test::GameHarness>(w, h);
        ASSERT_TRUE(m_game->ok());
        m_game->launch();
        m_game->step(2);
        mk::Director::getInstance()->replaceScene(makeUp::scene());
        m_game->step(1);
        m_game->advance(4.2);
        ASSERT_NE(screen(), nullptr);
        ASSERT_TRUE(screen()->isReady());
        m_game->clearRecords();
    }
    makeUp* screen() const {
        mk::Scene* scene = m_game->runningScene();
        if (!scene || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<makeUp*>(scene->getChildren()[0]);
    }
    float height() const { return static_cast<float>(m_game->engine().height()); }
    void down(float x, float y) { m_game->down(x, height() - y); }
    void move(float x, float y) { m_game->move(x, height() - y); }
    void up(float x, float y) { m_game->up(x, height() - y); }
    // Pages the tool shelf with the arrows until it shows `page`.
    void goToPage(int page) {
        while (screen()->getShelfPage() < page) {
            screen()->rightButtonCick(nullptr);
            m_game->advance(0.7);
        }
        while (screen()->getShelfPage() > page) {
            screen()->leftButtonCick(nullptr);
            m_game->advance(0.7);
        }
    }
    // A point inside cell i's hit area on the current page.
    mk::Vec2 cellPoint(int cell) const {
        const mk::Vec2 o = screen()->hitOrigin(cell);
        const auto& sizes = screen()->hitSizes();
        return {o.x + 0.5f * sizes[static_cast<std::size_t>(cell)]->getValue(),
                o.y + 0.8f * sizes[static_cast<std::size_t>(cell) + 34]->getValue()};
    }
    // The finger takes cell i's tool, travels to `from` and rubs to `to`,
    // a few points a frame, then lifts and the tool goes home.
    void rub(int cell, mk::Vec2 from, mk::Vec2 to, int frames = 12) {
        const mk::Vec2 at = cellPoint(cell);
        down(at.x, at.y);
        m_game->step(1);
        // Up from below, so that the way there crosses nothing but the stroke's start.
        move(from.x, 1);
        m_game->step(1);
        move(from.x, from.y);
        for (int i = 1; i <= frames; ++i) {
            m_game->step(1);
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        }
        up(to.x, to.y);
        m_game->advance(0.6);
    }
    // Taps vertical cell i as the shelf's own handler would report it.
    void chooseVariant(unsigned idx) {
        mk::TableView* shelf = screen()->getVerticalShelf();
        mk::TableViewCell* cell = shelf->cellAtIndex(idx);
        ASSERT_NE(cell, nullptr) << "vertical cell " << idx << " not in view";
        screen()->tableCellTouched(shelf, cell);
        m_game->step(1);
    }
    mk::test::Capture capture() { return m_game->engine().capture(); }
    // Window-sized textures that are not cached pictures: render targets.
    static std::size_t targetBytes() {
        return mk::Texture2D::liveBytes() - mk::TextureCache::instance().cachedBytes();
    }

    std::unique_ptr<mk::test::GameHarness> m_game;
};

// Where the lipstick brush sits for a finger at y: gh(10) below the top of
// the 190-point lipstick tool, which is centred on the finger.
inline float fingerForLipstickBrush(float brushY) {
    return brushY - 95.0f + 10.0f;
}

} // namespace makeup_test
