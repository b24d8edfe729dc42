/*
 * Drives the main menu through a headless game harness and checks where its nodes sit, how they
 * move, and what taps, swipes and keys send to the screen, the settings, the audio log and the
 * host. A test calls start() with a window size, which launches the game and finds the menu and
 * its card strip. It then feeds in touches or keys, steps the clock by hand and compares the
 * recorded results. Tests that check messages or sounds call clearRecords() first, because the
 * launch leaves records of its own. Touches count y down from the top, while node positions count
 * it up from the bottom, hence the many "1024 - y".
 */
#include "menu/MainMenuScene.h"
#include "tests/support/HostTexts.h"

#include "closet/dressUp.h"

#include "engine/base/FileUtils.h"
#include "engine/base/MotionPreference.h"
#include "engine/input/SwipeGestureRecognizer.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "shell/Utils.h"
#include "spa/HelloWorld.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PixelAssertions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// hostText() leaves the message object open, so the text added here ends in two braces: one closes
// the parameters, the other the message.
const std::string kMenuStart = mk::test::hostText(host_message::kStartFlurry) +
                               ",\"calling_method_params\":"
                               "{\"screenName\":\"Main Menu\"}}";
const std::string kMenuFinish = mk::test::hostText(host_message::kFinishFlurry) +
                                ","
                                "\"calling_method_params\":{\"screenName\":\"Main Menu\"}}";

// Gives null for a missing scene, an empty one, or one whose first child is another class, so
// callers can assert on the result after any scene change.
MainMenuScene* menuOf(mk::Scene* scene) {
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<MainMenuScene*>(scene->getChildren()[0]);
}

// Tests compare this pointer with the one the sound button shows, which works only because the
// cache gives one texture per file name to the menu and the test alike.
mk::Texture2D* texture(const char* file) {
    return mk::TextureCache::instance().addImage(file);
}

// Mean difference between the picture and what the screen shows with its
// lower-left corner at (left, bottom) in window coordinates, unscaled.
double pictureMismatch(const mk::test::Capture& screen, const char* file, float left,
                       float bottom) {
    return mk::test::pictureMismatch(screen, file, {left, bottom}, {0, 0});
}

class MainMenuTest : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros need that. The order matters: the menu exists only
    // once launch() has run, and the strip is reached through the menu.
    void start(int w, int h) {
        m_game = std::make_unique<mk::test::GameHarness>(w, h);
        ASSERT_TRUE(m_game->ok());
        m_game->launch();
        m_menu = menuOf(m_game->runningScene());
        ASSERT_NE(m_menu, nullptr);
        m_table = m_menu->getTable();
        ASSERT_NE(m_table, nullptr);
    }
    // Zero on page 1 and negative further on, since the strip moves left: page 3 is at minus two
    // page widths.
    float offsetX() const { return m_table->getContentOffset().x; }
    // A finger swiping across the strip (view coordinates, 0.3 s).
    void swipe(float fromX, float toX) { m_game->drag(fromX, 500, toX, 500, 18); }
    // Looked up by tag on every call, so it follows m_menu when a test points that at a new menu.
    mk::MenuItemSprite* soundItem() const {
        return dynamic_cast<mk::MenuItemSprite*>(
            m_menu->getButtonMenu()->getChildByTag(MainMenuScene::kSoundItemTag));
    }
    // The button shows its state by the texture of its normal image, so this tells which of the
    // two volume pictures is up.
    mk::Texture2D* soundPicture() const {
        auto* sprite = dynamic_cast<mk::Sprite*>(soundItem()->getNormalImage());
        return sprite ? sprite->getTexture() : nullptr;
    }

    // Created in start() and not with the fixture, so that each test can choose its window size.
    std::unique_ptr<mk::test::GameHarness> m_game;
    // Borrowed from the running scene. After a relaunch or a change of scene these two must be
    // looked up again before use.
    MainMenuScene* m_menu = nullptr;
    mk::TableView* m_table = nullptr;
};

// One expected node position, relative to its parent, with its depth. The label appears in failure
// messages, since the loop that checks them has one line for all nodes.
struct Placement {
    const char* what;
    mk::Node* node;
    float x, y;
    int z;
};

