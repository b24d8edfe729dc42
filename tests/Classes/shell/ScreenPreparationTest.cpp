#include "shell/ScreenPreparation.h"
#include "shell/HostMessages.h"

#include "closet/dressUp.h"
#include "engine/base/AssetArrival.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Worker.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/services/SettingsStore.h"
#include "makeup/makeUp.h"
#include "menu/MainMenuScene.h"
#include "spa/HelloWorld.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PixelAssertions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The spa card in the middle of the menu's strip, view coordinates.
constexpr float kCardX = 338, kCardY = 1024 - 465;
constexpr float kSoundX = 153.6f, kSoundY = 1024 - 61.44f;
// The bar: its picture centred at (384, 180) of the design screen.
constexpr float kBarX = 384, kBarY = 180;

mk::Node* screenOf(mk::Scene* scene) {
    return scene && scene->getChildrenCount() > 0 ? scene->getChildren()[0] : nullptr;
}

struct Entry {
    const char* name;
    int swipes;
    std::function<bool(mk::Node*)> isScreen;
};

const Entry kEntries[] = {
    {"spa", 0, [](mk::Node* n) { return dynamic_cast<HelloWorld*>(n) != nullptr; }},
    {"make up", 1, [](mk::Node* n) { return dynamic_cast<makeUp*>(n) != nullptr; }},
    {"closet", 2, [](mk::Node* n) { return dynamic_cast<dressUp*>(n) != nullptr; }},
};

