// A picture that did not reach the gallery is told to the player: a notice
// over the screen that shows at once, stays, fades and goes by itself.
#include "shell/SaveNotice.h"
#include "tests/support/HostTexts.h"

#include "engine/base/FileUtils.h"
#include "shell/HostBridge.h"
#include "spa/HelloWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScreenKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using mk::test::ScreenKit;

// How far the band where the notice sits is from `before`: the mean of the
// red, green and blue differences.
double bandChange(const mk::test::Capture& before, const mk::test::Capture& now) {
    double sum = 0;
    int all = 0;
    for (int y = before.height * 77 / 100; y < before.height * 83 / 100; ++y)
        for (int x = before.width * 20 / 100; x < before.width * 80 / 100; ++x, ++all) {
            const mk::Color4B a = before.at(x, y), b = now.at(x, y);
            sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    return sum / (3.0 * all);
}

struct NoticeCase {
    const char* what;
    // Makes the save fail its way, once the spa is ready.
    void (*before)();
    // After the press: what the host does.
    void (*after)();
    const char* told;
};

const NoticeCase kCases[] = {
    {"the file cannot be written",
     [] {
         const std::string folder = mk::files::writablePath();
         std::filesystem::remove_all(folder);
         std::ofstream(folder.substr(0, folder.size() - 1)) << "a file where the folder should be";
     },
     [] {}, "Your picture could not be saved"},
    {"the gallery refuses it", [] {},
     [] {
         HostBridge::receiveFromHost(
             mk::test::hostText(host_message::kSaveInPhotoGallery) +
             R"(,"calling_method_params":)"
             R"({"file_name":"screen_shot_1.png","saved":"false","reason":"disk full"}})");
     },
     "The gallery did not take your picture"},
};

TEST(SaveNotice, APictureNotSavedIsToldOnTheScreenAndTheNoticeGoesByItself) {
    for (const NoticeCase& c : kCases) {
        SCOPED_TRACE(c.what);
        mk::test::GameHarness game(768, 1024);
        ASSERT_TRUE(game.ok());
        game.launch();
        ScreenKit kit(game);
        ASSERT_NE(kit.open<HelloWorld>(), nullptr);
        game.advance(1);
        const mk::test::Capture before = game.engine().capture();
        c.before();
        mk::test::LogCapture log;
        ASSERT_TRUE(kit.press<HelloWorld>(ButtonRole::Save));
        c.after();
        game.step(2); // a host's answer arrives a frame later
        const mk::test::Capture withNotice = game.engine().capture();
        const double shown = bandChange(before, withNotice);
        EXPECT_GT(shown, 20) << "the card covers what was there";
        EXPECT_TRUE(log.contains(std::string("the player is told: ") + c.told));

        game.advance(save_notice::kShown - 0.2);
        EXPECT_NEAR(bandChange(before, game.engine().capture()), shown, 1) << "still shown";
        game.advance(0.2 + save_notice::kFade * 0.5);
        EXPECT_NEAR(bandChange(before, game.engine().capture()), shown * 0.5, shown * 0.2)
            << "half faded";
        game.advance(save_notice::kFade * 0.5 + 0.1);
        EXPECT_LT(bandChange(before, game.engine().capture()), 0.5) << "gone";
        EXPECT_EQ(game.runningScene()->getChildByTag(save_notice::kTag), nullptr);
    }
}

// A save that reached the gallery shows nothing.
TEST(SaveNotice, ASavedPictureShowsNoNotice) {
    mk::test::GameHarness game(768, 1024);
    ASSERT_TRUE(game.ok());
    game.launch();
    ScreenKit kit(game);
    ASSERT_NE(kit.open<HelloWorld>(), nullptr);
    game.advance(1);
    const mk::test::Capture before = game.engine().capture();
    ASSERT_TRUE(kit.press<HelloWorld>(ButtonRole::Save));
    game.step(2);
    EXPECT_LT(bandChange(before, game.engine().capture()), 0.5);
}

} // namespace