void expectPlacements(const std::vector<Placement>& placements) {
    for (const Placement& p : placements) {
        // A null node ends the helper before it is dereferenced, whereas a wrong position is only
        // noted, so that one run reports every misplaced node.
        ASSERT_NE(p.node, nullptr) << p.what;
        EXPECT_FLOAT_EQ(p.node->getPositionX(), p.x) << p.what;
        EXPECT_FLOAT_EQ(p.node->getPositionY(), p.y) << p.what;
        EXPECT_EQ(p.node->getZOrder(), p.z) << p.what;
    }
}

// The girl starts off the right edge at (1.15 W, 0.4 H); one frame of her
// 1.4-second slide has run when the first frame is on screen.
void expectGirlSlidingInFrom(mk::Node* girl, float w, float h) {
    ASSERT_NE(girl, nullptr);
    // The slide covers 0.35 W (1.15 W to 0.8 W) in 1.4 * 60 = 84 frames. At W = 768 that is 3.2
    // units a frame, and 0.01 is left for rounding.
    EXPECT_NEAR(girl->getPositionX(), 1.15f * w, 0.35f * w / 84 + 0.01f);
    // The tolerance above would also accept a girl who has not moved, so this demands that she
    // has.
    EXPECT_LT(girl->getPositionX(), 1.15f * w);
    EXPECT_FLOAT_EQ(girl->getPositionY(), 0.4f * h);
    EXPECT_EQ(girl->getZOrder(), 1);
}

