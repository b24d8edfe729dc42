#include "shell/PictureSaving.h"
#include "tests/support/HostTexts.h"

#include "engine/base/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/services/SettingsStore.h"
#include "shell/helping.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// PNG colour type: byte 25 of the file (2 = RGB, 6 = RGBA).
int pngColourType(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[26] = {};
    in.read(header, sizeof header);
    return in ? static_cast<unsigned char>(header[25]) : -1;
}

class PictureSavingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.ok());
        m_game.launch();
        m_game.step(30);
        m_game.clearRecords();
        m_sounds = helping::create();
    }
    std::string writable(const std::string& name) { return mk::files::writablePath() + name; }
    // A press of the save button and the end of its frame, where the outcome
    // follows: the name written, or empty.
    std::string save() {
        savePictureToGallery(m_sounds.get(), 480, 800);
        m_game.step(1);
        return picture_saving::lastWritten();
    }

    mk::test::GameHarness m_game{480, 800};
    mk::RefPtr<helping> m_sounds;
};

TEST_F(PictureSavingTest, AFreshInstallWritesTheFirstPictureAsTheScreenShowsIt) {
    const mk::test::Capture screen = m_game.engine().capture();
    EXPECT_EQ(save(), "screen_shot_1.png");

    const std::string path = writable("screen_shot_1.png");
    EXPECT_EQ(pngColourType(path), 2) << "an RGB picture without alpha";
    mk::Image saved;
    ASSERT_TRUE(saved.initWithFile(path));
    ASSERT_EQ(saved.width(), 480);
    ASSERT_EQ(saved.height(), 800);
    // Upright and the same as the window, row by row (top row first in both).
    int differing = 0;
    for (std::size_t i = 0; i < screen.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(saved.pixels()[i + c] - screen.rgba[i + c]) > 2) ++differing;
    EXPECT_EQ(differing, 0);

    EXPECT_EQ(m_game.settings().getIntegerForKey("screen_shot_number"), 2);
    EXPECT_EQ(
        m_game.timeline(),
        (std::vector<std::string>{
            "audio playEffect Sounds/save.mp3",
            "host " + mk::test::hostText(host_message::kSaveInPhotoGallery) +
                ",\"calling_method_params\":"
                "{\"width\":\"480\",\"height\":\"800\",\"file_name\":\"screen_shot_1.png\"}}"}));
}

// A name taken by a folder is passed over: the picture lands under the next
// name, and the counter goes past both.
TEST_F(PictureSavingTest, ANameTakenByAFolderIsPassedOver) {
    std::filesystem::create_directories(writable("screen_shot_1.png"));
    mk::test::LogCapture log;
    EXPECT_EQ(save(), "screen_shot_2.png");
    EXPECT_TRUE(log.contains("\"screen_shot_1.png\" is taken by something else"));
    EXPECT_EQ(m_game.settings().getIntegerForKey("screen_shot_number"), 3);
    EXPECT_EQ(m_game.hostMessageNames(),
              std::vector<std::string>{host_message::kSaveInPhotoGallery});
    mk::Image written;
    EXPECT_TRUE(written.initWithFile(writable("screen_shot_2.png")));
}

// A folder that takes no picture at all: nothing is counted, nothing reaches
// the gallery, and the log says so.
TEST_F(PictureSavingTest, APictureThatCannotBeWrittenNeitherCountsNorReachesTheGallery) {
    const std::string folder = mk::files::writablePath();
    std::filesystem::remove_all(folder);
    std::ofstream(folder.substr(0, folder.size() - 1)) << "a file where the folder should be";
    mk::test::LogCapture log;
    EXPECT_EQ(save(), "");
    EXPECT_EQ(m_game.settings().getIntegerForKey("screen_shot_number"), 1);
    EXPECT_EQ(m_game.hostMessageNames(), std::vector<std::string>{});
    EXPECT_TRUE(log.contains("could not be written"));

    // Once the way is clear the same number is used.
    std::filesystem::remove(folder.substr(0, folder.size() - 1));
    std::filesystem::create_directories(folder);
    m_game.step(1); // the failed save's frame ends
    EXPECT_EQ(save(), "screen_shot_1.png");
    EXPECT_EQ(m_game.settings().getIntegerForKey("screen_shot_number"), 2);
}

// A stored counter that cannot be right is damaged: the save goes on past the
// highest picture already there instead of overflowing or overwriting.
TEST_F(PictureSavingTest, ADamagedCounterRestartsPastTheHighestPicture) {
    std::ofstream(writable("screen_shot_7.png")) << "an earlier picture";
    std::ofstream(writable("screen_shot_x.png")) << "not one of ours";
    for (const int stored : {INT_MAX, 0, -5}) {
        SCOPED_TRACE(stored);
        m_game.step(1); // one save a frame
        m_game.settings().setIntegerForKey("screen_shot_number", stored);
        mk::test::LogCapture log;
        const std::string name = save();
        EXPECT_TRUE(log.contains("cannot be right"));
        EXPECT_NE(name, "screen_shot_7.png");
        EXPECT_EQ(name.rfind("screen_shot_", 0), 0u);
        EXPECT_GE(std::stoi(name.substr(12)), 8);
    }
    std::ifstream earlier(writable("screen_shot_7.png"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "an earlier picture");
}

// The file is written off the frame: the host hears of it, and the counter
// moves, only once it is there; until then a second press does nothing.
TEST_F(PictureSavingTest, TheOutcomeFollowsOnceTheFileIsWritten) {
    for (const bool atFrameEnd : {true, false}) {
        SCOPED_TRACE(atFrameEnd ? "taken at the end of the frame" : "taken when written");
        picture_saving::setOutcomeAtFrameEnd(atFrameEnd);
        const int number = m_game.settings().getIntegerForKey("screen_shot_number");
        const std::string name = "screen_shot_" + std::to_string(number < 1 ? 1 : number) + ".png";
        m_game.clearRecords();
        mk::test::LogCapture log;
        savePictureToGallery(m_sounds.get(), 480, 800);
        savePictureToGallery(m_sounds.get(), 480, 800);
        EXPECT_TRUE(log.contains("still being saved"));
        EXPECT_EQ(m_game.hostMessageNames(), std::vector<std::string>{})
            << "not before the frame ends";
        int frames = 0;
        while (m_game.hostMessageNames().empty() && frames < 600) {
            m_game.step(1);
            ++frames;
        }
        if (atFrameEnd) {
            EXPECT_EQ(frames, 1);
        }
        picture_saving::setOutcomeAtFrameEnd(true);
        EXPECT_EQ(m_game.hostMessageNames(),
                  std::vector<std::string>{host_message::kSaveInPhotoGallery});
        EXPECT_EQ(picture_saving::lastWritten(), name);
        mk::Image written;
        EXPECT_TRUE(written.initWithFile(writable(name)));
        EXPECT_GT(m_game.settings().getIntegerForKey("screen_shot_number"), number);
    }
}

TEST_F(PictureSavingTest, WithSoundOffItSavesTheSameButPlaysNothing) {
    m_game.settings().setBoolForKey("sound_status", false);
    EXPECT_EQ(save(), "screen_shot_1.png");
    EXPECT_EQ(m_game.audioCalls(), std::vector<std::string>{});
    EXPECT_EQ(m_game.hostMessageNames(),
              std::vector<std::string>{host_message::kSaveInPhotoGallery});
}

} // namespace
