// Every screen's common commands held to one standard: the main menu and the
// three makeover screens, each opened as a player opens it, its buttons
// pressed where its column puts them. What a screen does not have (the menu
// has no save, reset or back button) is skipped with a reason, and so is a
// case where a screen still behaves differently from the others.

#include "ScreenFacts.h"
#include "tests/support/HostTexts.h"

#include "engine/base/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/services/SettingsStore.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PixelAssertions.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace screens_test {
namespace {

using mk::test::ScreenKit;

// Holds the menu and the three makeover screens to one set of checks on sound, Back, saving,
// starting over and memory. What differs between them (pictures, expected lines, durations,
// reasons to skip) comes from Facts<T>. A test gets its game from boot(), openReady() or
// openWaiting(), presses buttons through the kit, and compares the recorded audio calls and host
// messages with the expected lines. The two open helpers clear the records last, so a comparison
// covers only what the test itself did. Branches on kIsMenu use if constexpr, because code that
// does not fit a screen must not be instantiated for it.
template <class T> class ScreensTest : public ::testing::Test {
protected:
    using F = Facts<T>;

    // Leaves m_screen alone: until openReady() or openWaiting() sets it, it is null or still
    // points to a screen of the previous game.
    void boot(int w = 768, int h = 1024) {
        // The kit was built on the game, so it goes first and never outlives it.
        m_kit.reset();
        m_game.reset(); // one game at a time
        m_game = std::make_unique<mk::test::GameHarness>(w, h);
        ASSERT_TRUE(m_game->ok());
        m_game->launch();
        m_kit = std::make_unique<ScreenKit>(*m_game);
    }
    // Boots and opens the screen as a player does; it is ready to play.
    void openReady(int w = 768, int h = 1024) {
        // A failed ASSERT returns only from the function it stands in. The wrapper makes a failed
        // boot stop this helper as well, and the tests wrap their calls to the helpers for the
        // same reason.
        ASSERT_NO_FATAL_FAILURE(boot(w, h));
        // The menu is what a launch leads to, so it is only waited for. The other screens are
        // opened from it and then given the time of their opening.
        if constexpr (kIsMenu<T>) {
            m_screen = m_kit->waitUntilReady<T>();
        } else {
            m_screen = m_kit->open<T>();
            m_game->advance(F::kOpeningSteps);
        }
        ASSERT_NE(m_screen, nullptr);
        ASSERT_TRUE(ScreenKit::isReady(m_screen));
        m_game->clearRecords();
    }
    // The screen shown but waiting: during its opening where it has one
    // (`opening`), else in the pause after paging its shelf.
    void openWaiting(bool opening) {
        // Fires only when this member is instantiated for the menu, so each call must stand in a
        // branch that if constexpr discards for the menu.
        static_assert(!kIsMenu<T>, "the main menu never waits");
        ASSERT_NO_FATAL_FAILURE(boot());
        if (opening) {
            m_screen = m_kit->open<T>(false);
            ASSERT_NE(m_screen, nullptr);
        } else {
            // openReady() boots afresh, so this route plays in a second game, and m_screen is set
            // there before the shelf is paged.
            ASSERT_NO_FATAL_FAILURE(openReady());
            m_kit->pageShelf<T>(1, false);
        }
        // Guards the tests built on this helper: on a screen that was already ready, "the press
        // does nothing" would be checked in the wrong state.
        ASSERT_FALSE(ScreenKit::isReady(m_screen));
        m_game->clearRecords();
    }
    // The waiting states this screen has.
    static std::vector<bool> waitingStates() {
        // Each value is handed to openWaiting() as `opening`. A screen with an opening is tested
        // twice, the opening first and then the pause after paging; one without is tested in the
        // pause only.
        if (F::kHasOpening) return {true, false};
        return {false};
    }

    // Asks the kit for the button instead of using m_screen, so it also works in tests that keep
    // their screen in a local variable. A missing button or an image that is not a sprite gives
    // null, which the caller's comparison then sees.
    mk::Texture2D* soundPicture(bool selected = false) const {
        mk::MenuItemSprite* item = m_kit->button<T>(ButtonRole::Sound);
        if (!item) return nullptr;
        auto* sprite =
            dynamic_cast<mk::Sprite*>(selected ? item->getSelectedImage() : item->getNormalImage());
        return sprite ? sprite->getTexture() : nullptr;
    }
    // How far what the screen shows at the sound button is from the picture.
    double soundButtonShows(const char* file) {
        const std::optional<mk::Vec2> at = m_kit->buttonPoint<T>(ButtonRole::Sound);
        // 255 is far above the limit of 4.0 the tests allow, so a missing button fails the check
        // like a wrong picture.
        if (!at) return 255;
        // One frame has to be drawn first, or the capture could still show the button as it was
        // before the press.
        m_game->step(1);
        return pictureMismatch(m_game->engine().capture(), file, *at);
    }
    void leaveAndCount(int size);
    // Both halves are needed: starting over leaves the old scene on the stack, so seeing the menu
    // on top does not prove that nothing lies beneath it.
    bool onlyTheMenuRuns() {
        return m_kit->screenAs<MainMenuScene>() != nullptr &&
               mk::Director::getInstance()->sceneStackSize() == 1u;
    }

    std::unique_ptr<mk::test::GameHarness> m_game;
    std::unique_ptr<ScreenKit> m_kit;
    // Not owned. It belongs to the running game, so it must be set again after a boot and not
    // followed once its screen may have been released.
    T* m_screen = nullptr;
};

using Screens = ::testing::Types<MainMenuScene, HelloWorld, makeUp, dressUp>;
// Each TYPED_TEST below is built once for every type in the list. The fixture is then a dependent
// base class, which is why the tests write this-> for its members and `template` before the kit's
// member templates.
TYPED_TEST_SUITE(ScreensTest, Screens, ScreenNames);

// --- the sound button -------------------------------------------------------------

TYPED_TEST(ScreensTest, TheSoundButtonFlipsSettingPictureAndMusicAndBack) {
    using F = Facts<TypeParam>;
    ASSERT_NO_FATAL_FAILURE(this->openReady());
    auto& game = *this->m_game;
    // Compares texture pointers, not pixels: it tells which picture the item holds. Whether that
    // picture reaches the screen is checked separately by soundButtonShows().
    EXPECT_EQ(this->soundPicture(), picture(F::kSoundOn));
    EXPECT_EQ(this->soundPicture(true), picture(F::kSoundPressed));

    ASSERT_TRUE(this->m_kit->template press<TypeParam>(ButtonRole::Sound));
    EXPECT_FALSE(game.settings().getBoolForKey("sound_status"));
    EXPECT_EQ(this->soundPicture(), picture(F::kSoundOff));
    EXPECT_EQ(this->soundPicture(true), picture(F::kSoundPressedOff));
    // The lines for turning the music off come from the screen's facts, while the line for turning
    // it on is shared by all four screens.
    EXPECT_EQ(game.audioCalls(), Lines{F::kMusicOff});
    EXPECT_TRUE(game.hostMessages().empty());
    EXPECT_LT(this->soundButtonShows(F::kSoundOff), 4.0);

    // Without this the second press would be compared together with the lines of the first.
    game.clearRecords();
    ASSERT_TRUE(this->m_kit->template press<TypeParam>(ButtonRole::Sound));
    EXPECT_TRUE(game.settings().getBoolForKey("sound_status"));
    EXPECT_EQ(this->soundPicture(), picture(F::kSoundOn));
    EXPECT_EQ(this->soundPicture(true), picture(F::kSoundPressed));
    EXPECT_EQ(game.audioCalls(), Lines{kMusicOn});
    EXPECT_TRUE(game.hostMessages().empty());
    EXPECT_LT(this->soundButtonShows(F::kSoundOn), 4.0);
}

TYPED_TEST(ScreensTest, TheSoundButtonDoesNothingWhileTheScreenWaits) {
    if constexpr (kIsMenu<TypeParam>) {
        GTEST_SKIP() << "the main menu has no ready flag: its sound button is never held";
    } else {
        using F = Facts<TypeParam>;
        for (bool opening : this->waitingStates()) {
            SCOPED_TRACE(opening ? "during the opening" : "in the pause after paging");
            ASSERT_NO_FATAL_FAILURE(this->openWaiting(opening));
            auto& game = *this->m_game;
            // The result of the press is asserted because everything below expects no change,
            // which would also hold if no button had been pressed.
            ASSERT_TRUE(this->m_kit->template press<TypeParam>(ButtonRole::Sound));
            // Sound is on in a freshly booted game, so a press that got through would turn this
            // false, change the picture and record audio.
            EXPECT_TRUE(game.settings().getBoolForKey("sound_status"));
            EXPECT_EQ(this->soundPicture(), picture(F::kSoundOn));
            EXPECT_TRUE(game.audioCalls().empty());
            EXPECT_TRUE(game.hostMessages().empty());
        }
    }
}

TYPED_TEST(ScreensTest, WithSoundOffTheScreenIsSilentShowsMuteAndTurnsSoundOn) {
    using F = Facts<TypeParam>;
    // Only boots, because the setting has to be stored before the launch under test. The relaunch
    // then starts with sound already off.
    ASSERT_NO_FATAL_FAILURE(this->boot());
    auto& game = *this->m_game;
    game.settings().setBoolForKey("sound_status", false);
    game.relaunch();
    EXPECT_TRUE(game.audioCalls().empty()) << "no background loop at launch";
    TypeParam* screen = nullptr;
    if constexpr (kIsMenu<TypeParam>) {
        screen = this->m_kit->template waitUntilReady<TypeParam>();
    } else {
        // The way there (the menu's entry, the opening) makes no sound.
        game.clearRecords();
        screen = this->m_kit->template open<TypeParam>();
        EXPECT_TRUE(game.audioCalls().empty());
        game.advance(F::kOpeningSteps);
    }
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(this->soundPicture(), picture(F::kSoundOff));
    EXPECT_LT(this->soundButtonShows(F::kSoundOff), 4.0);

    // The loop was never started in this launch, yet turning sound on must give the same line as
    // in the test that switches it off and on again.
    game.clearRecords();
    ASSERT_TRUE(this->m_kit->template press<TypeParam>(ButtonRole::Sound));
    EXPECT_TRUE(game.settings().getBoolForKey("sound_status"));
    EXPECT_EQ(this->soundPicture(), picture(F::kSoundOn));
    EXPECT_EQ(game.audioCalls(), Lines{kMusicOn});
}

// --- Back -------------------------------------------------------------------------

TYPED_TEST(ScreensTest, TheBackKeyIsNeverHeldBack) {
    using F = Facts<TypeParam>;
    if constexpr (kIsMenu<TypeParam>) {
        ASSERT_NO_FATAL_FAILURE(this->openReady());
        // The goodbye is expected as soon as the key is handled, while the end of the game is
        // checked one frame later.
        this->m_game->back();
        EXPECT_EQ(this->m_game->timeline(), F::backKey());
        this->m_game->step(1);
        EXPECT_TRUE(mk::Director::getInstance()->isEnded()) << "Back on the menu ends the game";
    } else {
        for (bool opening : this->waitingStates()) {
            SCOPED_TRACE(opening ? "during the opening" : "in the pause after paging");
            ASSERT_NO_FATAL_FAILURE(this->openWaiting(opening));
            auto& game = *this->m_game;
            game.back();
            // The goodbye, then only the menu's hello as it is built; no sound.
            EXPECT_EQ(game.timeline(), concat(F::backKey(), menuHello()));
            // The scene change has to run its course before the stack is counted.
            this->m_kit->drain();
            EXPECT_TRUE(this->onlyTheMenuRuns());
        }
    }
}

TYPED_TEST(ScreensTest, TheBackKeyTwiceInOneFrameLeavesOnce) {
    using F = Facts<TypeParam>;
    // The fact serves as both switch and message: when it is set the case is skipped with that
    // text as the reason, otherwise the test runs. kBackButtonTwice and kRedoTwice work the same
    // way.
    if (F::kBackKeyTwice) {
        GTEST_SKIP() << F::kBackKeyTwice;
    }
    ASSERT_NO_FATAL_FAILURE(this->openReady());
    // Straight to the screen, as a key handler is called: the engine's own
    // hold on input during a scene change does not help here.
    this->m_screen->keyBackClicked();
    // No frame is stepped between the calls, so the screen itself must remember that it is
    // leaving. A second goodbye in the timeline would fail the comparison.
    this->m_screen->keyBackClicked();
    if constexpr (kIsMenu<TypeParam>) {
        EXPECT_EQ(this->m_game->timeline(), F::backKey());
    } else {
        EXPECT_EQ(this->m_game->timeline(), concat(F::backKey(), menuHello()));
        this->m_kit->drain();
        EXPECT_TRUE(this->onlyTheMenuRuns());
    }
}

TYPED_TEST(ScreensTest, TheBackButtonWaitsForTheScreenThenLeavesOnceWithItsSound) {
    if constexpr (kIsMenu<TypeParam>) {
        GTEST_SKIP() << "the main menu has no back button: its Back key ends the game";
    } else {
        using F = Facts<TypeParam>;
        for (bool opening : this->waitingStates()) {
            SCOPED_TRACE(opening ? "during the opening" : "in the pause after paging");
            ASSERT_NO_FATAL_FAILURE(this->openWaiting(opening));
            ASSERT_TRUE(this->m_kit->template press<TypeParam>(ButtonRole::Back));
            EXPECT_TRUE(this->m_game->timeline().empty());
            // Gives a departure that had wrongly begun time to show, since an empty timeline right
            // after the press does not prove that the screen stays.
            this->m_game->advance(0.5);
            EXPECT_NE(this->m_kit->template screenAs<TypeParam>(), nullptr);
        }
        ASSERT_NO_FATAL_FAILURE(this->openReady());
        // Two taps in one frame.
        ASSERT_TRUE(this->m_kit->template pressInOneFrame<TypeParam>(ButtonRole::Back, 2));
        EXPECT_EQ(this->m_game->timeline(), concat(F::backButton(), menuHello()));
        this->m_kit->drain();
        EXPECT_TRUE(this->onlyTheMenuRuns());
    }
}

TYPED_TEST(ScreensTest, TheBackCommandTwiceInOneFrameLeavesOnce) {
    using F = Facts<TypeParam>;
    if constexpr (kIsMenu<TypeParam>) {
        GTEST_SKIP() << "the main menu has no back button: its Back key ends the game";
    } else {
        if (F::kBackButtonTwice) {
            GTEST_SKIP() << F::kBackButtonTwice;
        }
        ASSERT_NO_FATAL_FAILURE(this->openReady());
        // The command is activated twice with no frame between. One set of leaving lines and one
        // menu hello show that the second call added nothing.
        ASSERT_TRUE(this->m_kit->template activate<TypeParam>(ButtonRole::Back));
        ASSERT_TRUE(this->m_kit->template activate<TypeParam>(ButtonRole::Back));
        EXPECT_EQ(this->m_game->timeline(), concat(F::backButton(), menuHello()));
        this->m_kit->drain();
        EXPECT_TRUE(this->onlyTheMenuRuns());
    }
}

// --- saving a picture ---------------------------------------------------------------

TYPED_TEST(ScreensTest, SaveDoesNothingWhileTheScreenWaits) {
    if constexpr (kIsMenu<TypeParam>) {
        GTEST_SKIP() << "the main menu has no save button";
    } else {
        for (bool opening : this->waitingStates()) {
            SCOPED_TRACE(opening ? "during the opening" : "in the pause after paging");
            ASSERT_NO_FATAL_FAILURE(this->openWaiting(opening));
            auto& game = *this->m_game;
            ASSERT_TRUE(this->m_kit->template press<TypeParam>(ButtonRole::Save));
            EXPECT_TRUE(game.hostMessages().empty());
            EXPECT_TRUE(game.audioCalls().empty());
            // The stored number is the one the next picture will carry. It must still be 1, so an
            // ignored press uses up no number.
            EXPECT_EQ(game.settings().getIntegerForKey("screen_shot_number"), 1);
            EXPECT_FALSE(std::filesystem::exists(mk::files::writablePath() + "screen_shot_1.png"));
        }
    }
}

TYPED_TEST(ScreensTest, SaveWritesTheScreenAsShownAndAsksForTheGalleryOnce) {
    if constexpr (kIsMenu<TypeParam>) {
        GTEST_SKIP() << "the main menu has no save button";
    } else {
        ASSERT_NO_FATAL_FAILURE(this->openReady());
        auto& game = *this->m_game;
        // Captured before the press, so it shows the button at rest. The saved picture may show it
        // pressed, which is why the points compared below keep away from it.
        const mk::test::Capture shown = game.engine().capture();
        ASSERT_TRUE(this->m_kit->template press<TypeParam>(ButtonRole::Save));
        EXPECT_EQ(game.timeline(),
                  (Lines{"audio playEffect Sounds/save.mp3",
                         "host " + mk::test::hostText(host_message::kSaveInPhotoGallery) +
                             ","
                             "\"calling_method_params\":{\"width\":\"768\",\"height\":\"1024\","
                             "\"file_name\":\"screen_shot_1.png\"}}"}));
        // The number moves on after use: the file is screen_shot_1.png and the setting then holds
        // 2 for the next save.
        EXPECT_EQ(game.settings().getIntegerForKey("screen_shot_number"), 2);
        const std::string path = mk::files::writablePath() + "screen_shot_1.png";
        EXPECT_EQ(pngColourType(path), 2) << "RGB, no alpha";
        mk::Image saved;
        ASSERT_TRUE(saved.initWithFile(path));
        ASSERT_EQ(saved.width(), 768);
        ASSERT_EQ(saved.height(), 1024);
        // Upright and as shown, away from the button pressed.
        for (const mk::Vec2 f : {mk::Vec2(0.4f, 0.95f), mk::Vec2(0.5f, 0.5f), mk::Vec2(0.4f, 0.03f),
                                 mk::Vec2(0.8f, 0.3f)}) {
            // Turns fractions into whole pixels: (0.4, 0.95) becomes (307, 972) and (0.4, 0.03)
            // becomes (307, 30). With points near both ends, a picture saved upside down shows up
            // wherever the two ends differ.
            const int x = static_cast<int>(f.x * 768), y = static_cast<int>(f.y * 1024);
            EXPECT_TRUE(mk::test::colourNearRGB(savedPixel(saved, x, y), shown.at(x, y), 2))
                << x << "," << y;
        }
    }
}

// Taps on save that land in one frame make one picture: the first save holds
// its window-sized picture until the frame ends, and the others do nothing
// beside it (no sound, no file, no message) but say so in the log. The next
// frame saves again.
TYPED_TEST(ScreensTest, TapsOnSaveInOneFrameSaveOnePictureAtATime) {
    if constexpr (kIsMenu<TypeParam>) {
        GTEST_SKIP() << "the main menu has no save button";
    } else {
        ASSERT_NO_FATAL_FAILURE(this->openReady());
        auto& game = *this->m_game;
        // The baseline for the memory check, taken before any save holds a picture.
        const std::size_t before = ScreenKit::liveTextureBytes();
        mk::test::LogCapture log;
        ASSERT_TRUE(this->m_kit->template pressInOneFrame<TypeParam>(ButtonRole::Save, 20));
        // Must be measured before the frame is stepped, while the first save still holds its
        // picture. The allowance is 768 x 1024 x 4 = 3,145,728 bytes; twenty pictures would take
        // 62,914,560.
        EXPECT_LE(ScreenKit::liveTextureBytes(), before + 768u * 1024u * 4u)
            << "one picture held, not twenty";
        game.step(1);
        const std::string saved = "host " + mk::test::hostText(host_message::kSaveInPhotoGallery) +
                                  ","
                                  "\"calling_method_params\":{\"width\":\"768\",\"height\":"
                                  "\"1024\",\"file_name\":\"screen_shot_";
        EXPECT_EQ(game.timeline(),
                  (Lines{"audio playEffect Sounds/save.mp3", saved + "1.png\"}}"}));
        EXPECT_EQ(game.settings().getIntegerForKey("screen_shot_number"), 2);
        EXPECT_FALSE(std::filesystem::exists(mk::files::writablePath() + "screen_shot_2.png"));
        // Of the 20 presses the first saves and the other 19 each log a line.
        EXPECT_EQ(log.count("a picture is still being saved; this press does nothing"), 19);

        game.clearRecords();
        // The frame stepped above has released the first picture, so this press saves again, under
        // number 2: the ignored presses left no gap in the numbering.
        ASSERT_TRUE(this->m_kit->template press<TypeParam>(ButtonRole::Save));
        EXPECT_EQ(game.timeline(),
                  (Lines{"audio playEffect Sounds/save.mp3", saved + "2.png\"}}"}));
    }
}

// --- starting over ------------------------------------------------------------------

TYPED_TEST(ScreensTest, RedoDoesNothingWhileTheScreenWaits) {
    if constexpr (kIsMenu<TypeParam>) {
        GTEST_SKIP() << "the main menu has no redo button";
    } else {
        for (bool opening : this->waitingStates()) {
            SCOPED_TRACE(opening ? "during the opening" : "in the pause after paging");
            ASSERT_NO_FATAL_FAILURE(this->openWaiting(opening));
            ASSERT_TRUE(this->m_kit->template press<TypeParam>(ButtonRole::Redo));
            EXPECT_TRUE(this->m_game->timeline().empty());
            // A new scene would need a frame to appear, so frames are run before the stack is
            // counted.
            this->m_game->step(2);
            EXPECT_EQ(mk::Director::getInstance()->sceneStackSize(), 1u);
            // The pointer is compared, not just the type, because a restarted screen would have
            // the same type.
            EXPECT_EQ(this->m_kit->template screenAs<TypeParam>(), this->m_screen);
        }
    }
}

TYPED_TEST(ScreensTest, RedoGivesAFreshReadyScreenAndTheOldOneLetsGo) {
    if constexpr (kIsMenu<TypeParam>) {
        GTEST_SKIP() << "the main menu has no redo button";
    } else {
        using F = Facts<TypeParam>;
        ASSERT_NO_FATAL_FAILURE(this->openReady());
        auto& game = *this->m_game;
        // Measured once, on the first fresh screen, and not renewed in the loop. Whatever a round
        // fails to release adds up and is held against this same figure.
        const std::size_t fresh = ScreenKit::liveTextureBytes();
        const std::size_t freshTargets = ScreenKit::targetBytes();
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            ASSERT_NO_FATAL_FAILURE(F::play(*this->m_kit, this->m_screen));
            // Makes sure play really added pictures; otherwise the check that they are released
            // would pass without testing anything.
            ASSERT_GT(ScreenKit::liveTextureBytes(), fresh) << "play holds more pictures";
            TypeParam* old = this->m_screen;
            // Keeps the old screen alive so that its children can still be counted after the redo.
            // It also means the new screen cannot be given the same address, so comparing the two
            // pointers is sound.
            mk::RefPtr<TypeParam> keep(old);
            game.clearRecords();
            ASSERT_TRUE(this->m_kit->template press<TypeParam>(ButtonRole::Redo));
            EXPECT_EQ(game.timeline(), F::redo());
            this->m_screen = this->m_kit->template waitUntilReady<TypeParam>(F::kOpeningSeconds);
            ASSERT_NE(this->m_screen, nullptr);
            EXPECT_NE(this->m_screen, old);
            // Each redo leaves the old scene beneath the new one, so the stack has 2 scenes after
            // the first round and 4 after the third.
            EXPECT_EQ(mk::Director::getInstance()->sceneStackSize(),
                      static_cast<std::size_t>(k + 1));
            EXPECT_EQ(F::shelfPage(*this->m_screen), 1);
            EXPECT_EQ(old->getChildrenCount(), 0u) << "the old screen goes blank";
            // The opening plays out and the kit drains before anything is counted, so the figures
            // are those of a settled screen, as the baseline was.
            game.advance(F::kOpeningSteps);
            this->m_kit->drain();
            // The screen beneath holds nothing: only the fresh screen's
            // pictures are alive.
            EXPECT_LE(ScreenKit::targetBytes(), freshTargets);
            // Only the check on all live textures depends on this fact. The check on targets above
            // applies to every screen.
            if (!F::kRedoKeepsPictures) {
                EXPECT_LE(ScreenKit::liveTextureBytes(), fresh);
            }
        }
        // Comes after the loop on purpose: everything else has been checked by now, and the skip
        // only reports the one check left out. A failure recorded earlier still counts as a
        // failure.
        if (F::kRedoKeepsPictures) {
            GTEST_SKIP() << F::kRedoKeepsPictures;
        }
    }
}