TEST_F(MainMenuTest, NodesSitWhereTheDesignPutsThemOnTheDesignScreen) {
    start(768, 1024);
    mk::Menu* buttons = m_menu->getButtonMenu();
    // The decimals are fractions of the window: 870.4 is 0.85 * 1024, 153.6 is 0.2 * 768 and 61.44
    // is 0.06 * 1024. The button menu sits at (0, 0), so its items' positions are window positions
    // too.
    expectPlacements({
        {"background", m_menu->getBackground(), 384, 512, 0},
        {"logo", m_menu->getLogo(), 384, 870.4f, 1},
        {"glow 1", m_menu->getGlow1(), 0.27f * 768, 0.84f * 1024, 2},
        {"glow 2", m_menu->getGlow2(), 576, 819.2f, 2},
        {"button menu", buttons, 0, 0, 1},
        {"sound item", soundItem(), 153.6f, 61.44f, 0},
        {"more games", buttons->getChildren().back(), 614.4f, 61.44f, 0},
        {"swipe recogniser", m_menu->getSwipeRecognizer(), 0, 0, 0},
        {"strip", m_table, 0, 0.23f * 1024, 4},
    });
    expectGirlSlidingInFrom(m_menu->getMainGirl(), 768, 1024);
    // With exactly two items, the last child taken above as "more games" cannot be the sound item
    // unless their order changes.
    EXPECT_EQ(buttons->getChildrenCount(), 2u);
    EXPECT_FLOAT_EQ(m_menu->getBackground()->getScaleX(), 1);
    EXPECT_FLOAT_EQ(m_menu->getGlow2()->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(m_menu->getGlow1()->getScale(), 1);
    EXPECT_FLOAT_EQ(soundItem()->getScale(), 1);
    EXPECT_EQ(m_table->getDirection(), mk::ScrollViewDirection::Horizontal);
    EXPECT_FLOAT_EQ(m_table->getViewSize().width, 768);
    EXPECT_FLOAT_EQ(m_table->getViewSize().height, 700);
    EXPECT_EQ(m_menu->getPageNumber(), 1);
    // Drawing order: depth, then order of adding.
    const auto& kids = m_menu->getChildren();
    // The background and recogniser share depth 0, and the logo, girl and buttons share depth 1.
    // Adding nodes of equal depth in another order therefore fails here even if no position
    // changes.
    const std::vector<mk::Node*> order = {m_menu->getBackground(),
                                          m_menu->getSwipeRecognizer(),
                                          m_menu->getLogo(),
                                          m_menu->getMainGirl(),
                                          buttons,
                                          m_menu->getGlow1(),
                                          m_menu->getGlow2(),
                                          m_table};
    EXPECT_EQ(kids, order);

    // The spa card shows at the left of the strip, the make-up card beside it.
    m_game->advance(2);
    const mk::test::Capture screen = m_game->engine().capture();
    // The strip's bottom is at 235.52 and the card sits 25 above it, so its lower edge is at
    // 260.52.
    const float cardBottom = 0.23f * 1024 + 25;
    EXPECT_LT(pictureMismatch(screen, "main menu/main_spa.png", 180, cardBottom), 4.0);
    // The wrong card must score high at the same spot, which shows that the low score above really
    // tells the two pictures apart.
    EXPECT_GT(pictureMismatch(screen, "main menu/main_closet.png", 180, cardBottom), 20.0);
    // The item is placed by its centre, so 46 comes off both coordinates to reach the picture's
    // lower-left corner.
    EXPECT_LT(pictureMismatch(screen, "main menu/main_volume_on.png", 153.6f - 46, 61.44f - 46),
              4.0);
}

TEST_F(MainMenuTest, OnTheTallDeviceTheStripSitsHigherAndPicturesScaleByWidth) {
    start(640, 1136);
    const float s = 640.0f / 768.0f;
    expectPlacements({
        {"background", m_menu->getBackground(), 320, 568, 0},
        {"logo", m_menu->getLogo(), 320, 0.85f * 1136, 1},
        {"glow 1", m_menu->getGlow1(), 0.27f * 640, 0.84f * 1136, 2},
        {"glow 2", m_menu->getGlow2(), 480, 0.8f * 1136, 2},
        {"sound item", soundItem(), 128, 0.06f * 1136, 0},
        {"strip", m_table, 0, 0.3f * 1136, 4},
    });
    expectGirlSlidingInFrom(m_menu->getMainGirl(), 640, 1136);
    // The background is stretched to the window, the rest keep proportions.
    EXPECT_FLOAT_EQ(m_menu->getBackground()->getScaleX(), s);
    // The height factor is 1136 / 1024 = 1.109 against 0.833 for the width, so only the background
    // changes its proportions.
    EXPECT_FLOAT_EQ(m_menu->getBackground()->getScaleY(), 1136.0f / 1024.0f);
    EXPECT_FLOAT_EQ(m_menu->getMainGirl()->getScaleX(), s);
    EXPECT_FLOAT_EQ(m_menu->getMainGirl()->getScaleY(), s);
    EXPECT_FLOAT_EQ(soundItem()->getScale(), s);
    EXPECT_FLOAT_EQ(m_table->getViewSize().width, 640);
    EXPECT_FLOAT_EQ(m_table->getViewSize().height, Utils::getHeight(700));
    auto cells = m_table->visibleCells();
    ASSERT_FALSE(cells.empty());
    ASSERT_EQ(cells[0]->getChildrenCount(), 1u);
    mk::Node* card = cells[0]->getChildren()[0];
    // 180 on the design screen times 640 / 768 gives 150.
    EXPECT_FLOAT_EQ(card->getPositionX(), 150);
    EXPECT_FLOAT_EQ(card->getPositionY(), Utils::getHeight(25));
    EXPECT_FLOAT_EQ(card->getScale(), s);
}

TEST_F(MainMenuTest, TheIdleAnimationsRun) {
    start(768, 1024);
    mk::Sprite* girl = m_menu->getMainGirl();
    mk::Sprite* logo = m_menu->getLogo();
    mk::Sprite* glow1 = m_menu->getGlow1();
    mk::Sprite* glow2 = m_menu->getGlow2();
    // Both start outside the range the logo can reach, so the first frame replaces them.
    float logoMin = 10, logoMax = 0;
    int glowMin = 255;
    bool inStep = true;
    // Eleven seconds cover both 5-second turns with one to spare, which the rotation check after
    // the loop needs.
    for (int frame = 0; frame < 11 * 60; ++frame) {
        m_game->step(1);
        logoMin = std::min(logoMin, logo->getScale());
        logoMax = std::max(logoMax, logo->getScale());
        glowMin = std::min<int>(glowMin, glow2->getOpacity());
        // Exact comparison is intended: the two glows must match on every frame, and one differing
        // frame keeps the flag false for good.
        inStep = inStep && glow1->getOpacity() == glow2->getOpacity() &&
                 glow1->getRotation() == glow2->getRotation();
        // By now 121 frames have run, well past the 84 of her slide.
        if (frame == 2 * 60) {
            // She has slid in from 1.15 W to 0.8 W.
            EXPECT_FLOAT_EQ(girl->getPositionX(), 0.8f * 768);
            EXPECT_FLOAT_EQ(girl->getPositionY(), 409.6f);
        }
    }
    EXPECT_NEAR(logoMax, 1.15f, 0.01f);
    EXPECT_NEAR(logoMin, 1.0f, 0.01f);
    // Frames sample the fade at steps and may miss its lowest point, so a value near zero is
    // enough.
    EXPECT_LE(glowMin, 5);
    EXPECT_TRUE(inStep);
    // Two 5-second steps of 359 degrees each, and it goes on.
    EXPECT_GT(glow2->getRotation(), 718.0f);
    EXPECT_FLOAT_EQ(glow2->getAnchorPoint().x, 0.5f);
}

TEST_F(MainMenuTest, WithLessMotionTheLogoAndGlintsStandStillButTheGirlStillSlidesIn) {
    // Set before start() so that the menu is built with reduced motion on.
    mk::motion::setReduced(true);
    start(768, 1024);
    mk::Sprite* logo = m_menu->getLogo();
    mk::Sprite* glow2 = m_menu->getGlow2();
    float logoMax = 0, turned = 0;
    int glowMin = 255;
    // Six seconds outlast a full 5-second turn of the glow, so an animation left running would
    // show up in the extremes.
    for (int frame = 0; frame < 6 * 60; ++frame) {
        m_game->step(1);
        logoMax = std::max(logoMax, logo->getScale());
        glowMin = std::min<int>(glowMin, glow2->getOpacity());
        turned = std::max(turned, std::abs(glow2->getRotation()));
    }
    // The setting does not belong to the harness, so it is put back for later tests. The menu
    // already built must stay still regardless, as the 3-second comparison below runs with the
    // setting off.
    mk::motion::setReduced(false);
    EXPECT_FLOAT_EQ(logoMax, 1.0f);
    EXPECT_EQ(glowMin, 255);
    EXPECT_FLOAT_EQ(turned, 0.0f);
    EXPECT_FLOAT_EQ(m_menu->getMainGirl()->getPositionX(), 0.8f * 768);
    // Once she is in, nothing on the menu moves: the same picture 3 s apart.
    const mk::test::Capture settled = m_game->engine().capture();
    m_game->advance(3);
    EXPECT_TRUE(settled.rgba == m_game->engine().capture().rgba);
}

TEST_F(MainMenuTest, TwoLeftSwipesPageToTheClosetAndAThirdDoesNothing) {
    start(768, 1024);
    const float page = Utils::getWidth(500);
    swipe(600, 300);
    // The page number changes as soon as the finger lifts, while the offset arrives only when the
    // scroll ends, hence the second of waiting before each offset check.
    EXPECT_EQ(m_menu->getPageNumber(), 2);
    m_game->advance(1);
    EXPECT_FLOAT_EQ(offsetX(), -page);
    swipe(600, 300);
    EXPECT_EQ(m_menu->getPageNumber(), 3);
    m_game->advance(1);
    EXPECT_FLOAT_EQ(offsetX(), -2 * page);
    swipe(600, 300);
    EXPECT_EQ(m_menu->getPageNumber(), 3);
    m_game->advance(1);
    EXPECT_FLOAT_EQ(offsetX(), -2 * page);
    // The closet card is where the spa card was.
    const mk::test::Capture screen = m_game->engine().capture();
    EXPECT_LT(pictureMismatch(screen, "main menu/main_closet.png", 180, 0.23f * 1024 + 25), 4.0);

    // Right swipes page back, and the first page does not go further.
    swipe(200, 600);
    EXPECT_EQ(m_menu->getPageNumber(), 2);
    m_game->advance(1);
    EXPECT_FLOAT_EQ(offsetX(), -page);
    swipe(200, 600);
    m_game->advance(1);
    // The strip is already back on page 1 here, so this swipe tests the lower limit.
    swipe(200, 600);
    EXPECT_EQ(m_menu->getPageNumber(), 1);
    m_game->advance(1);
    EXPECT_FLOAT_EQ(offsetX(), 0);
}

TEST_F(MainMenuTest, TheSwipeScrollTakesSevenTenthsOfASecond) {
    start(768, 1024);
    swipe(600, 300);
    const float page = Utils::getWidth(500);
    // Halfway through the scroll the strip must be strictly between the pages; at 0.35 + 0.4 =
    // 0.75 s it must have arrived.
    m_game->advance(0.35);
    EXPECT_GT(offsetX(), -page);
    EXPECT_LT(offsetX(), 0);
    m_game->advance(0.4);
    EXPECT_FLOAT_EQ(offsetX(), -page);
}

TEST_F(MainMenuTest, AShortDragFollowsTheFingerAndSnapsBack) {
    start(768, 1024);
    m_game->down(400, 500);
    for (int i = 1; i <= 10; ++i) {
        m_game->step(1);
        // Ten moves of 2.5 add up to 25 units, from 400 to 375, where the finger lifts. That is
        // too short to turn the page.
        m_game->move(400.0f - 2.5f * static_cast<float>(i), 500);
    }
    EXPECT_LT(offsetX(), -5.0f) << "the strip moves with the finger";
    m_game->up(375, 500);
    m_game->advance(0.5);
    EXPECT_FLOAT_EQ(offsetX(), 0);
    EXPECT_EQ(m_menu->getPageNumber(), 1);
}

TEST_F(MainMenuTest, TappingACardPlaysItsSoundAndSaysGoodbyeToTheHost) {
    start(768, 1024);
    // Raised beforehand so that the check below can show this card leaves it alone, unlike the
    // closet card.
    m_game->settings().setBoolForKey("show_save_picture_closet", true);
    // The spa card opens the spa, which greets the host in turn.
    m_game->clearRecords();
    // The point is 158 right of the card's left edge at 180 and about 204 above its lower edge at
    // 260.52.
    m_game->tap(338, 1024 - 465);
    ASSERT_FALSE(m_game->hostMessages().empty());
    EXPECT_EQ(m_game->hostMessages().front(), kMenuFinish);
    // The whole exchange is on record right after the tap, before the clock moves on, so the spa
    // is already built by then.
    EXPECT_EQ(m_game->hostMessageNames(),
              (Lines{host_message::kFinishFlurry, host_message::kCallAdmobIntersitial,
                     host_message::kStartFlurry, host_message::kCallAdmob}));
    EXPECT_EQ(m_game->audioCalls(), Lines{"playEffect Sounds/mainGameClicked.mp3"});
    EXPECT_TRUE(m_game->settings().getBoolForKey("show_save_picture_closet"));
    m_game->advance(1.1);
    mk::Scene* running = m_game->runningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<HelloWorld*>(running->getChildren()[0]), nullptr);
}

