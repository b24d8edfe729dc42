#include "engine/services/SettingsStore.h"

#include "ServicesTestUtil.h"
#include "engine/base/FileUtils.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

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
    const std::string awkward = "tab\there\nnew line \\ back\\slash \xc3\xa9 $a$b";
    {
        SettingsStore store(dir.path());
        store.setBoolForKey("isFirst", true);
        store.setBoolForKey("from_make_up", false);
        store.setIntegerForKey("screen_shot_number", 41);
        store.setIntegerForKey("negative", -2147483647 - 1);
        store.setStringForKey("cp_app_name", awkward);
        store.setStringForKey("key\twith\ttabs", "x");
        store.setStringForKey("empty", "");
        EXPECT_TRUE(store.flush());
    }
    SettingsStore again(dir.path());
    EXPECT_TRUE(again.getBoolForKey("isFirst"));
    EXPECT_TRUE(again.hasKey("from_make_up"));
    EXPECT_FALSE(again.getBoolForKey("from_make_up", true));
    EXPECT_EQ(again.getIntegerForKey("screen_shot_number"), 41);
    EXPECT_EQ(again.getIntegerForKey("negative"), -2147483647 - 1);
    EXPECT_EQ(again.getStringForKey("cp_app_name"), awkward);
    EXPECT_EQ(again.getStringForKey("key\twith\ttabs"), "x");
    EXPECT_TRUE(again.hasKey("empty"));
    EXPECT_EQ(again.entries().size(), 7u);
}

TEST(SettingsStore, ReadingWithAnotherTypeGivesTheZeroValue) {
    TempDir dir;
    LogCapture logs;
    SettingsStore store(dir.path());
    store.setIntegerForKey("n", 5);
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
    EXPECT_EQ(test::readText(dir.file("settings.txt")),
              "makeover-settings 1\n"
              "UUID\tstring\t0f1e2d3c-aaaa-bbbb-cccc-000000000001\n"
              "isFirst\tbool\ttrue\n"
              "end\t2\n");
}

struct DamageCase {
    const char* what;
    std::string contents;
};

TEST(SettingsStore, ADamagedFileIsSetAsideAndTheGameStartsAfresh) {
    const DamageCase cases[] = {
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"empty file", ""},
        {"cut before the end line", "makeover-settings 1\nisFirst\tbool\ttrue\n"},
        {"cut inside a line", "makeover-settings 1\nisFirst\tbool\ttr"},
        {"count does not match", "makeover-settings 1\nisFirst\tbool\ttrue\nend\t2\n"},
        {"bad bool", "makeover-settings 1\nisFirst\tbool\tyes\nend\t1\n"},
        {"int out of range", "makeover-settings 1\nn\tint\t99999999999\nend\t1\n"},
        {"bad escape", "makeover-settings 1\ns\tstring\ta\\qb\nend\t1\n"},
        {"unknown type", "makeover-settings 1\ns\tfloat\t1.5\nend\t1\n"},
        {"key twice", "makeover-settings 1\ns\tint\t1\ns\tint\t2\nend\t2\n"},
        {"other version", "makeover-settings 2\nend\t0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        test::writeText(dir.file("settings.txt"), c.contents);
        LogCapture logs;
        {
            SettingsStore store(dir.path());
            EXPECT_TRUE(store.entries().empty());
            EXPECT_FALSE(store.getBoolForKey("isFirst")); // a first launch
            store.setBoolForKey("isFirst", true);
            store.flush();
        }
        EXPECT_TRUE(logs.contains("is damaged"));
        EXPECT_TRUE(logs.contains("settings.txt.damaged-1"));
        EXPECT_EQ(test::readText(dir.file("settings.txt.damaged-1")), c.contents);
        EXPECT_TRUE(SettingsStore(dir.path()).getBoolForKey("isFirst"));
    }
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
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("settings.txt.damaged-1")));
    EXPECT_EQ(SettingsStore(dir.path()).getIntegerForKey("screen_shot_number"), 1);
}

TEST(SettingsStore, ASecondDamageDoesNotReplaceTheFirstSetAside) {
    TempDir dir;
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
    ASSERT_NE(folder, nullptr);
    SettingsStore store(folder);
    int n = store.getIntegerForKey("counter");
    const std::string filler(48 * 1024, 'x'); // make every write take a while
    for (;;) {
        ++n;
        store.setIntegerForKey("counter", n);
        store.setStringForKey("filler", filler + std::to_string(n));
        store.setStringForKey("last", "value " + std::to_string(n));
        if (!store.flush()) std::_Exit(3);
        if (::write(3, &n, sizeof n) != sizeof n) std::_Exit(4);
    }
}

TEST(SettingsStoreKill, KillsAtRandomInstantsNeverTearTheFileNorLoseAFlushedValue) {
    TempDir dir;
    std::mt19937 rng(20240611u);
    int lastAcked = 0;
    int rounds = 0;
    while (lastAcked < 1000) {
        ++rounds;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (fds[0] != 3) posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::string envDir = "MK_SETTINGS_KILL_DIR=" + dir.path();
        std::vector<char*> env;
        for (char** e = environ; *e; ++e)
            env.push_back(*e);
        env.push_back(envDir.data());
        env.push_back(nullptr);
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
        int acked = lastAcked;
        for (int i = 0; i < wanted; ++i) {
            int v = 0;
            if (::read(fds[0], &v, sizeof v) != sizeof v) break;
            acked = v;
        }
        ::usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
        ::kill(pid, SIGKILL);
        int v = 0;
        while (::read(fds[0], &v, sizeof v) == sizeof v)
            acked = v; // acks already in the pipe
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child ended by itself, status " << status;

        LogCapture logs;
        SettingsStore store(dir.path());
        ASSERT_FALSE(logs.contains("damaged")) << "torn file after round " << rounds;
        int stored = store.getIntegerForKey("counter");
        ASSERT_GE(stored, acked) << "a flushed value was lost in round " << rounds;
        ASSERT_LE(stored, acked + 1);
        ASSERT_EQ(store.getStringForKey("last"), "value " + std::to_string(stored));
        lastAcked = stored;
    }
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
    files::setDataFolder(second.path());
    EXPECT_EQ(SettingsStore::instance().getIntegerForKey("screen_shot_number"), 0);
    EXPECT_EQ(SettingsStore(first.path()).getIntegerForKey("screen_shot_number"), 3);
    files::setDataFolder(first.path());
    EXPECT_EQ(SettingsStore::instance().getIntegerForKey("screen_shot_number"), 3);
    files::setDataFolder(old);
}

} // namespace
} // namespace mk

namespace mk {
namespace {

TEST(SettingsStore, AnUnwritableFolderIsReportedOnceNotEveryFrame) {
    test::TempDir dir;
    const std::string gone = dir.file("gone");
    LogCapture logs;
    SettingsStore store(gone);
    store.setBoolForKey("isFirst", true);
    for (int i = 0; i < 5; ++i)
        store.endOfFrame();
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(store.isDirty()); // kept in memory for a later write
    std::filesystem::create_directory(gone);
    store.endOfFrame();
    EXPECT_TRUE(SettingsStore(gone).getBoolForKey("isFirst"));
}

} // namespace
} // namespace mk
