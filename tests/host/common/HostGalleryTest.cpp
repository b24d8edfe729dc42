#include "host/common/HostServicesGallery.h"

#include "engine/render/PngWriter.h"
#include "tests/engine/services/ServicesTestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace host {
namespace {

using mk::test::readText;
using mk::test::TempDir;
using mk::test::writeText;

class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(writable());
        writeText(writable() + "/screen_shot_1.png", "picture one");
        writeText(m_dir.file("settings.txt"), "secret settings");
        writeText(m_dir.file("outside.png"), "outside the writable folder");
    }
    std::string writable() const { return m_dir.file("files"); }
    std::string gallery() const { return m_dir.file("Pictures"); }
    std::vector<std::string> galleryFiles() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(gallery(), ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir m_dir;
};

TEST_F(GalleryTest, CopiesNeverReplaceAnEarlierPicture) {
    std::filesystem::create_directories(gallery());
    writeText(gallery() + "/screen_shot_1 (2).png", "the player's older picture");

    GalleryCopy first = copyToGallery(writable(), gallery(), "screen_shot_1.png");
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.savedPath, gallery() + "/screen_shot_1.png");

    writeText(writable() + "/screen_shot_1.png", "picture one, second run");
    GalleryCopy second = copyToGallery(writable(), gallery(), "screen_shot_1.png");
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_EQ(second.savedPath, gallery() + "/screen_shot_1 (3).png");

    EXPECT_EQ(readText(gallery() + "/screen_shot_1.png"), "picture one");
    EXPECT_EQ(readText(gallery() + "/screen_shot_1 (2).png"), "the player's older picture");
    EXPECT_EQ(readText(gallery() + "/screen_shot_1 (3).png"), "picture one, second run");
}

// A copy killed half-way leaves no broken picture in the gallery, and the
// next copy takes the name the killed one would have had.
TEST_F(GalleryTest, ACopyKilledHalfWayLeavesNoBrokenPictureBehind) {
    const std::size_t size = std::size_t(96) << 20;
    {
        std::ofstream big(writable() + "/screen_shot_1.png", std::ios::binary);
        const std::string block(1 << 20, 'p');
        for (std::size_t done = 0; done < size; done += block.size())
            big << block;
    }
    std::filesystem::create_directories(gallery());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        copyToGallery(writable(), gallery(), "screen_shot_1.png");
        ::_exit(0);
    }
    // Kill the copy once some of it is on disk.
    for (int i = 0; i < 20000; ++i) {
        std::uintmax_t written = 0;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(gallery(), ec))
            written = std::max(written, e.file_size(ec));
        if (written > 0) break;
        ::usleep(100);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    for (const std::string& name : galleryFiles()) {
        if (name.front() == '.') continue; // a hidden temporary, not a picture
        EXPECT_EQ(std::filesystem::file_size(gallery() + "/" + name), size)
            << name << " is in the gallery but not whole";
    }
    const bool finishedBeforeTheKill = std::filesystem::exists(gallery() + "/screen_shot_1.png");
    // The next start takes the killed copy's leftovers away.
    sweepGallery(gallery());
    for (const std::string& name : galleryFiles())
        EXPECT_NE(name.front(), '.') << name << " is left behind";

    writeText(writable() + "/screen_shot_1.png", "picture one");
    GalleryCopy next = copyToGallery(writable(), gallery(), "screen_shot_1.png");
    ASSERT_TRUE(next.ok) << next.error;
    if (!finishedBeforeTheKill) {
        EXPECT_EQ(next.savedPath, gallery() + "/screen_shot_1.png");
    }
}

// The gallery's own leftovers of a stopped run: a whole copy takes its name
// (or goes, when the very picture is there already), a torn one is
// removed, and the copy of a run still going is left alone.
TEST_F(GalleryTest, LeftoversOfAStoppedCopyAreMendedAtStart) {
    std::filesystem::create_directories(gallery());
    const std::uint8_t pixels[4 * 4 * 4] = {200, 10, 10, 255};
    ASSERT_TRUE(mk::encodePNG(writable() + "/screen_shot_2.png", 4, 4, pixels, false, false));
    ASSERT_TRUE(copyToGallery(writable(), gallery(), "screen_shot_2.png").ok);
    const std::string png = readText(writable() + "/screen_shot_2.png");
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string gone = std::to_string(child);
    const std::string running = std::to_string(static_cast<long>(::getppid()));
    writeText(gallery() + "/.screen_shot_3.png.part-" + gone + "-a1b2c3", png);
    writeText(gallery() + "/.screen_shot_2.png.part-" + gone + "-d4e5f6", png);
    writeText(gallery() + "/.screen_shot_4.png.part-" + gone + "-g7h8i9", png.substr(0, 20));
    writeText(gallery() + "/.screen_shot_5.png.part-" + running + "-j1k2l3", "being copied");
    sweepGallery(gallery());
    EXPECT_EQ(galleryFiles(),
              (std::vector<std::string>{".screen_shot_5.png.part-" + running + "-j1k2l3",
                                        "screen_shot_2.png", "screen_shot_3.png"}));
    EXPECT_EQ(readText(gallery() + "/screen_shot_3.png"), png);
}

TEST_F(GalleryTest, TheGalleryFolderIsMadeWhenMissing) {
    GalleryCopy copy = copyToGallery(writable(), gallery() + "/deeper", "screen_shot_1.png");
    ASSERT_TRUE(copy.ok) << copy.error;
    EXPECT_EQ(readText(gallery() + "/deeper/screen_shot_1.png"), "picture one");
}

TEST_F(GalleryTest, OnlyAPlainFileOfTheWritableFolderIsCopied) {
    std::filesystem::create_symlink(m_dir.file("settings.txt"), writable() + "/link.png");
    std::filesystem::create_directory(writable() + "/folder.png");
    struct Case {
        std::string name;
        const char* why;
    };
    const Case cases[] = {
        {"", "empty name"},
        {".", "not a file name"},
        {"..", "not a file name"},
        {"../settings.txt", "name holds a folder"},
        {"../outside.png", "name holds a folder"},
        {"sub/screen_shot_1.png", "name holds a folder"},
        {m_dir.file("outside.png"), "name holds a folder"},
        {"..\\settings.txt", "name holds a folder"},
        {std::string("screen_shot_1.png\0.jpg", 22), "name holds a NUL"},
        {"screen\nshot.png", "name holds control characters"},
        {std::string(300, 'a'), "name too long"},
        {"missing.png", "No such file or directory"},
        {"link.png", "a link, not a picture"},
        {"folder.png", "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GalleryCopy copy = copyToGallery(writable(), gallery(), c.name);
        EXPECT_FALSE(copy.ok);
        EXPECT_EQ(copy.error, c.why);
    }
    EXPECT_TRUE(galleryFiles().empty());
}

TEST(GalleryName, NumberedNamesKeepTheExtension) {
    TempDir dir;
    for (const char* bytes : {"no extension", "another without"}) {
        writeText(dir.file("face"), bytes);
        ASSERT_TRUE(copyToGallery(dir.path(), dir.file("g"), "face").ok);
    }
    EXPECT_EQ(readText(dir.file("g/face (2)")), "another without");
}

} // namespace
} // namespace host
