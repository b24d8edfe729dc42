/*
 * Checks the settings store from the outside: values set through one store object are saved by
 * flush or endOfFrame, then read back through a second object opened on the same folder. Damaged,
 * foreign or special files are planted under the store's name to see what is salvaged, set aside
 * or left alone. Log captures check that trouble is reported, and that a lasting failure is
 * reported once and not on each frame. Two cases start this same test program again as a child
 * process, one to be killed in the middle of saving and one to run without read rights.
 */
#include "engine/services/SettingsStore.h"

#include "ServicesTestUtil.h"
#include "engine/base/FileUtils.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <random>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this; the cases that spawn a child copy it to build
// the child's environment.
extern char** environ;

namespace mk {
namespace {

using test::LogCapture;
using test::TempDir;

TEST(SettingsStore, MissingKeysReadAsZeroValues) {
    TempDir dir;
    SettingsStore store(dir.path());
    EXPECT_FALSE(store.getBoolForKey("isFirst"));
    EXPECT_EQ(store.getIntegerForKey("screen_shot_number"), 0);
    EXPECT_EQ(store.getStringForKey("cp_app_name"), "");
}

TEST(SettingsStore, ValuesSurviveARestartWithTheirTypes) {
    TempDir dir;
    // Tab, newline and backslash all have a meaning in the line format, so they survive only if
    // they are escaped on writing and restored on reading. The two bytes \xc3\xa9 are one UTF-8
    // character and must come back unchanged.
    const std::string awkward = "tab\there\nnew line \\ back\\slash \xc3\xa9 $a$b";
    {
        SettingsStore store(dir.path());
        store.setBoolForKey("isFirst", true);
        store.setBoolForKey("from_make_up", false);
        store.setIntegerForKey("screen_shot_number", 41);
        // The smallest 32-bit int. It is written as a subtraction because 2147483648 does not fit
        // an int, so negating that literal would not give an int.
        store.setIntegerForKey("negative", -2147483647 - 1);
        store.setStringForKey("cp_app_name", awkward);
        store.setStringForKey("key\twith\ttabs", "x");
        store.setStringForKey("empty", "");
        EXPECT_TRUE(store.flush());
    }
    SettingsStore again(dir.path());
    EXPECT_TRUE(again.getBoolForKey("isFirst"));
    EXPECT_TRUE(again.hasKey("from_make_up"));
    // With true as the fallback, a false can only come from the stored value.
    EXPECT_FALSE(again.getBoolForKey("from_make_up", true));
    EXPECT_EQ(again.getIntegerForKey("screen_shot_number"), 41);
    EXPECT_EQ(again.getIntegerForKey("negative"), -2147483647 - 1);
    EXPECT_EQ(again.getStringForKey("cp_app_name"), awkward);
    EXPECT_EQ(again.getStringForKey("key\twith\ttabs"), "x");
    // An empty string is a stored value and not the same as a missing key, though both read as "".
    EXPECT_TRUE(again.hasKey("empty"));
    EXPECT_EQ(again.entries().size(), 7u);
}

TEST(SettingsStore, ReadingWithAnotherTypeGivesTheZeroValue) {
    TempDir dir;
    LogCapture logs;
    SettingsStore store(dir.path());
    store.setIntegerForKey("n", 5);
    // A non-zero int is not turned into true: the stored type has to match the one asked for.
    EXPECT_FALSE(store.getBoolForKey("n"));
    EXPECT_EQ(store.getStringForKey("n"), "");
    EXPECT_EQ(store.getIntegerForKey("n"), 5);
    EXPECT_TRUE(logs.contains("\"n\" holds a int"));
    store.setStringForKey("n", "now text"); // a write replaces the type
    EXPECT_EQ(store.getIntegerForKey("n"), 0);
    EXPECT_EQ(store.getStringForKey("n"), "now text");
}

TEST(SettingsStore, WritesReachTheFileAtTheEndOfTheFrame) {
    TempDir dir;
    SettingsStore store(dir.path());
    store.setIntegerForKey("screen_shot_number", 2);
    // A second, short-lived store loads the file afresh, so it shows what is on disk and not what
    // the first one holds in memory.
    EXPECT_FALSE(SettingsStore(dir.path()).hasKey("screen_shot_number")); // not yet on disk
    store.endOfFrame();
    EXPECT_EQ(SettingsStore(dir.path()).getIntegerForKey("screen_shot_number"), 2);
    EXPECT_FALSE(store.isDirty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.txt.tmp")));
}

TEST(SettingsStore, DumpIsSortedAndEscaped) {
    TempDir dir;
    SettingsStore store(dir.path());
    store.setStringForKey("b", "a\\b\tc\nd");
    store.setBoolForKey("a", false);
    store.setIntegerForKey("c", -7);
    store.setBoolForKey("B", true);
    // Keys are ordered by byte value, which puts "B" (66) before "a" (97). The escapes keep each
    // entry on one line: a real tab in the value becomes a backslash and a t, so it cannot pass
    // for a field separator.
    EXPECT_EQ(store.dump(), "B\tbool\ttrue\n"
                            "a\tbool\tfalse\n"
                            "b\tstring\ta\\\\b\\tc\\nd\n"
                            "c\tint\t-7\n");
}

TEST(SettingsStore, TheFileIsPlainText) {
    TempDir dir;
    {
        SettingsStore store(dir.path());
        store.setBoolForKey("isFirst", true);
        store.setStringForKey("UUID", "0f1e2d3c-aaaa-bbbb-cccc-000000000001");
        store.flush();
    }
    // The end line carries the number of entries, here 2, which lets a reader notice a file that
    // lost lines. UUID comes first because the entries are sorted, not kept in the order they were
    // set.
    EXPECT_EQ(test::readText(dir.file("settings.txt")),
              "makeover-settings 1\n"
              "UUID\tstring\t0f1e2d3c-aaaa-bbbb-cccc-000000000001\n"
              "isFirst\tbool\ttrue\n"
              "end\t2\n");
}

// One row of the damage table: the bytes to plant as the settings file and the entries the store
// must still offer.
struct DamageCase {
    const char* what;
    std::string contents;
    SettingMap kept; // the lines that still parse
};

TEST(SettingsStore, ADamagedFileIsSetAsideAndEveryLineThatParsesIsKept) {
    const std::string head = "makeover-settings 1\n";
    // The garbage row passes its length, 10, because the text ends in two NUL bytes that a plain C
    // string would lose. In the row cut inside a line, the last entry reads 12 but has no newline,
    // so it may be the start of a longer number and is dropped. In the rows with a bad value the
    // end count matches the lines, which leaves that value as the only fault. 99999999999 is
    // beyond the int maximum of 2147483647.
    const DamageCase cases[] = {
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10), {}},
        {"empty file", "", {}},
        {"cut before the end line", head + "isFirst\tbool\ttrue\n", {{"isFirst", true}}},
        {"cut inside a line",
         head + "sound_status\tbool\tfalse\nscreen_shot_number\tint\t12",
         {{"sound_status", false}}},
        {"count does not match", head + "isFirst\tbool\ttrue\nend\t2\n", {{"isFirst", true}}},
        {"bad bool", head + "isFirst\tbool\tyes\nUUID\tstring\tu-1\nend\t2\n", {{"UUID", "u-1"}}},
        {"int out of range", head + "n\tint\t99999999999\nm\tint\t-3\nend\t2\n", {{"m", -3}}},
        {"bad escape", head + "s\tstring\ta\\qb\nend\t1\n", {}},
        {"unknown type",
         head + "s\tfloat\t1.5\nsound_status\tbool\tfalse\nend\t2\n",
         {{"sound_status", false}}},
        {"key twice, the first stands", head + "s\tint\t1\ns\tint\t2\nend\t2\n", {{"s", 1}}},
        {"a line after the end", head + "a\tint\t1\nend\t1\nb\tint\t2\n", {{"a", 1}, {"b", 2}}},
        {"other version",
         "makeover-settings 2\nisFirst\tbool\ttrue\nend\t1\n",
         {{"isFirst", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        test::writeText(dir.file("settings.txt"), c.contents);
        LogCapture logs;
        {
            SettingsStore store(dir.path());
            EXPECT_EQ(store.entries(), c.kept);
            // Saving must write a well-formed file with the salvaged entries plus this one, which
            // the reopening further down confirms.
            store.setIntegerForKey("closet_screen_number", 4);
            store.flush();
        }
        EXPECT_TRUE(logs.contains("is damaged"));
        EXPECT_TRUE(logs.contains("settings.txt.damaged-1"));
        EXPECT_EQ(test::readText(dir.file("settings.txt.damaged-1")), c.contents);
        // A new capture, so that the messages about the first, damaged load do not count against
        // the second.
        LogCapture again;
        SettingMap expected = c.kept;
        expected["closet_screen_number"] = 4;
        EXPECT_EQ(SettingsStore(dir.path()).entries(), expected);
        EXPECT_FALSE(again.contains("damaged")) << "the repaired file reads cleanly";
    }
}

TEST(SettingsStore, KeptValuesAreSavedEvenWhenTheGameWritesNothing) {
    TempDir dir;
    // The end line is missing, which makes the file damaged although its one entry parses. No
    // setter is called afterwards, so the load itself has to leave the store due for saving;
    // otherwise u-7 would remain only in the file set aside.
    test::writeText(dir.file("settings.txt"), "makeover-settings 1\nUUID\tstring\tu-7\n");
    {
        SettingsStore store(dir.path());
        store.endOfFrame();
    }
    EXPECT_EQ(SettingsStore(dir.path()).getStringForKey("UUID"), "u-7");
}

TEST(SettingsStore, AnUnreadableFileIsSetAsideToo) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("settings.txt")); // not a file at all
    LogCapture logs;
    SettingsStore store(dir.path());
    EXPECT_TRUE(store.entries().empty());
    store.setIntegerForKey("screen_shot_number", 1);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(logs.contains("not a regular file"));
    // The folder is moved as a whole and is still a folder, which frees the name for the regular
    // file that flush wrote.
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("settings.txt.damaged-1")));
    EXPECT_EQ(SettingsStore(dir.path()).getIntegerForKey("screen_shot_number"), 1);
}