TYPED_TEST(ScreensTest, RedoTwiceInOneFrameStartsOverOnce) {
    if constexpr (kIsMenu<TypeParam>) {
        GTEST_SKIP() << "the main menu has no redo button";
    } else {
        using F = Facts<TypeParam>;
        if (F::kRedoTwice) {
            GTEST_SKIP() << F::kRedoTwice;
        }
        ASSERT_NO_FATAL_FAILURE(this->openReady());
        // No reference is held here. The stack size of 2 checked below shows that the old scene is
        // still beneath, so its address is not free for the new screen.
        TypeParam* old = this->m_screen;
        ASSERT_TRUE(this->m_kit->template pressInOneFrame<TypeParam>(ButtonRole::Redo, 2));
        // And the Back key in the same frame: the old screen hears it no more.
        this->m_game->back();
        // Two presses and a Back key must together leave only the lines of one redo, with no
        // goodbye from the old screen.
        EXPECT_EQ(this->m_game->timeline(), F::redo());
        this->m_game->step(1);
        EXPECT_EQ(mk::Director::getInstance()->sceneStackSize(), 2u);
        TypeParam* fresh = this->m_kit->template waitUntilReady<TypeParam>(F::kOpeningSeconds);
        EXPECT_NE(fresh, nullptr);
        EXPECT_NE(fresh, old);
    }
}

