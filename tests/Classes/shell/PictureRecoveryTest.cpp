#include "shell/PictureRecovery.h"

#include "engine/base/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/services/SettingsStore.h"
#include "shell/FaceHandOff.h"
#include "shell/HostMessages.h"
#include "shell/PictureSaving.h"
#include "shell/helping.h"
#include "tests/Classes/shell/SaveFixture.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The id of a process that has ended: what a killed run leaves in its
// temporaries' names.
long endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

class PictureRecoveryTest : public SaveFixture {
protected:
    std::vector<std::string> galleryOffers() const {
        std::vector<std::string> names;
        for (const std::string& m : m_game.hostMessages())
            if (m.find(host_message::kSaveInPhotoGallery) != std::string::npos)
                names.push_back(
                    m.substr(m.find("file_name") + 12, m.rfind('"') - m.find("file_name") - 12));
        return names;
    }
};

// A run killed while writing leaves ".writing-" temporaries: at the next
// start a whole picture takes its name again (the next free one when that is
// taken) and goes to the gallery, a torn one and other half-written files
// are removed, and the file of a run still going is left alone.
TEST_F(PictureRecoveryTest, WhatAStoppedSaveLeftIsMendedAtTheNextStart) {
    ASSERT_EQ(save(), "screen_shot_1.png");
    const std::string whole = readAll(writable("screen_shot_1.png"));
    const std::string gone = std::to_string(endedProcess());
    const std::string running = std::to_string(static_cast<long>(::getppid()));
    auto plant = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(writable(name), std::ios::binary) << bytes;
    };
    plant("screen_shot_2.png.writing-" + gone + "-aB3dEf", whole);
    plant("screen_shot_1.png.writing-" + gone + "-zz9Zz9", whole); // its name is taken
    plant("screen_shot_5.png.writing-" + gone + "-Qw3rTy", whole.substr(0, whole.size() / 2));
    plant("closet_face_1.png.writing-" + gone + "-Fa1ce0", whole);
    plant("screen_shot_4.png.writing-" + running + "-St1llW", "still being written");
    m_game.settings().setIntegerForKey("screen_shot_number", 2); // the kill came first
    m_game.step(1);

    mk::test::LogCapture log;
    m_game.relaunch();
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(mk::files::writablePath()))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"screen_shot_1.png", "screen_shot_2.png",
                                              "screen_shot_3.png",
                                              "screen_shot_4.png.writing-" + running + "-St1llW"}));
    for (const char* name : {"screen_shot_1.png", "screen_shot_2.png", "screen_shot_3.png"})
        EXPECT_TRUE(readAll(writable(name)) == whole) << name;
    EXPECT_TRUE(log.contains("a whole picture left by a stopped run is kept as screen_shot_2.png"));
    EXPECT_TRUE(log.contains("a whole picture left by a stopped run is kept as screen_shot_3.png"));
    EXPECT_TRUE(log.contains("a torn picture left by a stopped run"));
    EXPECT_TRUE(log.contains("a file left half written by a stopped run"));
    EXPECT_EQ(galleryOffers().size(), 2u) << "both kept pictures go to the gallery";
    EXPECT_GE(m_game.settings().getIntegerForKey("screen_shot_number"), 4);
}

// Written, but the run ended before the gallery heard of it: offered once at
// the next start, logged, and not again at the one after.
TEST_F(PictureRecoveryTest, APictureTheGalleryNeverReceivedIsOfferedOnceAgain) {
    ASSERT_EQ(save(), "screen_shot_1.png");
    fs::copy_file(writable("screen_shot_1.png"), writable("screen_shot_2.png"));
    m_game.settings().setIntegerForKey("screen_shot_number", 3);
    m_game.step(1);
    mk::test::LogCapture log;
    m_game.relaunch();
    EXPECT_EQ(galleryOffers(), std::vector<std::string>{"screen_shot_2.png"});
    EXPECT_TRUE(log.contains("screen_shot_2.png never reached the gallery"));
    m_game.relaunch();
    EXPECT_EQ(galleryOffers(), std::vector<std::string>{});
}

// Face pictures pile up no more: only the newest stays, for the closet that
// this trip opens and for the counter to count on from.
TEST_F(PictureRecoveryTest, OnlyTheNewestFacePictureStays) {
    for (const int n : {1, 2, 5})
        std::ofstream(writable(facePictureName(n))) << "an older face";
    m_game.relaunch();
    EXPECT_FALSE(fs::exists(writable(facePictureName(1))));
    EXPECT_FALSE(fs::exists(writable(facePictureName(2))));
    EXPECT_TRUE(fs::exists(writable(facePictureName(5))));
    EXPECT_EQ(m_game.settings().getIntegerForKey("closet_screen_number"), 6);
}

} // namespace