class ScreenPreparationTest : public ::testing::Test {
protected:
    void TearDown() override {
        mk::Worker::instance().setHeld(false);
        ScreenPreparation::setOverFrames(false);
        if (!m_mirror.empty()) {
            mk::files::setAssetRoot(m_previousRoot);
            fs::remove_all(m_mirror);
            m_mirror.clear();
        }
    }
    mk::test::GameHarness& start(int w = 768, int h = 1024) {
        m_game = std::make_unique<mk::test::GameHarness>(w, h);
        EXPECT_TRUE(m_game->ok());
        m_game->launch();
        m_game->advance(1.5);
        return *m_game;
    }
    void pageTo(int swipes) {
        for (int i = 0; i < swipes; ++i) {
            m_game->drag(600, 500, 300, 500, 18);
            m_game->advance(1);
        }
    }
    // Steps frames until the screen behind the card has been made (it
    // greets the host; records cleared before the tap); how many that took.
    int framesUntilMade() {
        for (int frames = 0; frames < 600; ++frames) {
            for (const std::string& name : m_game->hostMessageNames())
                if (name == host_message::kStartFlurry) return frames;
            m_game->step();
        }
        ADD_FAILURE() << "the screen was never made";
        return -1;
    }
    // The game's assets seen through links, but without `left out`.
    void assetsWithout(const std::string& leftOut) {
        m_previousRoot = mk::files::assetRoot();
        fs::path from(m_previousRoot);
        m_mirror =
            (fs::temp_directory_path() /
             ("mk-prepare-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this))))
                .string();
        fs::create_directories(m_mirror);
        for (const auto& e : fs::recursive_directory_iterator(from)) {
            const fs::path rel = fs::relative(e.path(), from);
            if (rel.generic_string() == leftOut) continue;
            if (e.is_directory())
                fs::create_directories(fs::path(m_mirror) / rel);
            else
                fs::create_symlink(e.path(), fs::path(m_mirror) / rel);
        }
        mk::files::setAssetRoot(m_mirror + "/");
    }

    std::unique_ptr<mk::test::GameHarness> m_game;
    std::string m_mirror;
    std::string m_previousRoot;
};

// The list of each screen's pictures is what its opening shows: opened from
// the menu, no picture of it is decoded on the spot during its first 3 s.
TEST_F(ScreenPreparationTest, EachScreenFindsThePicturesOfItsOpeningReady) {
    for (const auto& [w, h] : {std::pair{768, 1024}, std::pair{640, 1136}}) {
        for (const Entry& entry : kEntries) {
            SCOPED_TRACE(std::string(entry.name) + " at " + std::to_string(w));
            start(w, h);
            pageTo(entry.swipes);
            const std::size_t loads = mk::TextureCache::instance().loadsOnTheSpot();
            m_game->tap(kCardX * w / 768, kCardY * h / 1024);
            m_game->advance(3);
            EXPECT_TRUE(entry.isScreen(screenOf(m_game->runningScene())));
            EXPECT_EQ(mk::TextureCache::instance().loadsOnTheSpot(), loads);
            m_game.reset();
        }
    }
}

// A slow device: the worker decodes nothing for a while. The menu stays,
// a bar shows after a few frames and fills as the pictures come; a touch
// meanwhile does nothing; then the spa opens and looks as it does when its
// pictures were ready at once.
TEST_F(ScreenPreparationTest, ASlowPreparationShowsTheBarAndThenTheSameScreen) {
    start();
    m_game->clearRecords();
    m_game->tap(kCardX, kCardY);
    ASSERT_EQ(framesUntilMade(), 0);
    m_game->advance(4.5);
    const mk::test::Capture atOnce = m_game->engine().capture();
    m_game.reset();

    ScreenPreparation::setOverFrames(true);
    mk::Worker::instance().setHeld(true);
    start();
    const mk::test::Capture menu = m_game->engine().capture();
    EXPECT_GT(mk::test::pictureMismatch(menu, "loading_bar.png", {kBarX, kBarY}, {0.5f, 0.5f}),
              30.0);
    m_game->clearRecords();
    m_game->tap(kCardX, kCardY);
    m_game->step(ScreenPreparation::kQuietFrames + 4);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(screenOf(m_game->runningScene())), nullptr);
    mk::test::Capture waiting = m_game->engine().capture();
    EXPECT_LT(mk::test::pictureMismatch(waiting, "loading_bar.png", {kBarX, kBarY}, {0.5f, 0.5f}),
              8.0)
        << "the bar shows, empty";

    const bool soundWas = m_game->settings().getBoolForKey("sound_status", true);
    m_game->tap(kSoundX, kSoundY);
    m_game->tap(kCardX, kCardY);
    EXPECT_EQ(m_game->settings().getBoolForKey("sound_status", true), soundWas);

    // Every picture decoded, three a frame uploaded: the fill passes the middle.
    mk::Worker::instance().setHeld(false);
    mk::Worker::instance().finishAll();
    m_game->step();
    waiting = m_game->engine().capture();
    const mk::Color4B fillLeft =
        waiting.at(static_cast<int>(kBarX - 150), static_cast<int>(kBarY - 6));
    const mk::Color4B grooveRight =
        waiting.at(static_cast<int>(kBarX + 180), static_cast<int>(kBarY - 6));
    EXPECT_GT(fillLeft.r - fillLeft.g, 60) << mk::test::describe(fillLeft) << " is the pink fill";
    EXPECT_LT(grooveRight.r - grooveRight.g, 60) << mk::test::describe(grooveRight);

    ASSERT_GT(framesUntilMade(), 0);
    m_game->advance(4.5);
    const mk::test::Capture opened = m_game->engine().capture();
    EXPECT_TRUE(dynamic_cast<HelloWorld*>(screenOf(m_game->runningScene())));
    ASSERT_EQ(opened.rgba.size(), atOnce.rgba.size());
    EXPECT_TRUE(opened.rgba == atOnce.rgba) << "the spa looks as it does opened at once";
}

// Something missing never keeps a screen shut: a picture of the list, or
// the list itself, at once or over frames.
TEST_F(ScreenPreparationTest, WhatIsMissingStillOpensTheScreenWithALogLine) {
    struct Case {
        const char* leftOut;
        const char* logLine;
    };
    for (const Case c : {Case{"spa/spa_soup.png", "picture \"spa/spa_soup.png\" not found"},
                         Case{"screens/spa.txt", "no picture list \"screens/spa.txt\""}}) {
        for (const bool overFrames : {false, true}) {
            SCOPED_TRACE(std::string(c.leftOut) + (overFrames ? " over frames" : " at once"));
            ScreenPreparation::setOverFrames(overFrames);
            start();
            assetsWithout(c.leftOut);
            mk::test::LogCapture logs;
            m_game->tap(kCardX, kCardY);
            // Frames here take no real time; the decodes do.
            mk::Worker::instance().finishAll();
            m_game->advance(1.5);
            EXPECT_TRUE(logs.contains(c.logLine));
            EXPECT_NE(dynamic_cast<HelloWorld*>(screenOf(m_game->runningScene())), nullptr);
            m_game.reset();
            TearDown();
        }
    }
}

// Back while a screen opens (the bar up, a slow device or link) calls the
// opening off: the game goes on, on the menu, the pictures decoded for the
// screen are let go, and the menu takes touches again.
TEST_F(ScreenPreparationTest, BackDuringAnOpeningCancelsItAndTheMenuStays) {
    ScreenPreparation::setOverFrames(true);
    mk::Worker::instance().setHeld(true);
    start();
    const mk::test::Capture menu = m_game->engine().capture();
    m_game->tap(kCardX, kCardY);
    m_game->step(ScreenPreparation::kQuietFrames + 4);
    // Every picture decoded, the first few uploaded.
    mk::Worker::instance().setHeld(false);
    mk::Worker::instance().finishAll();
    m_game->step();
    auto cached = [] {
        int n = 0;
        for (const char* name : {"spa/spa_soup_bottle.png", "spa/spa_soup.png",
                                 "spa/spa_shower.png", "spa/spa_face_lips.png"})
            n += mk::TextureCache::instance().textureForName(name) != nullptr;
        return n;
    };
    ASSERT_GT(cached(), 0) << "the opening had begun to fill the cache";

    mk::test::LogCapture log;
    m_game->back();
    m_game->step(30);
    EXPECT_TRUE(log.contains("Back cancels the opening"));
    EXPECT_FALSE(mk::Director::getInstance()->isEnded());
    EXPECT_NE(dynamic_cast<MainMenuScene*>(screenOf(m_game->runningScene())), nullptr);
    EXPECT_EQ(cached(), 0) << "the pictures decoded for the spa are let go";
    EXPECT_GT(mk::test::pictureMismatch(m_game->engine().capture(), "loading_bar.png",
                                        {kBarX, kBarY}, {0.5f, 0.5f}),
              30.0)
        << "the bar is gone";
    (void)menu;

    m_game->clearRecords();
    m_game->tap(kCardX, kCardY);
    mk::Worker::instance().finishAll();
    EXPECT_GE(framesUntilMade(), 0);
    m_game->advance(1.5);
    EXPECT_NE(dynamic_cast<HelloWorld*>(screenOf(m_game->runningScene())), nullptr);
}

// A screen's picture list is data read with checks: names outside the
// assets folder are not opened, a name comes once, and pictures past the
// screen's pixel budget are left to the screen's own loads; each is logged
// and the screen still opens.
TEST_F(ScreenPreparationTest, APictureListIsReadWithChecks) {
    start();
    assetsWithout("screens/spa.txt");
    // A picture that says it is 8192 x 8192: its header alone.
    std::string huge = "\x89PNG\r\n\x1a\n";
    huge += std::string("\0\0\0\x0dIHDR\0\0\x20\0\0\0\x20\0\x08\x06\0\0\0", 21);
    std::ofstream(m_mirror + "/spa/huge.png", std::ios::binary) << huge;
    std::ofstream list(m_mirror + "/screens/spa.txt");
    list << "/etc/passwd\nspa/../../secret.png\n";
    for (int i = 0; i < 50; ++i)
        list << "spa/spa_soup.png\n";
    list << "spa/huge.png\nspa/spa_shower.png\n";
    list.close();
    mk::test::LogCapture logs;
    m_game->tap(kCardX, kCardY);
    mk::Worker::instance().finishAll();
    m_game->advance(1.5);
    EXPECT_TRUE(
        logs.contains("\"/etc/passwd\" in \"screens/spa.txt\" is not a name in the assets"));
    EXPECT_TRUE(logs.contains("\"spa/../../secret.png\" in \"screens/spa.txt\" is not a name"));
    EXPECT_TRUE(logs.contains("49 repeated names in \"screens/spa.txt\" skipped"));
    EXPECT_TRUE(logs.contains("\"spa/huge.png\" (8192 x 8192)"));
    EXPECT_FALSE(logs.contains("cannot decode")) << "nothing of the list but pictures is decoded";
    EXPECT_NE(dynamic_cast<HelloWorld*>(screenOf(m_game->runningScene())), nullptr);
}

} // namespace

