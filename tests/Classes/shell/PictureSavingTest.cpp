#include "shell/PictureSaving.h"
#include "tests/support/HostTexts.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Worker.h"
#include "engine/render/Image.h"
#include "engine/services/SettingsStore.h"
#include "shell/HostMessages.h"
#include "shell/helping.h"
#include "tests/Classes/shell/SaveFixture.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

// PNG colour type: byte 25 of the file (2 = RGB, 6 = RGBA).
int pngColourType(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[26] = {};
    in.read(header, sizeof header);
    return in ? static_cast<unsigned char>(header[25]) : -1;
}

class PictureSavingTest : public SaveFixture {
protected:
    void TearDown() override {
        mk::Worker::instance().setHeld(false);
        picture_saving::setLongestWaitAtEnd(3.0);
    }
    void SetUp() override {
        SaveFixture::SetUp();
        m_game.clearRecords();
    }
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

// A picture once written is never replaced: a name taken between the press
// and the write (a picture that came back, a folder) is passed over, and a
// counter set back (a restored or replaced settings file) counts on from the
// pictures there.
TEST_F(PictureSavingTest, AnExistingPictureIsNeverReplaced) {
    mk::Worker::instance().setHeld(true);
    savePictureToGallery(m_sounds.get(), 480, 800);
    std::ofstream(writable("screen_shot_1.png")) << "a picture that came back";
    std::filesystem::create_directories(writable("screen_shot_2.png"));
    mk::Worker::instance().setHeld(false);
    mk::test::LogCapture log;
    m_game.step(1);
    EXPECT_EQ(picture_saving::lastWritten(), "screen_shot_3.png");
    EXPECT_TRUE(log.contains("\"screen_shot_1.png\" is taken by something else"));
    EXPECT_TRUE(log.contains("\"screen_shot_2.png\" is taken by something else"));
    EXPECT_EQ(m_game.settings().getIntegerForKey("screen_shot_number"), 4);
    std::ifstream back(writable("screen_shot_1.png"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), "a picture that came back");

    // The counter set back by one, the gallery's copy gone: the next save
    // still takes a new name.
    m_game.settings().setIntegerForKey("screen_shot_number", 3);
    const auto before = std::filesystem::file_size(writable("screen_shot_3.png"));
    EXPECT_EQ(save(), "screen_shot_4.png");
    EXPECT_EQ(std::filesystem::file_size(writable("screen_shot_3.png")), before);
    for (const auto& entry : std::filesystem::directory_iterator(mk::files::writablePath()))
        EXPECT_EQ(entry.path().filename().string().find(".writing-"), std::string::npos)
            << entry.path();
}

// The counter is in the settings file before the picture can be: a stop at
// any moment after the press never gives its number to another picture.
TEST_F(PictureSavingTest, TheCounterIsOnDiskBeforeThePicture) {
    mk::Worker::instance().setHeld(true);
    savePictureToGallery(m_sounds.get(), 480, 800);
    {
        mk::SettingsStore onDisk(mk::files::dataFolder());
        EXPECT_EQ(onDisk.getIntegerForKey("screen_shot_number"), 2);
    }
    EXPECT_FALSE(std::filesystem::exists(writable("screen_shot_1.png")));
    mk::Worker::instance().setHeld(false);
    m_game.step(1);
    EXPECT_EQ(picture_saving::lastWritten(), "screen_shot_1.png");
}

// A folder that takes no picture at all: nothing reaches the gallery, the
// log says so, and the number is not used again.
TEST_F(PictureSavingTest, APictureThatCannotBeWrittenNeverReachesTheGallery) {
    const std::string folder = mk::files::writablePath();
    std::filesystem::remove_all(folder);
    std::ofstream(folder.substr(0, folder.size() - 1)) << "a file where the folder should be";
    mk::test::LogCapture log;
    EXPECT_EQ(save(), "");
    EXPECT_EQ(m_game.hostMessageNames(), std::vector<std::string>{});
    EXPECT_TRUE(log.contains("could not be written"));

    std::filesystem::remove(folder.substr(0, folder.size() - 1));
    std::filesystem::create_directories(folder);
    m_game.step(1); // the failed save's frame ends
    EXPECT_EQ(save(), "screen_shot_2.png");
    EXPECT_EQ(m_game.settings().getIntegerForKey("screen_shot_number"), 3);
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

// A save pressed in the last frame of a run (a quit, or the phone's case:
// sent to the background and then ended) reaches the gallery while the
// bridge still has its host, and its counter is stored.
TEST_F(PictureSavingTest, ASaveAtTheEndOfARunStillReachesTheGallery) {
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "background, then the end" : "the end");
        m_game.relaunch();
        m_game.step(30);
        m_game.clearRecords();
        mk::test::LogCapture log;
        const int number = m_game.settings().getIntegerForKey("screen_shot_number");
        savePictureToGallery(m_sounds.get(), 480, 800);
        if (background) {
            m_game.background();
            ASSERT_FALSE(m_game.hostMessageNames().empty());
            EXPECT_EQ(m_game.hostMessageNames().front(), host_message::kSaveInPhotoGallery);
        }
        m_game.shutdown();
        const std::string name = "screen_shot_" + std::to_string(number) + ".png";
        EXPECT_EQ(picture_saving::lastWritten(), name);
        ASSERT_FALSE(m_game.hostMessages().empty());
        EXPECT_NE(m_game.hostMessages().front().find(name), std::string::npos);
        EXPECT_FALSE(log.contains("no host to take"));
        mk::SettingsStore onDisk(mk::files::dataFolder());
        EXPECT_EQ(onDisk.getIntegerForKey("screen_shot_number"), number + 1);
        EXPECT_EQ(onDisk.getIntegerForKey("screen_shot_offered"), number);
    }
}