// --- memory -----------------------------------------------------------------------

// Boots at `size` times the design screen, opens the screen from the menu,
// plays a little, leaves by the Back key: what the menu held is all that is
// left, to the byte.
template <class T> void ScreensTest<T>::leaveAndCount(int size) {
    using F = Facts<T>;
    // Size 1 gives a 768 x 1024 window and size 2 gives 1536 x 2048. The baselines are taken in
    // the same game as the final counts, so they fit the size in use.
    ASSERT_NO_FATAL_FAILURE(boot(768 * size, 1024 * size));
    // Lets the menu settle first, so that it is compared with itself at rest.
    m_game->advance(1);
    const std::size_t menu = ScreenKit::liveTextureBytes();
    const std::size_t menuTargets = ScreenKit::targetBytes();
    m_screen = m_kit->template open<T>();
    ASSERT_NE(m_screen, nullptr);
    m_game->advance(F::kOpeningSteps);
    ASSERT_NO_FATAL_FAILURE(F::play(*m_kit, m_screen));
    // If opening and playing had added nothing, the equal counts at the end would prove nothing.
    ASSERT_GT(ScreenKit::liveTextureBytes(), menu);
    m_game->back();
    m_kit->drain();
    // The counts compare menu with menu, so they mean something only once no other scene is on the
    // stack.
    ASSERT_TRUE(onlyTheMenuRuns());
    // Equal, not just no larger: a menu that came back without some of its own pictures would fail
    // too.
    EXPECT_EQ(ScreenKit::liveTextureBytes(), menu);
    EXPECT_EQ(ScreenKit::targetBytes(), menuTargets);
    // The byte counts say that something stayed; the file names say which of the screen's own
    // pictures did.
    for (const char* file : F::ownPictures())
        EXPECT_FALSE(ScreenKit::pictureCached(file)) << file;
}

