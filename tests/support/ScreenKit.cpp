/*
 * Drives the running game through its harness: touch points are flipped to view coordinates and
 * passed on, and scene changes are waited out one frame at a time. Waiting runs through stepUntil,
 * which settle and the header's waitUntilReady share, so every wait has a frame limit. Opening a
 * screen from the menu uses menuEntryPoint and swipeMenuStrip, while button presses go through
 * checkBuilt first. The texture figures are read from the engine's global counters and cache, not
 * from the kit.
 */
#include "tests/support/ScreenKit.h"

#include "engine/input/TouchDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/TableView.h"

#include <cmath>
#include <cstdlib>

namespace mk::test {

namespace {
constexpr float kFramesPerSecond = 60.0f;
// A swipe as a quick finger makes it: half the window in 0.3 s.
constexpr int kSwipeFrames = 18;
// The strip scrolls a page in 0.7 s.
constexpr double kStripScroll = 0.8;
} // namespace

const char* roleName(ButtonRole role) {
    switch (role) {
    case ButtonRole::LeftArrow:
        return "left arrow";
    case ButtonRole::RightArrow:
        return "right arrow";
    case ButtonRole::Closet:
        return "closet";
    case ButtonRole::MakeUp:
        return "make-up";
    case ButtonRole::Spa:
        return "spa";
    case ButtonRole::Back:
        return "back";
    case ButtonRole::Sound:
        return "sound";
    case ButtonRole::Redo:
        return "redo";
    case ButtonRole::Save:
        return "save";
    case ButtonRole::Undo:
        return "undo";
    }
    // Reached only by a value that matches no case. With no default label above, a compiler that
    // checks enum switches can point out a role added without a name.
    return "?";
}

// In a window 1024 high, y = 200 from the bottom reaches the harness as 824 from the top.
void ScreenKit::down(Vec2 at, int finger) {
    const Vec2 v = toView(at);
    m_game.down(finger, v.x, v.y);
}

void ScreenKit::move(Vec2 at, int finger) {
    const Vec2 v = toView(at);
    m_game.move(finger, v.x, v.y);
}

void ScreenKit::up(Vec2 at, int finger) {
    const Vec2 v = toView(at);
    m_game.up(finger, v.x, v.y);
}

void ScreenKit::cancel(Vec2 at, int finger) {
    const Vec2 v = toView(at);
    m_game.cancel(finger, v.x, v.y);
}

void ScreenKit::tap(Vec2 at) {
    const Vec2 v = toView(at);
    m_game.tap(v.x, v.y);
}

void ScreenKit::tapInThisFrame(Vec2 at) {
    down(at);
    up(at);
}

void ScreenKit::drag(Vec2 from, Vec2 to, int frames) {
    const Vec2 a = toView(from), b = toView(to);
    m_game.drag(a.x, a.y, b.x, b.y, frames);
}

Node* ScreenKit::screenLayer() const {
    Scene* scene = m_game.runningScene();
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return scene->getChildren()[0];
}

bool ScreenKit::inTransition() const {
    return Director::getInstance()->isInTransition();
}

void ScreenKit::stepUntil(double maxSeconds, const std::function<bool()>& done) {
    // The default 2.5 s of settle gives 150 frames. The condition is tested before each frame, so
    // nothing is stepped if it already holds, but not after the last one, which is why callers
    // test it again.
    const int frames = static_cast<int>(std::lround(maxSeconds * kFramesPerSecond));
    for (int i = 0; i < frames && !done(); ++i)
        m_game.step(1);
}

bool ScreenKit::settle(double maxSeconds) {
    stepUntil(maxSeconds, [this] { return !inTransition(); });
    return !inTransition();
}

void ScreenKit::drain() {
    settle();
    // The frame that ends a fade lets the old scene go; the next drains the
    // pool and the cache after it.
    m_game.step(2);
}

std::optional<Vec2> ScreenKit::menuEntryPoint(int entry) const {
    MainMenuScene* menu = screenNowAs<MainMenuScene>();
    TableView* strip = menu ? menu->getTable() : nullptr;
    // A negative entry has to stop here, since the cast to unsigned would turn it into a huge
    // index.
    if (!strip || entry < 0) return std::nullopt;
    TableViewCell* cell = strip->cellAtIndex(static_cast<unsigned>(entry));
    if (!cell || cell->getChildrenCount() == 0) return std::nullopt;
    // The entry's picture, as the cell shows it.
    Node* card = cell->getChildren()[0];
    const Size size = card->getContentSize();
    // The centre is taken in the card's own space, so the conversion carries the strip's current
    // scroll into the result.
    return card->convertToWorldSpace({0.5f * size.width, 0.5f * size.height});
}

void ScreenKit::swipeMenuStrip(int pages) {
    const std::optional<Vec2> card = menuEntryPoint(0);
    // Read once before the loop, because entry 0 may scroll out of view after the first swipe; if
    // it is already out, mid-height serves.
    const float y = card ? card->y : 0.5f * height();
    for (int i = 0; i < std::abs(pages); ++i) {
        // At a width of 768 the finger travels from about 599 to 300, or back for negative pages.
        const Vec2 right = {0.78f * width(), y}, left = {0.39f * width(), y};
        if (pages > 0)
            drag(right, left, kSwipeFrames);
        else
            drag(left, right, kSwipeFrames);
        // Lets the scroll come to rest, so that the next swipe doesn't catch the strip moving.
        m_game.advance(kStripScroll);
    }
}

bool ScreenKit::checkBuilt(MenuItemSprite* item, Vec2 point, ButtonRole role) const {
    if (!item) {
        ADD_FAILURE() << "the column built no " << roleName(role) << " button";
        return false;
    }
    // An item's position is relative to its parent, while the table's point is in window
    // coordinates.
    const Vec2 built = item->getParent()
                           ? item->getParent()->convertToWorldSpace(item->getPosition())
                           : item->getPosition();
    // Half a pixel on each axis absorbs rounding: 100.4 against 100 passes, 100.6 fails.
    if (std::abs(built.x - point.x) > 0.5f || std::abs(built.y - point.y) > 0.5f) {
        ADD_FAILURE() << "the " << roleName(role) << " button sits at (" << built.x << ", "
                      << built.y << "), its table puts it at (" << point.x << ", " << point.y
                      << ")";
        return false;
    }
    return true;
}

std::size_t ScreenKit::liveTextureBytes() {
    return Texture2D::liveBytes();
}

std::size_t ScreenKit::cachedPictureBytes() {
    return TextureCache::instance().cachedBytes();
}

std::size_t ScreenKit::targetBytes() {
    // Both counts are unsigned, so the difference relies on cached pictures being part of the live
    // total.
    return Texture2D::liveBytes() - TextureCache::instance().cachedBytes();
}

bool ScreenKit::pictureCached(const std::string& file) {
    return TextureCache::instance().textureForName(file) != nullptr;
}

} // namespace mk::test