TEST_F(MainMenuTest, WithSoundOffACardIsSilent) {
    start(768, 1024);
    // Changed after the menu was built, so the test also shows that the card goes by the setting
    // at the time of the tap.
    m_game->settings().setBoolForKey("sound_status", false);
    m_game->clearRecords();
    m_game->tap(338, 1024 - 465);
    EXPECT_TRUE(m_game->audioCalls().empty());
    ASSERT_FALSE(m_game->hostMessages().empty());
    EXPECT_EQ(m_game->hostMessages().front(), kMenuFinish);
}

TEST_F(MainMenuTest, TheClosetCardClearsTheFacePictureFlagAndOpensTheCloset) {
    start(768, 1024);
    m_game->settings().setBoolForKey("show_save_picture_closet", true);
    swipe(600, 300);
    m_game->advance(1);
    swipe(600, 300);
    m_game->advance(1);
    m_game->clearRecords();
    // The same point as for the spa card: two pages of scrolling have brought the closet card
    // there.
    m_game->tap(338, 1024 - 465);
    // The closet is built after the goodbye, with the flag already down.
    EXPECT_EQ(m_game->hostMessageNames(),
              (Lines{host_message::kFinishFlurry, host_message::kStartFlurry,
                     host_message::kCallExchnager, host_message::kCallAdmob}));
    EXPECT_EQ(m_game->hostMessages().front(), kMenuFinish);
    EXPECT_EQ(m_game->audioCalls(), Lines{"playEffect Sounds/mainGameClicked.mp3"});
    EXPECT_FALSE(m_game->settings().getBoolForKey("show_save_picture_closet"));
    m_game->advance(1.1);
    mk::Scene* running = m_game->runningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<dressUp*>(running->getChildren()[0]), nullptr);
}