TYPED_TEST(ScreensTest, LeavingTheScreenGivesBackItsPicturesAndTargets) {
    using F = Facts<TypeParam>;
    if constexpr (kIsMenu<TypeParam>) {
        // The menu is left for a screen: none of its pictures stays.
        ASSERT_NO_FATAL_FAILURE(this->openReady());
        // The closet stands for any screen the menu is left for. Its own pictures are loaded by
        // then, so total bytes could not be compared with an earlier figure and the menu's files
        // are looked up by name.
        ASSERT_NE(this->m_kit->template open<dressUp>(false), nullptr);
        this->m_kit->drain();
        for (const char* file : F::ownPictures())
            EXPECT_FALSE(ScreenKit::pictureCached(file)) << file;
    } else {
        this->leaveAndCount(1);
    }
}

TYPED_TEST(ScreensTest, LeavingTheScreenAtDoubleSizeGivesBackItsPicturesAndTargets) {
    if constexpr (kIsMenu<TypeParam>) {
        GTEST_SKIP() << "the main menu is measured on its way to a screen, at design size";
    } else {
        // Repeats the same round trip in a window with four times the pixels, where anything sized
        // to the window and left behind weighs four times as much.
        this->leaveAndCount(2);
    }
}

} // namespace
} // namespace screens_test
