/*
 * Runs the whole game in a test harness and checks what a launch, a relaunch, a trip to the
 * background and a return leave behind. The results are read from the settings store, from the
 * children of the running scene and from the harness's timeline, which puts audio calls and host
 * messages in one list so that their order can be compared. Tests launch the game before they read
 * any of this, and some call clearRecords() just before the step they measure, so that start-up
 * traffic drops out. Game time is moved on by step() in frames and advance() in seconds.
 */
#include "app/AppDelegate.h"
#include "tests/support/HostTexts.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/MessageBridge.h"
#include "engine/services/SettingsStore.h"
#include "menu/MainMenuScene.h"
#include "promo/ShowCrossPromo.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The store as `--dump-settings` prints it after a first launch and its main
// menu (the feed client has asked for the device facts, so the feed flag is
// already cleared again).
const char* const kFreshInstall = "APPP_TO_SHOW_IMAGE_BUFFER\tstring\t\n"
                                  "APPP_TO_SHOW_IMAGE_URL\tstring\t\n"
                                  "APPP_TO_SHOW_NAME\tstring\t\n"
                                  "APPP_TO_SHOW_PROMO\tstring\t\n"
                                  "APPP_TO_SHOW_URL\tstring\t\n"
                                  "animation_on_make_up\tbool\ttrue\n"
                                  "animation_on_spa\tbool\ttrue\n"
                                  "closet_screen_number\tint\t1\n"
                                  "cp_app_image_url\tstring\t\n"
                                  "cp_app_name\tstring\t\n"
                                  "cp_app_promo\tstring\t\n"
                                  "cp_app_url\tstring\t\n"
                                  "face_skin\tint\t1\n"
                                  "from_make_up\tbool\tfalse\n"
                                  "hair_number\tint\t1\n"
                                  "isFirst\tbool\ttrue\n"
                                  "screen_shot_number\tint\t1\n"
                                  "shouldDownloadXML\tbool\tfalse\n"
                                  "shouldShowNotification\tbool\ttrue\n"
                                  "show_save_picture_closet\tbool\tfalse\n"
                                  "sound_status\tbool\ttrue\n";

// Written as timeline() gives it, with "audio " in front. audioCalls() lists the same call without
// that prefix, so this constant does not match entries there.
const char* const kMusic = "audio playBackgroundMusic Sounds/background_sound.wav loop";

// Counts direct children of the scene; a pop-up deeper in the tree would be missed. The scene must
// not be null.
std::size_t popupsOn(mk::Node* scene) {
    std::size_t n = 0;
    for (mk::Node* child : scene->getChildren())
        if (dynamic_cast<ShowCrossPromo*>(child)) ++n;
    return n;
}

class AppDelegateTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a harness
    // that failed to start.
    void SetUp() override { ASSERT_TRUE(m_game.ok()); }
    mk::SettingsStore& store() { return m_game.settings(); }

    // GoogleTest builds a new fixture object for each test, so the tests share no harness.
    mk::test::GameHarness m_game{768, 1024};
};

// The dump is compared as one text: an extra key, a missing one, a changed type or a different
// order fails just as a wrong value does.
TEST_F(AppDelegateTest, AFreshInstallWritesTheWholeTableAndStartsTheLoop) {
    m_game.launch();
    EXPECT_EQ(store().dump(), kFreshInstall);
    // What the next process finds in the file.
    m_game.step(1);
    // A second store opened on the same folder has to get its values from disk, so a setting held
    // just in the first store's memory would show up as a difference.
    mk::SettingsStore onDisk(m_game.engine().dataFolder());
    EXPECT_EQ(onDisk.dump(), kFreshInstall);

    // hostText() leaves the message's closing brace off. A message without parameters therefore
    // gets one "}" here, and one with parameters gets its params member, whose last two braces
    // close the member and the message.
    EXPECT_EQ(
        m_game.timeline(),
        (Lines{kMusic, "host " + mk::test::hostText(host_message::kGetInformationOfDevice) + "}",
               "host " + mk::test::hostText(host_message::kStartFlurry) +
                   ",\"calling_method_params\":{"
                   "\"screenName\":\"Main Menu\"}}",
               "host " + mk::test::hostText(host_message::kShowCharBoast) + "}"}));

    mk::Director* director = mk::Director::getInstance();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director->isDisplayStats());
    // This check and the next are fatal because the line after them takes child 0 of the scene.
    ASSERT_NE(m_game.runningScene(), nullptr);
    ASSERT_EQ(m_game.runningScene()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(m_game.runningScene()->getChildren()[0]), nullptr);
    // No pop-up at a cold start.
    m_game.advance(6);
    // Six seconds lie past the five-second delay used after a return, so a timer started by the
    // launch would have fired by now.
    EXPECT_EQ(popupsOn(m_game.runningScene()), 0u);
}

