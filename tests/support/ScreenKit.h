#pragma once

// Drives the game's screens as a player does, for tests that run over every
// screen: touches in window coordinates, the screen shown as its class, the
// way from the main menu into a screen, paging a shelf and the buttons of a
// screen's column found by what they do (their role in the column's table).
//
//   mk::test::GameHarness game(768, 1024);
//   ASSERT_TRUE(game.ok());
//   game.launch();
//   mk::test::ScreenKit kit(game);
//   makeUp* screen = kit.open<makeUp>(); // from the menu, waits until ready
//   ASSERT_NE(screen, nullptr);
//   kit.press<makeUp>(ButtonRole::Sound);
//   kit.tap({100, 200});                 // window coordinates, origin bottom left

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreenColumn.h"

#include <gtest/gtest.h>

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

namespace mk::test {

// The main menu's strip entry (left to right) that opens each makeover screen.
template <class T> inline constexpr int kMenuEntry = -1;
template <> inline constexpr int kMenuEntry<HelloWorld> = 0;
template <> inline constexpr int kMenuEntry<makeUp> = 1;
template <> inline constexpr int kMenuEntry<dressUp> = 2;

template <class T>
concept ScreenWithReadyFlag = requires(const T& screen) {
    { screen.isReady() } -> std::convertible_to<bool>;
};

class ScreenKit {
public:
    explicit ScreenKit(GameHarness& game) : m_game(game) {}
    GameHarness& game() const { return m_game; }
    float width() const { return static_cast<float>(m_game.engine().width()); }
    float height() const { return static_cast<float>(m_game.engine().height()); }
    // A point given as fractions of the window.
    Vec2 at(float fx, float fy) const { return {fx * width(), fy * height()}; }

    // --- touches, window coordinates (origin bottom left) ----------------------
    // The harness takes view coordinates (origin top left), as a touch screen
    // reports them.
    Vec2 toView(Vec2 window) const { return {window.x, height() - window.y}; }
    void down(Vec2 at, int finger = 1);
    void move(Vec2 at, int finger = 1);
    void up(Vec2 at, int finger = 1);
    void cancel(Vec2 at, int finger = 1);
    // Down, one frame, up, one frame.
    void tap(Vec2 at);
    // Down and up with no frame between, and no frame after: several taps
    // can land in one frame this way.
    void tapInThisFrame(Vec2 at);
    // Down, a move along the line after each of `frames` frames, up, a frame.
    void drag(Vec2 from, Vec2 to, int frames);

    // --- the screen shown -------------------------------------------------------
    // The running scene's screen layer (during a fade, the scene coming in), or
    // null.
    Node* screenLayer() const;
    template <class T> T* screenNowAs() const;
    // Lets a running scene change finish first.
    template <class T> T* screenAs();
    // Steps frames until no scene change is under way; false if one still is
    // after `maxSeconds`.
    bool settle(double maxSeconds = 2.5);
    // Steps frames until a screen of class T is shown, no scene change runs and,
    // for a makeover screen, its ready flag is set. Null after `maxSeconds`.
    template <class T> T* waitUntilReady(double maxSeconds = 10);
    template <class T> static bool isReady(const T* screen);
    // Ends any scene change and lets the frames after it run, so that a screen
    // that went has let go of what it held (pool drained, unused pictures out
    // of the cache).
    void drain();

    // --- the main menu ----------------------------------------------------------
    // Where the player taps the menu's strip entry (window coordinates); the
    // entry must be in view. Null when the menu is not shown.
    std::optional<Vec2> menuEntryPoint(int entry) const;
    // Pages the menu's strip by swipes until `entry` is at its left, taps it,
    // and waits until the screen it opens is shown (`ready`: and ready).
    template <class T> T* open(bool ready = true, double maxSeconds = 10);
    // One swipe across the menu's strip (towards later entries when `pages` is
    // positive), each waiting out its scroll.
    void swipeMenuStrip(int pages);

    // --- a screen's buttons -----------------------------------------------------
    // Where the column puts the button of `role` (window coordinates), read
    // from the screen class's button table; the main menu's from its layout.
    template <class T> std::optional<Vec2> buttonPoint(ButtonRole role) const;
    // The item the shown screen's column built for `role`, or null.
    template <class T> MenuItemSprite* button(ButtonRole role) const;
    // Taps the button of `role` where the table puts it (a failure when the
    // screen has none, or its column built it elsewhere).
    template <class T> bool press(ButtonRole role);
    // `taps` taps on the button within the frame under way (see
    // tapInThisFrame), all where it was when the first landed.
    template <class T> bool pressInOneFrame(ButtonRole role, int taps);
    // Runs the button's command as its menu does when a finger lifts on it,
    // without a touch: the engine's hold on input while a scene change is
    // under way does not come between, only the screen's own checks do.
    template <class T> bool activate(ButtonRole role);
    // Pages the shelf by its arrows (the menu's strip by swipes): `pages`
    // forwards when positive, backwards when negative, each time waiting out
    // the pause after paging unless `waitPause` is false.
    template <class T> void pageShelf(int pages, bool waitPause = true);