TEST(SettingsStore, ASecondDamageDoesNotReplaceTheFirstSetAside) {
    TempDir dir;
    // Neither this text nor the next starts with the header line, so opening a store is enough to
    // have each set aside; nothing needs to be saved.
    test::writeText(dir.file("settings.txt"), "first");
    { SettingsStore store(dir.path()); }
    test::writeText(dir.file("settings.txt"), "second");
    { SettingsStore store(dir.path()); }
    EXPECT_EQ(test::readText(dir.file("settings.txt.damaged-1")), "first");
    EXPECT_EQ(test::readText(dir.file("settings.txt.damaged-2")), "second");
}

// Child side of the kill test: counts up from the stored value, flushing after
// every step and acknowledging each flushed value on fd 3.
TEST(SettingsStoreKill, DISABLED_ChildFlushLoop) {
    const char* folder = std::getenv("MK_SETTINGS_KILL_DIR");
    // If the disabled tests are run by hand without the variable, the test stops here and does not
    // enter its endless loop.
    ASSERT_NE(folder, nullptr);
    SettingsStore store(folder);
    // Each child goes on from the value the killed one before it left behind, so the rounds add
    // up.
    int n = store.getIntegerForKey("counter");
    const std::string filler(48 * 1024, 'x'); // make every write take a while
    for (;;) {
        ++n;
        store.setIntegerForKey("counter", n);
        store.setStringForKey("filler", filler + std::to_string(n));
        // Carries the same number as the counter, which lets the parent notice a file that mixes
        // two saves.
        store.setStringForKey("last", "value " + std::to_string(n));
        if (!store.flush()) std::_Exit(3);
        // The number is sent only after its flush has returned, so what the parent reads must
        // already be in the file. An int is far below the size up to which pipe writes are atomic,
        // so it never arrives in part.
        if (::write(3, &n, sizeof n) != sizeof n) std::_Exit(4);
    }
}