// Three kinds of key are told apart: counters and feed texts survive, the host's own key is left
// alone, and the flags and choices of a single run go back to their first values.
TEST_F(AppDelegateTest, ARelaunchKeepsCountersAndFeedButResetsTheRunFlags) {
    m_game.launch();
    // The values written here differ from those of a fresh install, so keeping and resetting can
    // be told apart: 7 has to stay 7, while hair_number 4 has to come back as 1.
    store().setIntegerForKey("screen_shot_number", 7);
    store().setIntegerForKey("closet_screen_number", 3);
    store().setBoolForKey("show_save_picture_closet", true);
    store().setBoolForKey("animation_on_spa", false);
    store().setBoolForKey("animation_on_make_up", false);
    store().setBoolForKey("from_make_up", true);
    store().setIntegerForKey("hair_number", 4);
    store().setIntegerForKey("face_skin", 2);
    store().setStringForKey("cp_app_name", "Pet Vet$Cake Shop");
    store().setStringForKey("APPP_TO_SHOW_NAME", "Cake Shop");
    // This key is not in the table a fresh install writes, so it shows that a launch leaves
    // foreign keys in place.
    store().setStringForKey("UUID", "written by the host");
    m_game.relaunch();

    EXPECT_EQ(store().getIntegerForKey("screen_shot_number"), 7);
    EXPECT_EQ(store().getIntegerForKey("closet_screen_number"), 3);
    EXPECT_EQ(store().getStringForKey("cp_app_name"), "Pet Vet$Cake Shop");
    EXPECT_EQ(store().getStringForKey("APPP_TO_SHOW_NAME"), "Cake Shop");
    EXPECT_EQ(store().getStringForKey("UUID"), "written by the host");
    // Not changed above, so this is the first launch's value carried over.
    EXPECT_TRUE(store().getBoolForKey("sound_status"));
    EXPECT_FALSE(store().getBoolForKey("show_save_picture_closet"));
    EXPECT_TRUE(store().getBoolForKey("animation_on_spa"));
    EXPECT_TRUE(store().getBoolForKey("animation_on_make_up"));
    EXPECT_FALSE(store().getBoolForKey("from_make_up"));
    EXPECT_EQ(store().getIntegerForKey("hair_number"), 1);
    EXPECT_EQ(store().getIntegerForKey("face_skin"), 1);
    // The feed is asked for once again in the new run.
    EXPECT_EQ(m_game.hostMessageNames(),
              (Lines{host_message::kGetInformationOfDevice, host_message::kStartFlurry,
                     host_message::kShowCharBoast}));
    // The loop is started before the first host message, as at a first launch.
    EXPECT_EQ(m_game.timeline().front(), kMusic);
}

TEST_F(AppDelegateTest, ASoundOffRelaunchPlaysNoBackgroundLoop) {
    m_game.launch();
    store().setBoolForKey("sound_status", false);
    m_game.relaunch();
    EXPECT_FALSE(store().getBoolForKey("sound_status"));
    // The search matches play, stop, pause and resume alike, since these call names share the
    // word. Other audio calls may still appear.
    for (const std::string& call : m_game.audioCalls())
        EXPECT_EQ(call.find("BackgroundMusic"), std::string::npos) << call;
    EXPECT_EQ(m_game.hostMessageNames(),
              (Lines{host_message::kGetInformationOfDevice, host_message::kStartFlurry,
                     host_message::kShowCharBoast}));
}

TEST_F(AppDelegateTest, BackgroundStopsTheLoopThenPausesSoundThenTellsTheHost) {
    m_game.launch();
    m_game.clearRecords();
    mk::Director* director = mk::Director::getInstance();
    m_game.background();
    EXPECT_EQ(
        m_game.timeline(),
        (Lines{"audio pauseBackgroundMusic", "audio pauseAllEffects",
               "host " + mk::test::hostText(host_message::kStopSessionIfapplicationInBackGround) +
                   ","
                   "\"calling_method_params\":{}}"}));
    EXPECT_FALSE(director->isAnimating());
    // Thirty steps would be half a second of play; the frame counter has to stand still through
    // them.
    const unsigned frames = director->getTotalFrames();
    m_game.step(30);
    EXPECT_EQ(director->getTotalFrames(), frames) << "no frame runs in the background";
}

// One row of the parameterised test: the stored sound setting and the complete timeline expected
// from foreground().
struct ForegroundCase {
    bool soundOn;
    Lines expected;
};