TEST_F(MainMenuTest, TheSoundButtonTogglesPictureSettingAndMusic) {
    start(768, 1024);
    EXPECT_EQ(soundPicture(), texture("main menu/main_volume_on.png"));
    m_game->clearRecords();
    m_game->tap(153.6f, 1024 - 61.44f);
    EXPECT_EQ(soundPicture(), texture("main menu/main_volume_off.png"));
    EXPECT_FALSE(m_game->settings().getBoolForKey("sound_status"));
    EXPECT_EQ(m_game->audioCalls(), Lines{"stopBackgroundMusic"});
    EXPECT_TRUE(m_game->hostMessages().empty());
    // One more frame draws the new picture; the texture pointer changes before the screen does.
    m_game->step(1);
    EXPECT_LT(pictureMismatch(m_game->engine().capture(), "main menu/main_volume_off.png",
                              153.6f - 46, 61.44f - 46),
              4.0);

    m_game->clearRecords();
    m_game->tap(153.6f, 1024 - 61.44f);
    EXPECT_EQ(soundPicture(), texture("main menu/main_volume_on.png"));
    EXPECT_TRUE(m_game->settings().getBoolForKey("sound_status"));
    EXPECT_EQ(m_game->audioCalls(), Lines{"playBackgroundMusic Sounds/background_sound.wav loop"});
}