TEST(SettingsStoreKill, KillsAtRandomInstantsNeverTearTheFileNorLoseAFlushedValue) {
    TempDir dir;
    // The fixed seed repeats the drawn counts and delays on each run; the exact instant of a kill
    // still varies with scheduling.
    std::mt19937 rng(20240611u);
    int lastAcked = 0;
    int rounds = 0;
    while (lastAcked < 1000) {
        ++rounds;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // If the read end already is descriptor 3, the dup2 that follows replaces it in the child
        // and so closes it there.
        if (fds[0] != 3) posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string envDir = "MK_SETTINGS_KILL_DIR=" + dir.path();
        std::vector<char*> env;
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
        // The array holds bare pointers into envDir and the parent's environment, so envDir must
        // stay alive and unchanged until the spawn. The null entry added next marks the end of the
        // array.
        env.push_back(envDir.data());
        env.push_back(nullptr);
        // The child is this very program, found through Linux's /proc, with a filter that selects
        // only the flush loop.
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=SettingsStoreKill.DISABLED_ChildFlushLoop";
        std::string disabled = "--gtest_also_run_disabled_tests";
        char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, env.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);

        // Let the child get a random number of flushes done, then kill it at a
        // random instant inside its next ones.
        int wanted = std::uniform_int_distribution<int>(1, 40)(rng);
        // Starts from the value found stored in the round before, so even a child that is killed
        // before its first acknowledgement may not set the counter back.
        int acked = lastAcked;
        for (int i = 0; i < wanted; ++i) {
            int v = 0;
            // The parent has closed its own copy of the write end, so a child that ends early
            // gives end of file here and not an endless wait.
            if (::read(fds[0], &v, sizeof v) != sizeof v) break;
            acked = v;
        }
        ::usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
        ::kill(pid, SIGKILL);
        int v = 0;
        // Reads on until end of file, which comes because the dead child held the last write end.
        // Skipping this would leave acked too low and let a lost value pass unnoticed.
        while (::read(fds[0], &v, sizeof v) == sizeof v)
            acked = v; // acks already in the pipe
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // An exit status of 3 or 4 would mean that the child's flush or its acknowledgement
        // failed, so anything but death by our signal fails the round.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended by itself, status " << status;

        LogCapture logs;
        SettingsStore store(dir.path());
        ASSERT_FALSE(logs.contains("damaged")) << "torn file after round " << rounds;
        int stored = store.getIntegerForKey("counter");
        // The file may be one step ahead of the pipe but not behind it. If 17 was acknowledged and
        // the kill fell between flushing 18 and reporting it, the file holds 18. Finding 16 would
        // mean a lost save, and 19 cannot occur because the child starts on it only after
        // reporting 18.
        ASSERT_GE(stored, acked) << "a flushed value was lost in round " << rounds;
        ASSERT_LE(stored, acked + 1);
        ASSERT_EQ(store.getStringForKey("last"), "value " + std::to_string(stored));
        // Takes the stored value and not the acknowledged one, because that is where the next
        // child starts counting.
        lastAcked = stored;
    }
    // Guards the test itself: reaching 1000 in a few long, undisturbed runs would say little about
    // kills.
    EXPECT_GT(rounds, 10);
}

} // namespace
} // namespace mk