class ForegroundTest : public AppDelegateTest,
                       public ::testing::WithParamInterface<ForegroundCase> {};

// The setting is changed after the launch, so the loop has been started in both cases and the
// stored value alone makes the difference on return. Sound effects are resumed either way.
TEST_P(ForegroundTest, ForegroundTellsTheHostThenResumesMusicOnlyWithSoundOn) {
    m_game.launch();
    store().setBoolForKey("sound_status", GetParam().soundOn);
    m_game.background();
    // Cleared after background(), so the pause calls and the session message do not mix with those
    // of the return.
    m_game.clearRecords();
    m_game.foreground();
    EXPECT_EQ(m_game.timeline(), GetParam().expected);
    EXPECT_TRUE(mk::Director::getInstance()->isAnimating());
}

INSTANTIATE_TEST_SUITE_P(
    Sound, ForegroundTest,
    ::testing::Values(
        ForegroundCase{true,
                       {"host " + mk::test::hostText(host_message::kRemoveNotificationBatch) +
                            ","
                            "\"calling_method_params\":{}}",
                        "audio resumeBackgroundMusic", "audio resumeAllEffects"}},
        ForegroundCase{false,
                       {"host " + mk::test::hostText(host_message::kRemoveNotificationBatch) +
                            ","
                            "\"calling_method_params\":{}}",
                        "audio resumeAllEffects"}}));

TEST_F(AppDelegateTest, APopupGoesOnTopOfTheRunningSceneFiveSecondsAfterReturning) {
    m_game.launch();
    m_game.background();
    m_game.foreground();
    mk::Scene* scene = m_game.runningScene();
    // At 60 frames a second, 299 frames are about 4.98 seconds, one frame short of the delay; the
    // next step makes it 300 frames, or five seconds.
    m_game.step(299);
    EXPECT_EQ(popupsOn(scene), 0u);
    m_game.step(1);
    ASSERT_EQ(popupsOn(scene), 1u);
    mk::Node* top = scene->getChildren().back();
    EXPECT_NE(dynamic_cast<ShowCrossPromo*>(top), nullptr) << "drawn above everything";
    // The highest possible z-order keeps the pop-up above whatever else the scene holds.
    EXPECT_EQ(top->getZOrder(), INT_MAX);
    // One timer per return: nothing more comes later.
    m_game.advance(10);
    EXPECT_EQ(popupsOn(scene), 1u);
    // Each return schedules one again.
    m_game.background();
    m_game.foreground();
    m_game.advance(5.1);
    // The first pop-up is still on the scene, as nobody closed it, so a second return brings the
    // count to two.
    EXPECT_EQ(popupsOn(scene), 2u);
}

// The scene is replaced after two of the five seconds. Eight more bring the total to ten, well
// past the due time, and the new scene must still have no pop-up.
TEST_F(AppDelegateTest, ThePopupTimerDiesWithAReplacedScene) {
    m_game.launch();
    m_game.background();
    m_game.foreground();
    m_game.advance(2);
    mk::Director::getInstance()->replaceScene(MainMenuScene::scene());
    m_game.advance(8);
    ASSERT_NE(m_game.runningScene(), nullptr);
    EXPECT_EQ(popupsOn(m_game.runningScene()), 0u);
}

TEST_F(AppDelegateTest, TheHostsDeviceFactsReachTheFeedClientOneFrameLater) {
    mk::test::LogCapture log;
    m_game.launch();
    auto& bridge = mk::MessageBridge::instance();
    bridge.sendToGame(mk::test::hostText(host_message::kGetInformationOfDevice) +
                      ","
                      "\"calling_method_params\":{\"UUID\":\"1\"}}");
    // Right after the call nothing has reached the feed client: the message waits for a frame to
    // deliver it.
    EXPECT_FALSE(log.contains("Called from native environment"));
    m_game.step(2);
    EXPECT_TRUE(log.contains("Called from native environment"));

    // Text that does not parse is reported and dropped.
    testing::internal::CaptureStderr();
    // Parsing happens inside the call, so the error can be read without stepping a frame. It goes
    // to stderr, which is why it is captured apart from the log.
    bridge.sendToGame("{\"calling_method_name\":");
    const std::string err = testing::internal::GetCapturedStderr();
    // Finding the text at position 0 makes this a prefix test; the wording after the line number
    // is left open.
    EXPECT_EQ(err.rfind("error: on line 1: ", 0), 0u) << err;
    // A text without a name is dropped with a log line.
    bridge.sendToGame("[1, 2]");
    // "[1, 2]" is valid JSON but an array, so it passes the parser and is dropped for lack of a
    // name.
    EXPECT_TRUE(log.contains("without \"calling_method_name\""));
}

} // namespace
