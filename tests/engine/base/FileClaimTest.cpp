/*
 * Checks how temporary file names are made and read back, and how a finished file gets its final
 * name without overwriting another. The first test feeds a table of names to the reader, using
 * real process ids for a finished and a running owner. The second works on real files in a scratch
 * directory, where each step relies on the files the previous one left.
 */
#include "engine/base/FileClaim.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace mk::files {
namespace {

// A file that can't be opened also reads as empty, so this can't tell missing from empty.
std::string text(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Which leftovers are ours and whose run is gone: only names our template
// makes, so nothing of a player's own folder is ever taken for one.
TEST(FileClaimTest, ALeftoverIsReadFromItsNameOnly) {
    // The child exits at once and is reaped, since an unreaped process would still hold its pid.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string gone = std::to_string(child);
    const std::string alive = std::to_string(static_cast<long>(::getppid()));
    struct Case {
        std::string name;
        bool ours;
        std::string target;
        bool ownerGone;
    };
    // The refused names include a three-character ending where six are expected, extra text after
    // the ending, and nothing before the mark.
    const Case cases[] = {
        {"screen_shot_9.png.writing-" + gone + "-aB3dE9", true, "screen_shot_9.png", true},
        {"screen_shot_9.png.writing-" + alive + "-aB3dE9", true, "screen_shot_9.png", false},
        {"screen_shot_9.png.writing-t8AIQB", true, "screen_shot_9.png", true}, // an older run's
        {".screen_shot_2.png.part-" + gone + "-0g5igl", true, ".screen_shot_2.png", true},
        {"screen_shot_9.png", false, "", false},
        {".holiday.part-two.jpg", false, "", false},
        {"notes.writing-12-abc", false, "", false},
        {"x.writing-12-abcdef-more", false, "", false},
        {".writing-" + gone + "-aB3dE9", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* mark = c.name.find(".part-") != std::string::npos ? ".part-" : ".writing-";
        const auto leftover = readTemporaryName(c.name, mark);
        // Must stop the test on a mismatch, because the lines below dereference the result.
        ASSERT_EQ(leftover.has_value(), c.ours);
        if (!c.ours) continue;
        EXPECT_EQ(leftover->target, c.target);
        EXPECT_EQ(leftover->ownerGone, c.ownerGone);
    }
    EXPECT_NE(temporaryName("a/b.png", ".writing-")
                  .find(".writing-" + std::to_string(::getpid()) + "-XXXXXX"),
              std::string::npos);
}

TEST(FileClaimTest, ANameIsTakenOnlyWhenFree) {
    const std::string dir =
        std::filesystem::temp_directory_path() / ("mk-claim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/new") << "the new picture";
    std::ofstream(dir + "/taken") << "an earlier picture";
    EXPECT_EQ(placeWithoutReplacing(dir + "/new", dir + "/taken"), Placed::NameTaken);
    EXPECT_EQ(text(dir + "/taken"), "an earlier picture");
    EXPECT_EQ(text(dir + "/new"), "the new picture") << "left for the caller";
    // Works only because the refused attempt above left the source in place.
    EXPECT_EQ(placeWithoutReplacing(dir + "/new", dir + "/free"), Placed::Done);
    EXPECT_EQ(text(dir + "/free"), "the new picture");
    EXPECT_FALSE(std::filesystem::exists(dir + "/new"));
    EXPECT_EQ(placeWithoutReplacing(dir + "/missing", dir + "/other"), Placed::Failed);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace mk::files