namespace mk {
namespace {

TEST(SettingsStoreInstance, FollowsTheDataFolder) {
    const std::string old = files::dataFolder();
    test::TempDir first, second;
    files::setDataFolder(first.path());
    SettingsStore::instance().setIntegerForKey("screen_shot_number", 3);
    // Neither flush nor endOfFrame has been called, yet the 3 is expected on disk in the first
    // folder below, so changing the folder has to save what is pending.
    files::setDataFolder(second.path());
    EXPECT_EQ(SettingsStore::instance().getIntegerForKey("screen_shot_number"), 0);
    EXPECT_EQ(SettingsStore(first.path()).getIntegerForKey("screen_shot_number"), 3);
    files::setDataFolder(first.path());
    EXPECT_EQ(SettingsStore::instance().getIntegerForKey("screen_shot_number"), 3);
    // The data folder is shared by the whole process, and both temporary folders vanish when this
    // test ends.
    files::setDataFolder(old);
}

} // namespace
} // namespace mk

namespace mk {
namespace {

TEST(SettingsStore, AnUnwritableFolderIsReportedOnceNotEveryFrame) {
    test::TempDir dir;
    // The folder is only named here and not created, so saves have nowhere to go until it is made
    // further down.
    const std::string gone = dir.file("gone");
    LogCapture logs;
    SettingsStore store(gone);
    store.setBoolForKey("isFirst", true);
    for (int i = 0; i < 5; ++i)
        store.endOfFrame();
    EXPECT_FALSE(store.flush());
    // Five frames and one explicit flush fail, but the log holds a single line. Opening the store
    // on a missing folder adds none either.
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(store.isDirty()); // kept in memory for a later write
    // Once the folder exists, the next frame saves the value without its being set again.
    std::filesystem::create_directory(gone);
    store.endOfFrame();
    EXPECT_TRUE(SettingsStore(gone).getBoolForKey("isFirst"));
}

} // namespace
} // namespace mk