TEST_F(MainMenuTest, WithSoundOffAtLaunchTheMenuShowsTheOffPictureAndTurnsSoundOn) {
    start(768, 1024);
    m_game->settings().setBoolForKey("sound_status", false);
    m_game->relaunch();
    // The relaunch builds a new menu, and soundItem() and soundPicture() go through this pointer.
    // m_table is not renewed, so offsetX() must not be used after this.
    m_menu = menuOf(m_game->runningScene());
    ASSERT_NE(m_menu, nullptr);
    EXPECT_EQ(soundPicture(), texture("main menu/main_volume_off.png"));
    m_game->clearRecords();
    m_game->tap(153.6f, 1024 - 61.44f);
    EXPECT_EQ(soundPicture(), texture("main menu/main_volume_on.png"));
    EXPECT_TRUE(m_game->settings().getBoolForKey("sound_status"));
    EXPECT_EQ(m_game->audioCalls(), Lines{"playBackgroundMusic Sounds/background_sound.wav loop"});
}

TEST_F(MainMenuTest, MoreGamesPlaysAClickAndAsksTheHost) {
    start(768, 1024);
    m_game->clearRecords();
    m_game->tap(614.4f, 1024 - 61.44f);
    // The timeline merges sounds and messages in order, so this also fixes that the click comes
    // before the request. The single brace closes a message without parameters.
    EXPECT_EQ(m_game->timeline(),
              (Lines{"audio playEffect Sounds/click.mp3",
                     "host " + mk::test::hostText(host_message::kCalMoreGame) + "}"}));
    EXPECT_EQ(m_menu->getPageNumber(), 1);
}

TEST_F(MainMenuTest, BackSaysGoodbyeAndEndsTheGame) {
    start(768, 1024);
    m_game->clearRecords();
    m_game->back();
    // The goodbye is sent at once, but the end of the game is checked a frame later.
    EXPECT_EQ(m_game->hostMessages(), Lines{kMenuFinish});
    m_game->step(1);
    EXPECT_TRUE(mk::Director::getInstance()->isEnded());
}

TEST_F(MainMenuTest, TheMenuKeyEndsTheGameWithoutAMessage) {
    start(768, 1024);
    m_game->clearRecords();
    m_game->menuKey();
    m_game->step(1);
    EXPECT_TRUE(mk::Director::getInstance()->isEnded());
    EXPECT_TRUE(m_game->hostMessages().empty());
}

TEST_F(MainMenuTest, ASecondMenuInTheSameRunDoesNotAskForTheFeedAgain) {
    start(768, 1024);
    m_game->clearRecords();
    mk::Director::getInstance()->replaceScene(MainMenuScene::scene());
    m_game->step(2);
    // The list must match exactly, so any further request from the second menu would fail the
    // test.
    EXPECT_EQ(m_game->hostMessageNames(),
              (Lines{host_message::kStartFlurry, host_message::kShowCharBoast}));
    EXPECT_EQ(m_game->hostMessages().front(), kMenuStart);
    // The new menu starts on page 1 again.
    MainMenuScene* again = menuOf(m_game->runningScene());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, m_menu);
    EXPECT_EQ(again->getPageNumber(), 1);
}

} // namespace