// A save that cannot finish within the wait at the end (a stalled disk) is
// abandoned with a log line: no file of it, whole or torn, and no message.
TEST_F(PictureSavingTest, ASaveThatCannotFinishInTimeIsAbandonedCleanly) {
    picture_saving::setLongestWaitAtEnd(0.05);
    mk::Worker::instance().setHeld(true);
    mk::test::LogCapture log;
    savePictureToGallery(m_sounds.get(), 480, 800);
    m_game.shutdown();
    mk::Worker::instance().setHeld(false);
    mk::Worker::instance().finishAll();
    EXPECT_TRUE(log.contains("abandoned at the end of the run"));
    EXPECT_EQ(m_game.hostMessageNames(), std::vector<std::string>{});
    EXPECT_FALSE(log.contains("no host to take"));
    EXPECT_EQ(picture_saving::lastWritten(), "");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(mk::files::writablePath()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{});
}

// Counters from the disk: a settings file lost, emptied or restored from an
// older backup, or a counter at its end, never makes a save overwrite a
// picture; both series count on from their highest picture.
TEST_F(PictureSavingTest, CountersCountOnFromThePicturesOnDisk) {
    EXPECT_EQ(save(), "screen_shot_1.png");
    m_game.step(1);
    EXPECT_EQ(save(), "screen_shot_2.png");
    std::ofstream(writable("closet_face_4.png")) << "a face";
    const std::string settings = mk::SettingsStore::instance().path();
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"lost", [&] { std::filesystem::remove(settings); }},
        {"emptied", [&] { std::ofstream(settings, std::ios::trunc); }},
        {"set back",
         [&] {
             mk::SettingsStore older(mk::files::dataFolder());
             older.setIntegerForKey("screen_shot_number", 1);
             older.setIntegerForKey("closet_screen_number", 1);
         }},
    };
    int expected = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_game.shutdown();
        c.damage();
        mk::SettingsStore::reopenInstance();
        m_game.relaunch();
        EXPECT_EQ(m_game.settings().getIntegerForKey("screen_shot_number"), expected);
        EXPECT_EQ(m_game.settings().getIntegerForKey("closet_screen_number"), 5);
        m_game.step(30);
        EXPECT_EQ(save(), "screen_shot_" + std::to_string(expected) + ".png");
        ++expected;
    }
    // At the counter's end nothing wraps onto screen_shot_1.png.
    const auto first = std::filesystem::file_size(writable("screen_shot_1.png"));
    std::ofstream(writable("screen_shot_999999999.png")) << "the last number";
    m_game.settings().setIntegerForKey("screen_shot_number", 999'999'999);
    m_game.step(1);
    mk::test::LogCapture log;
    EXPECT_EQ(save(), "");
    EXPECT_TRUE(log.contains("no number is left"));
    EXPECT_EQ(std::filesystem::file_size(writable("screen_shot_1.png")), first);
}

TEST_F(PictureSavingTest, WithSoundOffItSavesTheSameButPlaysNothing) {
    m_game.settings().setBoolForKey("sound_status", false);
    EXPECT_EQ(save(), "screen_shot_1.png");
    EXPECT_EQ(m_game.audioCalls(), std::vector<std::string>{});
    EXPECT_EQ(m_game.hostMessageNames(),
              std::vector<std::string>{host_message::kSaveInPhotoGallery});
}

} // namespace