namespace mk {
namespace {

using test::LogCapture;
using test::TempDir;

// Lists entries of any kind, including links, FIFOs and folders. Directory order is unspecified,
// so the names are sorted to make two listings comparable.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What sits at the store's own name at start-up: none of it is opened as the
// store, waited on or written through, and the game starts with a fresh file.
TEST(SettingsStoreFiles, ASpecialFileAtTheStoreNameIsSetAsideUntouched) {
    struct Case {
        const char* what;
        // An ASSERT inside one of these functions leaves only that function, not the test, and
        // compiles only because the function returns void.
        std::function<void(const TempDir&)> make;
    };
    const Case cases[] = {
        {"a link to a foreign file",
         [](const TempDir& d) {
             std::filesystem::create_symlink(d.file("foreign.txt"), d.file("settings.txt"));
         }},
        {"a FIFO",
         [](const TempDir& d) { ASSERT_EQ(::mkfifo(d.file("settings.txt").c_str(), 0644), 0); }},
        {"a folder",
         [](const TempDir& d) { std::filesystem::create_directory(d.file("settings.txt")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // This is a valid store with no entries. A store that followed the link would load it
        // without complaint, so only the log line and the unchanged text show that the link was
        // not used.
        const std::string foreign = "makeover-settings 1\nend\t0\n";
        test::writeText(dir.file("foreign.txt"), foreign);
        c.make(dir);
        LogCapture logs;
        {
            // A plain blocking open of the FIFO would wait for a writer that never comes, so a
            // mistake in that case shows up as a hang.
            SettingsStore store(dir.path());
            EXPECT_TRUE(store.entries().empty());
            store.setBoolForKey("isFirst", true);
            EXPECT_TRUE(store.flush());
        }
        EXPECT_TRUE(logs.contains("set aside as"));
        EXPECT_EQ(test::readText(dir.file("foreign.txt")), foreign);
        // symlink_status does not follow links, so a link that points to a regular file would not
        // pass here.
        EXPECT_TRUE(std::filesystem::is_regular_file(
            std::filesystem::symlink_status(dir.file("settings.txt"))));
        EXPECT_TRUE(SettingsStore(dir.path()).getBoolForKey("isFirst"));
    }
}

// Whatever waits at the old fixed temporary name, or at any name beside the
// store, a save writes its own fresh file and leaves no temporary behind.
// A write killed half-way leaves its temporary: the next start removes those
// of processes that are gone, and leaves a live writer's and anything else.
TEST(SettingsStoreFiles, TemporariesOfWritesThatNeverFinishedAreRemovedAtStart) {
    TempDir dir;
    // The child exits at once and is reaped below, which yields the id of a process that is no
    // longer running.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    // _exit skips the exit handlers and the output buffers copied from the parent, which would
    // otherwise run or print a second time.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string stale = "settings.txt.tmp-" + std::to_string(gone) + "-1f2e3d";
    // The process that started the tests plays the live writer: its id differs from this process's
    // own, so the file has to be spared because that other process exists.
    const std::string live = "settings.txt.tmp-" + std::to_string(::getppid()) + "-abc";
    test::writeText(dir.file(stale), "half a sett");
    test::writeText(dir.file(live), "being written");
    // Where the process id belongs there is no number, so the file cannot be tied to a dead writer
    // and stays.
    test::writeText(dir.file("settings.txt.tmp-notapid-1"), "someone's");
    LogCapture logs;
    SettingsStore store(dir.path());
    const auto left = filesIn(dir.path());
    EXPECT_EQ(std::count(left.begin(), left.end(), stale), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), live), 1);
    EXPECT_EQ(std::count(left.begin(), left.end(), "settings.txt.tmp-notapid-1"), 1);
    EXPECT_TRUE(logs.contains("removed " + stale));
}

TEST(SettingsStoreFiles, SavesNeverOpenWhatLiesAtATemporaryName) {
    TempDir dir;
    const std::string foreign = "not the game's\n";
    test::writeText(dir.file("foreign.txt"), foreign);
    // Writing to this fixed name would go through the link and change the foreign file. The FIFO
    // and the folder made next also bear names that begin like a temporary.
    std::filesystem::create_symlink(dir.file("foreign.txt"), dir.file("settings.txt.tmp"));
    ASSERT_EQ(::mkfifo(dir.file("settings.txt.tmp-fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(dir.file("settings.txt.tmp-dir"));
    const auto before = filesIn(dir.path());
    LogCapture logs;
    SettingsStore store(dir.path());
    for (int i = 0; i < 50; ++i) {
        store.setIntegerForKey("screen_shot_number", i);
        // Odd steps save through flush, which returns its success. Even steps save through
        // endOfFrame, whose result is read from isDirty, hence the comma expression. Each step
        // sets a new number, so there is something to write each time.
        ASSERT_TRUE(i % 2 ? store.flush() : (store.endOfFrame(), !store.isDirty()));
    }
    EXPECT_EQ(test::readText(dir.file("foreign.txt")), foreign);
    auto after = filesIn(dir.path());
    // The store's own file did not exist when the first listing was taken, so it is removed before
    // the two are compared.
    after.erase(std::find(after.begin(), after.end(), "settings.txt"));
    EXPECT_EQ(after, before) << "no temporary file is left";
    EXPECT_EQ(SettingsStore(dir.path()).getIntegerForKey("screen_shot_number"), 49);
    EXPECT_TRUE(logs.lines().empty());
}

TEST(SettingsStoreFiles, ABlockedSaveIsReportedOnceAndKeptForLater) {
    TempDir dir;
    LogCapture logs;
    SettingsStore store(dir.path());
    store.setBoolForKey("isFirst", true);
    store.flush();
    // Something takes the store's name away: a folder cannot be replaced.
    std::filesystem::remove(dir.file("settings.txt"));
    // The temporary file can still be written, but renaming a file onto a folder fails, so it is
    // the last step of the save that is blocked.
    std::filesystem::create_directory(dir.file("settings.txt"));
    store.setIntegerForKey("screen_shot_number", 3);
    for (int i = 0; i < 20; ++i)
        store.endOfFrame();
    EXPECT_FALSE(store.flush());
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("cannot replace"));
    EXPECT_TRUE(store.isDirty());
    // The failed saves cleaned up their temporaries. The folder also kept its name: an obstacle is
    // set aside when a store is opened, not during a save.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"settings.txt"});
    std::filesystem::remove(dir.file("settings.txt"));
    store.endOfFrame();
    EXPECT_EQ(SettingsStore(dir.path()).getIntegerForKey("screen_shot_number"), 3);
}

TEST(SettingsStoreFiles, AnEarlierSetAsideFileIsNeverReplaced) {
    TempDir dir;
    // Takes the numbers 1 to 999, so the next free one is 1000. The search must neither stop at
    // three digits nor fall back on a name in use.
    for (int n = 1; n <= 999; ++n)
        test::writeText(dir.file("settings.txt.damaged-" + std::to_string(n)), std::to_string(n));
    test::writeText(dir.file("settings.txt"), "damaged once more");
    LogCapture logs;
    { SettingsStore store(dir.path()); }
    EXPECT_TRUE(logs.contains("set aside as"));
    EXPECT_EQ(test::readText(dir.file("settings.txt.damaged-999")), "999");
    EXPECT_EQ(test::readText(dir.file("settings.txt.damaged-1000")), "damaged once more");
}

TEST(SettingsStoreFiles, AWriteThatWouldOutgrowTheReadersLimitIsRefused) {
    TempDir dir;
    LogCapture logs;
    const std::size_t cap = settings_format::kMaxFileBytes;
    {
        SettingsStore store(dir.path());
        store.setStringForKey("UUID", "u-1");
        // The value alone fills the limit, so its key, type and line end push the file over it.
        store.setStringForKey("cp_app_name", std::string(cap, 'a'));
        // Backslashes take two bytes each in the file.
        store.setStringForKey("cp_app_url", std::string(cap / 2 + 10, '\\'));
        EXPECT_FALSE(store.hasKey("cp_app_name"));
        // In memory this value is little more than half the limit; only its escaped form is too
        // long. With a limit of 1000, 510 backslashes would take 1020 bytes, so the check has to
        // count bytes as written.
        EXPECT_FALSE(store.hasKey("cp_app_url"));
        EXPECT_EQ(logs.lines().size(), 2u);
        EXPECT_TRUE(logs.contains("\"cp_app_name\" not stored"));
        // The largest value that still fits is stored and read back.
        const std::size_t room = cap - settings_format::fileBytes(store.entries()) -
                                 settings_format::entryBytes("cp_app_promo", std::string()) - 1;
        // A p needs no escape, so room counts characters and file bytes alike: the limit less the
        // present file, less an entry with an empty value, less one.
        store.setStringForKey("cp_app_promo", std::string(room, 'p'));
        EXPECT_TRUE(store.hasKey("cp_app_promo"));
        EXPECT_TRUE(store.flush());
        EXPECT_LE(std::filesystem::file_size(dir.file("settings.txt")), cap);
        // Growing an existing value past the limit keeps the old one.
        store.setStringForKey("UUID", "u-12345");
        // The new text needs four bytes more than u-1, which the nearly full file no longer has. A
        // refused write leaves the earlier value in place and does not erase the key.
        EXPECT_EQ(store.getStringForKey("UUID"), "u-1");
    }
    LogCapture reading;
    SettingsStore again(dir.path());
    EXPECT_FALSE(reading.contains("damaged"));
    EXPECT_EQ(again.getStringForKey("UUID"), "u-1");
    // Works out the same room again from the one entry that was stored before, which shows that
    // the long value came back uncut.
    EXPECT_EQ(again.getStringForKey("cp_app_promo").size(),
              settings_format::kMaxFileBytes - settings_format::fileBytes({{"UUID", "u-1"}}) -
                  settings_format::entryBytes("cp_app_promo", std::string()) - 1);
}

// A full disk: each write fails part-way. The file-size limit of the process
// makes write() fail the same way (EFBIG instead of ENOSPC).
TEST(SettingsStoreFiles, AFullDiskIsReportedOnceNotEveryFrame) {
    TempDir dir;
    SettingsStore store(dir.path());
    store.setBoolForKey("isFirst", true);
    ASSERT_TRUE(store.flush());
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process when a write passes the limit. Ignoring it turns
    // that into an ordinary write error the store can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // without special rights. 4096 bytes is far less than the 64 KiB value set below.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture logs;
    store.setStringForKey("cp_app_promo", std::string(64 * 1024, 'x'));
    for (int i = 0; i < 30; ++i)
        store.endOfFrame();
    EXPECT_FALSE(store.flush());
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Limit and handler apply to the whole process, so both are put back before the later save and
    // before other tests run.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("cannot write"));
    // The half-written temporary is gone, and the store's file still has its earlier contents, as
    // the next check shows.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"settings.txt"});
    EXPECT_TRUE(SettingsStore(dir.path()).getBoolForKey("isFirst")) << "the old file stands";
    // The value stayed pending through the failures, so the first frame with room saves it without
    // another set.
    store.endOfFrame();
    EXPECT_EQ(SettingsStore(dir.path()).getStringForKey("cp_app_promo").size(), 64u * 1024);
}

// Child side: runs as a user who may not read the file (root gives up its
// rights first), tries to save and reports what it saw through its status.
TEST(SettingsStoreFiles, DISABLED_ChildWithoutReadRights) {
    const char* folder = std::getenv("MK_SETTINGS_UNREADABLE_DIR");
    ASSERT_NE(folder, nullptr);
    // Root can read a file whatever its mode, so without this step the file would open and the
    // test would prove nothing.
    if (::geteuid() == 0) {
        ASSERT_EQ(::setuid(65534), 0);
    }
    LogCapture logs;
    SettingsStore store(folder);
    ASSERT_TRUE(store.entries().empty());
    store.setBoolForKey("isFirst", true);
    for (int i = 0; i < 5; ++i)
        store.endOfFrame();
    // The store does not know what the unread file holds, so it refuses to save over it, although
    // the new value is pending.
    ASSERT_FALSE(store.flush());
    ASSERT_EQ(logs.lines().size(), 2u); // the read, and the first blocked save
    ASSERT_TRUE(logs.contains("cannot read"));
    ASSERT_FALSE(logs.contains("damaged"));
}

TEST(SettingsStoreFiles, AFileThatCannotBeReadIsNotDamageAndIsNeverReplaced) {
    TempDir dir;
    const std::string contents = "makeover-settings 1\nsound_status\tbool\tfalse\nend\t1\n";
    // Mode 0 closes the file while 0777 opens the folder, so the child would be able to rename or
    // replace the file. That it survives is then due to the store and not to the folder's
    // permissions.
    test::writeText(dir.file("settings.txt"), contents);
    ::chmod(dir.file("settings.txt").c_str(), 0);
    ::chmod(dir.path().c_str(), 0777);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=SettingsStoreFiles.DISABLED_ChildWithoutReadRights";
    std::string disabled = "--gtest_also_run_disabled_tests";
    std::string envDir = "MK_SETTINGS_UNREADABLE_DIR=" + dir.path();
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    env.push_back(envDir.data());
    env.push_back(nullptr);
    char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is silenced; what the child writes to standard error still reaches the
    // test log.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, env.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    ::chmod(dir.file("settings.txt").c_str(), 0644);
    EXPECT_EQ(test::readText(dir.file("settings.txt")), contents);
    // No numbered copy has appeared either: a file that cannot be read stays under its own name,
    // unlike a damaged one.
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"settings.txt"});
}

} // namespace
} // namespace mk
