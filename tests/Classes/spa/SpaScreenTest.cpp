/*
 * Plays the spa screen through a game harness by taps, strokes and the back key, and checks what
 * comes out: host messages, sounds, settings, saved files, live texture bytes and the scene that
 * runs afterwards. A test opens a spa, usually clears the harness's records so that the start-up
 * traffic does not count, acts, and compares what was recorded. Sweeps, paging pauses and scene
 * changes take game time, so a test must advance the clock before it looks at their result. The
 * spa pointer belongs to the running game and has to be fetched again whenever a test brings up
 * another spa itself.
 */
#include "SpaTestSupport.h"
#include "tests/support/HostTexts.h"

#include "closet/dressUp.h"
#include "engine/base/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "makeup/makeUp.h"
#include "menu/MainMenuScene.h"

#include <filesystem>

namespace {

using namespace spatest;

class SpaScreenTest : public SpaTest {
protected:
    // The buttons stand in one column a tenth of the width from the left, and y is a fraction of
    // the height from the bottom. The tests use 0.335 save, 0.41 start over, 0.485 sound, 0.56
    // menu, 0.635 make-up and 0.71 closet, 0.075 apart; on a 768 by 1024 window 0.56 is a tap at
    // about (77, 573).
    void button(float y) { tap(0.1f * m_w, y * m_h); }
    // Gives null when the item or its image is not of the expected kind, so a comparison fails
    // instead of crashing. Tests compare texture pointers, which works because the cache hands out
    // the same texture for the same file.
    mk::Texture2D* soundPicture() const {
        auto* item = dynamic_cast<mk::MenuItemSprite*>(
            m_spa->getButtonMenu()->getChildByTag(HelloWorld::kSoundItemTag));
        auto* sprite = item ? dynamic_cast<mk::Sprite*>(item->getNormalImage()) : nullptr;
        return sprite ? sprite->getTexture() : nullptr;
    }
    // Null when no scene runs, when the scene is empty or when its first child is another type, so
    // a non-null result tells which screen is up.
    template <class T> T* runningScreen() const {
        mk::Scene* scene = m_game->runningScene();
        return scene && scene->getChildrenCount() ? dynamic_cast<T*>(scene->getChildren()[0])
                                                  : nullptr;
    }
};

TEST_F(SpaScreenTest, TheOpeningSweepHoldsTouchesForThreeSeconds) {
    // The last argument asks for the opening sweep; tests that leave it out can tap at once.
    open(768, 1024, true);
    EXPECT_EQ(m_game->hostMessageNames(),
              (Lines{host_message::kCallAdmobIntersitial, host_message::kStartFlurry,
                     host_message::kCallAdmob}));
    EXPECT_EQ(m_game->hostMessages()[1], kSpaStart);
    EXPECT_FALSE(m_spa->isReady());
    mk::TableView* shelf = m_spa->getShelf();
    EXPECT_TRUE(shelf->isVisible());
    // A page is gw(768) wide and the last of the four rests at -3 * gw(768), that is -2304 in
    // design units, so anything below -2000 is past the third page's place.
    EXPECT_LT(shelf->getContentOffset().x, -gw(2000)) << "the strip starts at its far end";

    // Two seconds in: the soap cannot be taken, the buttons do nothing.
    m_game->advance(2);
    m_game->clearRecords();
    take(1);
    EXPECT_EQ(m_spa->getCarriedCell(), nullptr);
    // take leaves the finger down, so the touch has to end before the button is tapped.
    up(0, 0);
    button(0.56f); // back to the menu
    EXPECT_TRUE(m_game->hostMessages().empty());
    EXPECT_TRUE(m_game->audioCalls().empty());
    EXPECT_FALSE(m_spa->getButtonMenu()->getChildren()[1]->isVisible()) << "right arrow";

    // Brings the total to at least 3.1 seconds, just past the end of the sweep.
    m_game->advance(1.1);
    EXPECT_TRUE(m_spa->isReady());
    EXPECT_FLOAT_EQ(shelf->getContentOffset().x, 0);
    EXPECT_TRUE(m_spa->getButtonMenu()->getChildren()[1]->isVisible());
    EXPECT_FALSE(m_spa->getButtonMenu()->getChildren()[0]->isVisible()) << "left arrow";
    take(1);
    EXPECT_EQ(m_spa->getCarriedTool(), spa::Tool::Soap);
}

TEST_F(SpaScreenTest, TheTallDeviceGetsItsOwnBackgroundAndTowel) {
    const auto textureOf = [](mk::Node* node) {
        auto* sprite = dynamic_cast<mk::Sprite*>(node);
        return sprite ? sprite->getTexture() : nullptr;
    };
    // The towel has no getter here, so it is looked up by its z order of 20; null when no child
    // has it.
    const auto towelOf = [&](HelloWorld* spa) -> mk::Texture2D* {
        for (mk::Node* child : spa->getChildren())
            if (child->getZOrder() == 20) return textureOf(child);
        return nullptr;
    };
    auto& cache = mk::TextureCache::instance();
    open(640, 1136);
    EXPECT_EQ(textureOf(m_spa->getBackground()), cache.addImage("spa_background_iphone5.png"));
    EXPECT_EQ(towelOf(m_spa), cache.addImage("spa_towell_iphone5.png"));
    EXPECT_FLOAT_EQ(m_spa->getBackground()->boundingBox().size.height, 1136);
    // The first game has to go before another window size is opened; m_spa is set anew by open.
    m_game.reset();
    open(600, 800);
    // A 600 by 800 window has the 3 to 4 shape of the design screen and takes its pictures from
    // the spa folder. Both towel files have the same name, so only the folder tells them apart.
    EXPECT_EQ(textureOf(m_spa->getBackground()), cache.addImage("spa/spa_background.png"));
    EXPECT_EQ(towelOf(m_spa), cache.addImage("spa/spa_towell_iphone5.png"));
    EXPECT_FLOAT_EQ(m_spa->getBackground()->boundingBox().size.width, 600);
}

// Where the overlays sit, in design units from the face's centre (the
// shower's top from the window's bottom), on a window of the test's size.
struct Overlays {
    std::vector<mk::Vec2> onFace; // six hairs, two eye slices, column buttons
    float showerTop = 0;          // page 1's shower (cell 2)
};

class SpaTallTest : public SpaTest {
protected:
    // Opens a spa of the given size, notes where things sit in design units, and closes it again.
    // The result holds plain numbers, so it stays valid after the game is gone.
    Overlays measure(int w, int h) {
        open(w, h);
        // Window pixels per design unit, taken from the width alone: 640 / 768 is about 0.83, and
        // 1536 / 768 is 2.
        const float s = m_w / 768;
        const mk::Vec2 face = m_spa->getDirtyFace()->getPosition();
        Overlays o;
        const auto fromFace = [&](mk::Node* node) {
            return mk::Vec2((node->getPositionX() - face.x) / s,
                            (node->getPositionY() - face.y) / s);
        };
        for (int i = 0; i < 6; ++i)
            o.onFace.push_back(fromFace(m_spa->getHair(i)));
        for (int eye = 0; eye < 2; ++eye)
            o.onFace.push_back(fromFace(m_spa->getEyeCucumber(eye)));
        // The order is the same in every run, so an index in a failure names the overlay: 0 to 5
        // hairs, 6 and 7 eye slices, 8 to 13 these buttons, 14 the last node added below.
        for (ButtonRole role : {ButtonRole::Closet, ButtonRole::MakeUp, ButtonRole::Back,
                                ButtonRole::Sound, ButtonRole::Redo, ButtonRole::Save})
            o.onFace.push_back(fromFace(m_spa->buttonColumn().item(role)));
        o.onFace.push_back(fromFace(m_spa->getSpaFram()));
        mk::TableViewCell* shower = m_spa->getShelf()->cellAtIndex(2);
        mk::Node* picture = shower ? shower->getChildByTag(1) : nullptr;
        if (picture) {
            const mk::Rect box = picture->boundingBox();
            // The picture's box is in the cell's coordinates, so its top edge is converted through
            // the cell. Without a picture showerTop stays 0, which the caller's first check
            // rejects for the design screen.
            o.showerTop =
                shower->convertToWorldSpace({box.origin.x, box.origin.y + box.size.height}).y / s;
        }
        m_game.reset();
        return o;
    }
};

// The tall window is higher than the width's scale: what belongs with the
// face keeps to the face, and the shower on the shelf stands as high above
// the window's bottom as on the design screen.
TEST_F(SpaTallTest, OnTheTallDeviceOverlaysSitOnTheFaceAsOnTheDesignScreen) {
    const Overlays design = measure(768, 1024);
    ASSERT_GT(design.showerTop, 100) << "the shower shows on the design screen";
    // The first size is taller for its width than the design screen, 1.78 against 1.33; the second
    // has the design's shape at twice the scale.
    for (const mk::Vec2 size : {mk::Vec2(640, 1136), mk::Vec2(1536, 2048)}) {
        SCOPED_TRACE(size.y);
        const Overlays device = measure(static_cast<int>(size.x), static_cast<int>(size.y));
        const float scale = size.x / 768;
        // Fatal, because the loop below indexes both lists.
        ASSERT_EQ(device.onFace.size(), design.onFace.size());
        for (std::size_t i = 0; i < design.onFace.size(); ++i) {
            // Multiplying by the scale turns design units back into window pixels, so the
            // tolerance is 3 pixels on the device: about 3.6 design units at 640 wide and 1.5 at
            // 1536.
            EXPECT_NEAR(device.onFace[i].x * scale, design.onFace[i].x * scale, 3) << i;
            EXPECT_NEAR(device.onFace[i].y * scale, design.onFace[i].y * scale, 3) << i;
        }
        EXPECT_NEAR(device.showerTop * scale, design.showerTop * scale, 3);
    }
}

TEST_F(SpaScreenTest, TheBackKeyIsNeverHeldAndLeavesOnceForTwoPresses) {
    open(768, 1024, true);
    m_game->clearRecords();
    // During the sweep, twice in one frame.
    m_spa->keyBackClicked();
    // The second press comes before any frame has run, so the first has not yet changed the scene.
    m_spa->keyBackClicked();
    // The whole list is compared, so a second leaving would show up as repeated messages.
    EXPECT_EQ(m_game->hostMessageNames(),
              (Lines{host_message::kHideAdmob, host_message::kFinishFlurry,
                     host_message::kCallLeadBoltDialog, host_message::kStartFlurry,
                     host_message::kShowCharBoast}));
    EXPECT_EQ(m_game->hostMessages()[1], kSpaFinish);
    m_game->advance(1.2);
    EXPECT_NE(runningScreen<MainMenuScene>(), nullptr);
    // One scene on the stack: the menu took the spa's place and nothing was pushed twice.
    EXPECT_EQ(mk::Director::getInstance()->sceneStackSize(), 1u);
}

TEST_F(SpaScreenTest, TheArrowsPageWithAPauseAndHideAtTheEnds) {
    open();
    m_game->clearRecords();
    // Tapped directly, not through arrowRight, because the test needs to look inside the pause.
    tap(0.9f * m_w, 0.1f * m_h);
    EXPECT_EQ(m_spa->getPage(), 2);
    EXPECT_FALSE(m_spa->isReady());
    EXPECT_EQ(m_game->audioCalls(), Lines{"playEffect Sounds/nextBackButton.mp3"});
    // Within the pause another tap does nothing, not even a sound.
    m_game->advance(0.3);
    m_game->clearRecords();
    tap(0.9f * m_w, 0.1f * m_h);
    EXPECT_EQ(m_spa->getPage(), 2);
    EXPECT_TRUE(m_game->audioCalls().empty());
    // 0.3 s was still within the pause; at 0.6 s it must be over.
    m_game->advance(0.3);
    EXPECT_TRUE(m_spa->isReady());
    // Page n rests at -(n - 1) * gw(768), so page 2 is at one page width and page 4 at three.
    EXPECT_FLOAT_EQ(m_spa->getShelf()->getContentOffset().x, -gw(768));
    arrowRight();
    arrowRight();
    EXPECT_EQ(m_spa->getPage(), 4);
    EXPECT_FLOAT_EQ(m_spa->getShelf()->getContentOffset().x, -3 * gw(768));
    EXPECT_FALSE(m_spa->getButtonMenu()->getChildren()[1]->isVisible());
    arrowLeft();
    arrowLeft();
    arrowLeft();
    EXPECT_EQ(m_spa->getPage(), 1);
    EXPECT_FALSE(m_spa->getButtonMenu()->getChildren()[0]->isVisible());
    EXPECT_TRUE(m_spa->getButtonMenu()->getChildren()[1]->isVisible());
}

TEST_F(SpaScreenTest, TheButtonsLeadAwayWithTheirMessagesAndSounds) {
    struct Case {
        float y;
        Lines messages;
        const char* sound;
    };
    const std::vector<Case> cases = {
        {0.56f, {host_message::kFinishFlurry, host_message::kHideAdmob}, "backButtonClick.mp3"},
        {0.635f, {host_message::kFinishFlurry, host_message::kHideAdmob}, "lipstickBtnClicked.mp3"},
        {0.71f, {host_message::kFinishFlurry, host_message::kHideAdmob}, "hangerClicked.mp3"},
    };
    // Each button leaves the spa, so each case gets a game of its own.
    for (const Case& c : cases) {
        open();
        // Set to true first, so that the closet case can show that its button turns it off.
        m_game->settings().setBoolForKey("show_save_picture_closet", true);
        m_game->clearRecords();
        button(c.y);
        const Lines names = m_game->hostMessageNames();
        // Fatal, because the next line copies the first two names and would run past the end of a
        // shorter list.
        ASSERT_GE(names.size(), 2u) << c.sound;
        // Messages after the first two are not compared.
        EXPECT_EQ(Lines(names.begin(), names.begin() + 2), c.messages) << c.sound;
        EXPECT_EQ(m_game->hostMessages()[0], kSpaFinish);
        const Lines audio = m_game->audioCalls();
        ASSERT_FALSE(audio.empty());
        EXPECT_EQ(audio[0], std::string("playEffect Sounds/") + c.sound);
        m_game->advance(1.2);
        // Exact float comparison is fine here: both sides come from the same literal and nothing
        // is computed.
        if (c.y == 0.56f) {
            EXPECT_NE(runningScreen<MainMenuScene>(), nullptr);
        } else if (c.y == 0.635f) {
            EXPECT_NE(runningScreen<makeUp>(), nullptr);
        } else {
            EXPECT_FALSE(m_game->settings().getBoolForKey("show_save_picture_closet"));
            EXPECT_NE(runningScreen<dressUp>(), nullptr);
        }
        m_game.reset();
    }
}

TEST_F(SpaScreenTest, WithSoundOffTheCommandsAreSilentAndTheButtonShowsMute) {
    open();
    mk::test::GameHarness* game = m_game.get();
    // The settings have to be in place before HelloWorld::scene() builds the new spa, and with the
    // sweep off its buttons work straight away.
    game->settings().setBoolForKey("sound_status", false);
    game->settings().setBoolForKey("animation_on_spa", false);
    mk::Director::getInstance()->replaceScene(HelloWorld::scene());
    game->step(2);
    // The old pointer belonged to the replaced scene, so the helpers need the new spa.
    m_spa = spaOf(game->runningScene());
    ASSERT_NE(m_spa, nullptr);
    EXPECT_EQ(soundPicture(),
              mk::TextureCache::instance().addImage("spa/screen_buttons/spa_volume_mute.png"));
    game->clearRecords();
    button(0.56f);
    EXPECT_TRUE(game->audioCalls().empty());
    // Sound off silences the audio only; the host still hears that the spa was left.
    ASSERT_FALSE(game->hostMessageNames().empty());
    EXPECT_EQ(game->hostMessageNames().front(), host_message::kFinishFlurry);
}

TEST_F(SpaScreenTest, TheSoundButtonTwiceComesBackToWhereItWas) {
    open();
    // Remembered before the first tap, so the second can be shown to bring back the very same
    // texture.
    mk::Texture2D* on = soundPicture();
    m_game->clearRecords();
    button(0.485f);
    EXPECT_FALSE(m_game->settings().getBoolForKey("sound_status"));
    EXPECT_EQ(soundPicture(),
              mk::TextureCache::instance().addImage("spa/screen_buttons/spa_volume_mute.png"));
    EXPECT_EQ(m_game->audioCalls(), Lines{"stopBackgroundMusic release"});
    m_game->clearRecords();
    button(0.485f);
    EXPECT_TRUE(m_game->settings().getBoolForKey("sound_status"));
    EXPECT_EQ(soundPicture(), on);
    EXPECT_EQ(m_game->audioCalls(), Lines{"playBackgroundMusic Sounds/background_sound.wav loop"});
    EXPECT_TRUE(m_game->hostMessages().empty());
}

TEST_F(SpaScreenTest, ResetStartsADirtyReadySpaWithoutTheSweepAndLetsTheOldOneGo) {
    open();
    const std::size_t fresh = mk::Texture2D::liveBytes();
    // Soap on the face, then start over.
    take(1);
    stroke({{300, 420}, {460, 420}});
    letGo({460, 420});
    // Makes sure the wash really allocated something; otherwise the bound at the end would prove
    // nothing.
    ASSERT_GT(mk::Texture2D::liveBytes(), fresh);
    m_game->clearRecords();
    button(0.41f);
    // The timeline mixes host messages and sounds in the order they happened. hostText leaves off
    // the closing brace so that parameters can follow, which is why it is added here.
    EXPECT_EQ(m_game->timeline(),
              (Lines{"host " + mk::test::hostText(host_message::kHideAdmob) + "}",
                     "audio playEffect Sounds/replay.mp3",
                     "host " + mk::test::hostText(host_message::kCallAdmobIntersitial) + "}",
                     "host " + mk::test::hostText(host_message::kCallAdmob) + "}"}));
    m_game->step(2);
    HelloWorld* again = spaOf(m_game->runningScene());
    ASSERT_NE(again, nullptr);
    // The old spa is still on the stack below, so a different address means a new screen.
    ASSERT_NE(again, m_spa);
    EXPECT_TRUE(again->isReady());
    EXPECT_EQ(again->getPage(), 1);
    EXPECT_NE(again->getDirtyFace(), nullptr);
    EXPECT_EQ(mk::Director::getInstance()->sceneStackSize(), 2u);
    // The setting reads true although this spa came up without the sweep.
    EXPECT_TRUE(m_game->settings().getBoolForKey("animation_on_spa"));
    // The emptied screen beneath keeps nothing: only the fresh spa's pictures
    // (and the foam picture in the cache) are alive.
    EXPECT_LE(mk::Texture2D::liveBytes(), fresh + 768u * 1024u * 4u);
}

TEST_F(SpaScreenTest, SaveWritesTheScreenThroughTheSharedRoutineOnlyWhenReady) {
    open(768, 1024, true);
    m_game->clearRecords();
    // Still in the sweep: the tap sends nothing and does not use up a picture number.
    button(0.335f);
    EXPECT_TRUE(m_game->hostMessages().empty());
    EXPECT_EQ(m_game->settings().getIntegerForKey("screen_shot_number"), 1);
    m_game->advance(3.2);
    m_game->clearRecords();
    button(0.335f);
    EXPECT_EQ(m_game->hostMessages(),
              Lines{mk::test::hostText(host_message::kSaveInPhotoGallery) +
                    ",\"calling_method_params\":{"
                    "\"width\":\"768\",\"height\":\"1024\",\"file_name\":\"screen_shot_1.png\"}}"});
    EXPECT_EQ(m_game->audioCalls(), Lines{"playEffect Sounds/save.mp3"});
    // The number names the file just written and then moves on, so the next save cannot overwrite
    // it.
    EXPECT_EQ(m_game->settings().getIntegerForKey("screen_shot_number"), 2);
    EXPECT_TRUE(std::filesystem::exists(mk::files::writablePath() + "screen_shot_1.png"));
}

// The washes' own bound, at the design size and at twice it, is
// SpaWashesTest's; here the whole screen, entered from the menu and left.
TEST_F(SpaScreenTest, LeavingTheSpaGivesBackEveryTextureItMade) {
    // Starts at the menu instead of using open(), since the menu's own textures are the baseline
    // for the last check.
    m_game = std::make_unique<mk::test::GameHarness>(768, 1024);
    ASSERT_TRUE(m_game->ok());
    m_game->launch();
    m_game->advance(1);
    const std::size_t menu = mk::Texture2D::liveBytes();
    m_game->settings().setBoolForKey("animation_on_spa", false);
    // The harness counts y from the top, so the height from the bottom is turned round: 0.454 of
    // 1024 is about 465 from the bottom, or 559 from the top.
    m_game->tap(0.44f * m_w, m_h - 0.454f * m_h); // the spa card
    m_game->advance(1.2);
    m_spa = spaOf(m_game->runningScene());
    ASSERT_NE(m_spa, nullptr);
    const std::size_t target = 768u * 1024u * 4u;
    const std::size_t entry = mk::Texture2D::liveBytes();
    for (int i = 0; i < 10; ++i) {
        // Soap on even rounds and the shower on odd ones, so ten washes alternate and each lies
        // over the one before.
        take(i % 2 ? 2 : 1);
        stroke({{0.4f * m_w, 0.45f * m_h}, {0.6f * m_w, 0.45f * m_h}});
        letGo({0.6f * m_w, 0.45f * m_h});
    }
    // The foam picture, the folded earlier washes and the newest wash.
    EXPECT_LE(mk::Texture2D::liveBytes(), entry + 3 * target + target / 4);
    arrowRight();
    // Paging on must bring the allowance down by two screen pictures.
    EXPECT_LE(mk::Texture2D::liveBytes(), entry + target + target / 4);
    m_game->back();
    m_game->advance(1.5);
    // Exact equality: a single texture left over from the spa, even a cached one, fails here.
    EXPECT_EQ(mk::Texture2D::liveBytes(), menu);
}

} // namespace