// On a host that fetches the screens' folders (the browser page), a screen
// asks for its own folder and for each picture it shows from another folder,
// never for that other folder whole; it opens once those are in, and the
// host hears the bar's fraction beside it until it goes.
TEST_F(ScreenPreparationTest, AScreenWaitsForItsFolderAndItsOtherPicturesOnlyAndSaysHowFar) {
    struct Pack {
        bool in = false;
    };
    std::map<std::string, Pack> packs{{"make up", {}}};
    std::vector<std::string> asked;
    std::vector<std::pair<std::string, float>> bar;
    mk::assets::setArrivalCheck([&](const std::string& what) {
        if (std::find(asked.begin(), asked.end(), what) == asked.end()) asked.push_back(what);
        const auto p = packs.find(what);
        return mk::assets::Arrival{p == packs.end() || p->second.in, 0.4f};
    });
    mk::assets::setOpeningListener(
        [&](const std::string& folder, float fraction) { bar.emplace_back(folder, fraction); });
    ScreenPreparation::setOverFrames(true);
    start();
    pageTo(1);
    m_game->clearRecords();
    m_game->tap(kCardX, kCardY);
    m_game->step(ScreenPreparation::kQuietFrames + 10);
    EXPECT_NE(dynamic_cast<MainMenuScene*>(screenOf(m_game->runningScene())), nullptr);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), "make up");
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "spa"), 0) << "it waits for the spa's folder";
    EXPECT_NE(std::find(asked.begin(), asked.end(), "spa/screen_buttons/spa_frame.png"),
              asked.end());
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.back().first, "make up");
    EXPECT_FLOAT_EQ(bar.back().second, 0.5f * 0.4f) << "arriving is the bar's first half";

    packs["make up"].in = true;
    // Frames here take no real time; the decodes do.
    for (int i = 0; i < 120 && !dynamic_cast<makeUp*>(screenOf(m_game->runningScene())); ++i) {
        mk::Worker::instance().finishAll();
        m_game->step();
    }
    m_game->advance(2);
    EXPECT_NE(dynamic_cast<makeUp*>(screenOf(m_game->runningScene())), nullptr);
    EXPECT_LT(bar.back().second, 0.0f) << "the host was not told the bar went";
    mk::assets::setArrivalCheck(nullptr);
    mk::assets::setOpeningListener(nullptr);
}