    // --- memory -----------------------------------------------------------------
    static std::size_t liveTextureBytes();
    static std::size_t cachedPictureBytes();
    // Live textures that are not cached pictures: render targets (and text).
    static std::size_t targetBytes();
    // Whether the texture cache holds a picture of that file.
    static bool pictureCached(const std::string& file);

private:
    void stepUntil(double maxSeconds, const std::function<bool()>& done);
    bool inTransition() const;
    bool checkBuilt(MenuItemSprite* item, Vec2 point, ButtonRole role) const;
    // The table's point for `role`, checked against what the column built.
    template <class T> std::optional<Vec2> builtButtonPoint(ButtonRole role) const;

    GameHarness& m_game;
};

const char* roleName(ButtonRole role);

// --- templates -------------------------------------------------------------------

template <class T> T* ScreenKit::screenNowAs() const {
    Scene* scene = m_game.runningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren())
        if (T* screen = dynamic_cast<T*>(child)) return screen;
    return nullptr;
}

template <class T> T* ScreenKit::screenAs() {
    settle();
    return screenNowAs<T>();
}

template <class T> bool ScreenKit::isReady(const T* screen) {
    if (!screen) return false;
    if constexpr (ScreenWithReadyFlag<T>)
        return screen->isReady();
    else
        return true;
}

template <class T> T* ScreenKit::waitUntilReady(double maxSeconds) {
    T* screen = nullptr;
    stepUntil(maxSeconds, [&] {
        screen = screenNowAs<T>();
        return screen && !inTransition() && isReady(screen);
    });
    return screen && !inTransition() && isReady(screen) ? screen : nullptr;
}

template <class T> T* ScreenKit::open(bool ready, double maxSeconds) {
    static_assert(kMenuEntry<T> >= 0, "only the makeover screens open from the menu");
    MainMenuScene* menu = screenAs<MainMenuScene>();
    if (!menu) {
        ADD_FAILURE() << "the main menu is not shown";
        return nullptr;
    }
    swipeMenuStrip(kMenuEntry<T> + 1 - menu->getPageNumber());
    const std::optional<Vec2> entry = menuEntryPoint(kMenuEntry<T>);
    if (!entry) {
        ADD_FAILURE() << "menu entry " << kMenuEntry<T> << " is not in view";
        return nullptr;
    }
    tap(*entry);
    if (!settle()) return nullptr;
    if (!ready) return screenNowAs<T>();
    return waitUntilReady<T>(maxSeconds);
}

template <class T> std::optional<Vec2> ScreenKit::buttonPoint(ButtonRole role) const {
    if constexpr (ScreenWithButtonTable<T>) {
        for (const ColumnButton<T>& b : T::buttonTable())
            if (b.role == role) return ButtonColumn::pointOf(b.role, b.x, b.y);
        return std::nullopt;
    } else {
        // The main menu: where it put the item.
        MenuItemSprite* item = button<T>(role);
        if (!item || !item->getParent()) return std::nullopt;
        return item->getParent()->convertToWorldSpace(item->getPosition());
    }
}

template <class T> MenuItemSprite* ScreenKit::button(ButtonRole role) const {
    T* screen = screenNowAs<T>();
    if (!screen) return nullptr;
    return columnItem(*screen, role);
}

template <class T> std::optional<Vec2> ScreenKit::builtButtonPoint(ButtonRole role) const {
    const std::optional<Vec2> point = buttonPoint<T>(role);
    if (!point) {
        ADD_FAILURE() << "this screen has no " << roleName(role) << " button";
        return std::nullopt;
    }
    if (!checkBuilt(button<T>(role), *point, role)) return std::nullopt;
    return point;
}

template <class T> bool ScreenKit::press(ButtonRole role) {
    const std::optional<Vec2> point = builtButtonPoint<T>(role);
    if (point) tap(*point);
    return point.has_value();
}

template <class T> bool ScreenKit::pressInOneFrame(ButtonRole role, int taps) {
    const std::optional<Vec2> point = builtButtonPoint<T>(role);
    for (int i = 0; point && i < taps; ++i)
        tapInThisFrame(*point);
    return point.has_value();
}

template <class T> bool ScreenKit::activate(ButtonRole role) {
    const std::optional<Vec2> point = builtButtonPoint<T>(role);
    if (point) button<T>(role)->activate();
    return point.has_value();
}

template <class T> void ScreenKit::pageShelf(int pages, bool waitPause) {
    if constexpr (std::is_same_v<T, MainMenuScene>) {
        (void)waitPause;
        swipeMenuStrip(pages);
    } else {
        const ButtonRole arrow = pages > 0 ? ButtonRole::RightArrow : ButtonRole::LeftArrow;
        for (int i = 0; i < (pages > 0 ? pages : -pages); ++i) {
            if (!press<T>(arrow)) return;
            if (waitPause && !waitUntilReady<T>(2)) {
                ADD_FAILURE() << "the screen stays waiting after paging";
                return;
            }
        }
    }
}

} // namespace mk::test
