// Runs the `makeover` program itself, as a player, a script or CI would.
#include "host/common/Options.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program. It has to stay outside the namespaces, or it would
// name a different variable.
extern char** environ;

namespace host {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kProgram = MK_BINARY_DIR "/host/makeover";

// A file that does not exist reads as an empty string, so callers can poll for one that the
// program has yet to write. Binary mode and the iterators keep every byte, NULs included.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Folder : public mk::test::TempFolder {
public:
    Folder() : TempFolder("mk-run") {}
};

// One run of the program with its output in files of a fresh folder.
class ProgramRun {
public:
    // Starts the program at once and returns without waiting for it. The environment is this
    // process's own, with the entries of `env` put in place of those with the same name; a
    // variable can be replaced or emptied this way, but not removed.
    ProgramRun(std::vector<std::string> args, std::vector<std::string> env = {}) {
        std::vector<std::string> argv{kProgram};
        argv.insert(argv.end(), args.begin(), args.end());
        // The pointers are taken only once argv is complete, because a vector that grows moves its
        // strings and would leave earlier pointers dangling. The same holds for envStrings below.
        std::vector<char*> a;
        for (auto& s : argv)
            a.push_back(s.data());
        a.push_back(nullptr);
        std::vector<std::string> envStrings;
        // The given variables replace the ones of the same name.
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            // The name keeps its '=', so a given "HOME=/x" replaces "HOME=..." but leaves a
            // variable such as "HOMEPAGE=..." alone.
            std::string name = entry.substr(0, entry.find('=') + 1);
            bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& v) {
                return v.rfind(name, 0) == 0;
            });
            if (!replaced) envStrings.push_back(entry);
        }
        envStrings.insert(envStrings.end(), env.begin(), env.end());
        std::vector<char*> e;
        for (auto& s : envStrings)
            e.push_back(s.data());
        e.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child opens these files itself as descriptors 1 and 2. Separate files let a test
        // demand an empty stdout while it reads the message on stderr.
        posix_spawn_file_actions_addopen(&actions, 1, out.file("stdout").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, out.file("stderr").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // posix_spawn returns an error number instead of setting errno, and the pid is not to be
        // relied on after a failure; -1 is what started() reports as not running.
        if (posix_spawn(&m_pid, kProgram.c_str(), &actions, nullptr, a.data(), e.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // Covers tests that leave early through a failed ASSERT or a skip. The child is killed and
    // reaped here, before the members are destroyed, so it no longer runs when its output folder
    // goes. After a completed wait() the pid is no longer ours and must not be signalled.
    ~ProgramRun() {
        if (m_pid > 0 && !m_done) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &m_status, 0);
        }
    }
    bool started() const { return m_pid > 0; }
    // Call it only after started() is true and before wait() has reaped the child: kill() with pid
    // -1 addresses every process the caller may signal, and a reaped pid can be reused.
    void signal(int sig) { ::kill(m_pid, sig); }
    // The exit status, or -1 if the run has not ended within `limit`.
    int wait(std::chrono::milliseconds limit = 60s) {
        // Polls with WNOHANG, which returns 0 while the child runs. The child is checked before
        // the clock, so even a limit of 0ms looks once. After a -1 the call can be repeated, and
        // once the child is reaped m_done makes later calls return the same status.
        auto end = std::chrono::steady_clock::now() + limit;
        while (!m_done) {
            pid_t r = ::waitpid(m_pid, &m_status, WNOHANG);
            if (r == m_pid) {
                m_done = true;
                break;
            }
            if (std::chrono::steady_clock::now() > end) return -1;
            std::this_thread::sleep_for(10ms);
        }
        // Death by a signal follows the shell's convention: an unhandled SIGTERM (15) gives 143,
        // so it can't be mistaken for an orderly exit with 0.
        return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : 128 + WTERMSIG(m_status);
    }
    std::string stdoutText() const { return readAll(out.file("stdout")); }
    std::string stderrText() const { return readAll(out.file("stderr")); }

private:
    Folder out;
    pid_t m_pid = -1;
    int m_status = 0;
    bool m_done = false;
};

// The condition is tested before the clock, so it is tried at least once whatever the limit.
bool waitFor(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// The temporary stream closes at the end of the statement, so the text is in the file before a
// program is started to read it.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

struct StopCase {
    const char* what;
    int signal;
    bool window;
};

// SIGINT (Ctrl-C) and SIGTERM (timeout, CI) end both hosts like `quit`:
// the frame ends, the settings are flushed and printed, and the status is 0.
TEST(Program, StopSignalsEndTheRunInOrderWithStatusZero) {
    const StopCase cases[] = {
        {"headless, SIGTERM", SIGTERM, false},
        {"headless, SIGINT", SIGINT, false},
        {"window, SIGTERM", SIGTERM, true},
        {"window, SIGINT", SIGINT, true},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.what);
        Folder data;
        // Far longer than any limit in this test, so only the signal can end the headless run in
        // time.
        writeFile(data.file("script.txt"), "wait 100000\n");
        std::vector<std::string> args{"--data-dir", data.path(), "--assets", MK_TEST_ASSET_DIR,
                                      "--dump-settings"};
        std::vector<std::string> env;
        if (c.window) {
            // The window host on SDL's off-screen video driver; no display needed.
            // Under the sanitizers, the GL driver that SDL's off-screen video loads
            // keeps a few hundred bytes to the end; that is its own, not the game's.
            env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                   "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0"};
        } else {
            args.insert(args.begin(), "--headless");
            args.insert(args.end(), {"--script", data.file("script.txt")});
        }
        ProgramRun run(args, env);
        ASSERT_TRUE(run.started());
        // Running once the start-up has saved the settings.
        bool running = waitFor(
            [&] { return readAll(data.file("settings.txt")).find("isFirst") != std::string::npos; },
            30s);
        // waitFor() does not watch the child, so a window host that gave up early is noticed only
        // after the 30 seconds. Only exit status 1 together with this message counts as having no
        // window; any other failure reaches the ASSERT below. The skip leaves the whole test, but
        // the headless cases come first in the table and have run by then.
        if (!running && c.window && run.wait(0ms) == 1 &&
            run.stderrText().find("cannot open a window") != std::string::npos) {
            GTEST_SKIP() << "no window can be opened here: " << run.stderrText();
        }
        ASSERT_TRUE(running) << run.stderrText();
        std::this_thread::sleep_for(300ms); // well inside the frame loop
        run.signal(c.signal);
        // A run that ignores the signal gives -1 after 10 seconds, and one killed by it gives 143
        // or 130, so 0 needs a handled stop.
        EXPECT_EQ(run.wait(10s), 0) << run.stderrText();
        EXPECT_NE(run.stdoutText().find("isFirst\tbool\ttrue\n"), std::string::npos)
            << "the settings were printed at the orderly end";
        EXPECT_NE(readAll(data.file("settings.txt")).find("isFirst\tbool\ttrue\n"),
                  std::string::npos);
    }
}

// In the table below, status 2 goes with a command line that is wrong in itself, such as an
// unknown option, and status 1 with a well-formed one whose script or assets folder can't be used.
struct RefusalCase {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* message;
};

TEST(Program, BadArgumentsAreRefusedWithOneClearLine) {
    Folder data;
    fs::create_directory(data.file("a folder"));
    const RefusalCase cases[] = {
        {"a folder as the script",
         {"--headless", "--data-dir", data.path(), "--script", data.file("a folder")},
         1,
         "cannot read the script"},
        {"an empty data folder",
         {"--headless", "--data-dir", ""},
         2,
         "--data-dir needs a non-empty path"},
        {"a script too long to count",
         {"--headless", "--data-dir", data.path(), "--script", data.file("long.txt")},
         1,
         "script line 2: malformed"},
        {"no assets folder",
         {"--headless", "--data-dir", data.path(), "--assets", data.file("no assets")},
         1,
         "no assets folder at"},
        {"a scene the game does not have",
         {"--headless", "--data-dir", data.path(), "--scene", "closet"},
         2,
         "makeover: unknown scene 'closet' (known: http; see makeover --help)"},
        {"an unknown option",
         {"--headless", "--fly"},
         2,
         "makeover: unknown option '--fly' (see makeover --help)"},
        {"a bad value", {"--headless", "--size", "big"}, 2, "(see makeover --help)"},
    };
    writeFile(data.file("long.txt"), "wait 1\nwait 1e30\n");
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        // That case brings its own --assets. The others get the real folder, so that they can't
        // fail over assets before reaching the error they are about. The std::string makes this a
        // comparison of text, not of pointers.
        if (std::string(c.what) != "no assets folder")
            args.insert(args.end(), {"--assets", MK_TEST_ASSET_DIR});
        ProgramRun run(args);
        ASSERT_TRUE(run.started());
        EXPECT_EQ(run.wait(), c.status);
        std::string err = run.stderrText();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
        EXPECT_EQ(run.stdoutText(), "");
    }
}

TEST(Program, VersionNamesTheGameAndItsRelease) {
    ProgramRun run({"--version"});
    ASSERT_EQ(run.wait(), 0) << run.stderrText();
    const std::string out = run.stdoutText();
    // rfind with position 0 can match only at the start, so this tests a prefix and leaves room
    // for the commit after the version.
    EXPECT_EQ(out.rfind("makeover-salon " MK_PROJECT_VERSION, 0), 0u) << out;
    // Built from a checkout, the commit follows: " (commit 0123abcdef)".
    const bool checkout = fs::exists(MK_SOURCE_DIR "/.git");
    // Checked both ways: a checkout must show the commit, and a tree without .git must not.
    EXPECT_EQ(out.find(" (commit ") != std::string::npos, checkout) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}

// The options of the README's synopsis, "makeover [--headless] ..." up to the
// first blank line.
std::vector<std::string> readmeOptions() {
    const std::string readme = readAll(MK_SOURCE_DIR "/README.md");
    const auto start = readme.find("    makeover [");
    const std::string block = readme.substr(start, readme.find("\n\n", start) - start);
    std::vector<std::string> names;
    // A name runs over lower-case letters and hyphens: in "[--headless]" it stops at the bracket
    // and yields "--headless", and the search resumes there. If the name ends the block, `end` is
    // npos, substr takes the rest and the next find ends the loop.
    for (std::size_t i = block.find("--"); i != std::string::npos; i = block.find("--", i)) {
        std::size_t end = block.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", i + 2);
        names.push_back(block.substr(i, end - i));
        i = end;
    }
    return names;
}

TEST(Program, HelpListsEveryOptionTheReadmeShowsAndEachIsAccepted) {
    ProgramRun run({"--help"});
    ASSERT_EQ(run.wait(), 0) << run.stderrText();
    const std::string help = run.stdoutText();
    const std::vector<std::string> readme = readmeOptions();
    // Without this, a synopsis that yields no names would let the loop below pass without checking
    // anything.
    ASSERT_GT(readme.size(), 10u) << "the README's synopsis was found";
    for (const std::string& name : readme)
        EXPECT_NE(help.find("\n  " + name + " "), std::string::npos)
            << name << " has its own line in --help";
    // Every option --help describes is one the program takes (given a value).
    std::size_t described = 0;
    // A match starts at the newline, so i + 3 skips it and the two blanks to land on the first
    // hyphen. Options mentioned in the middle of a description are not matched.
    for (std::size_t i = help.find("\n  --"); i != std::string::npos;
         i = help.find("\n  --", i + 1)) {
        const std::size_t end = help.find_first_of(" \n", i + 3);
        const std::string name = help.substr(i + 3, end - i - 3);
        // Parsed in this process, without a run. The "1" serves options that need a value; one
        // that rejects it still passes, since only the "unknown option" error counts.
        const char* argv[] = {"makeover", name.c_str(), "1"};
        std::string error;
        parseOptions(3, argv, error);
        EXPECT_EQ(error.find("unknown option '" + name + "'"), std::string::npos) << error;
        EXPECT_NE(std::find(readme.begin(), readme.end(), name), readme.end())
            << name << " is in the README's synopsis";
        ++described;
    }
    EXPECT_GE(described, readme.size());
}

TEST(Program, DumpSettingsPrintsAValueHoldingANulWhole) {
    Folder data;
    const std::string value("before\0after\ttab", 16);
    // The NUL is added as a string of its own, because a literal converted to std::string ends at
    // its first NUL. The tab inside the value is written as a backslash and a t, since real tabs
    // separate the fields.
    writeFile(data.file("settings.txt"),
              std::string("makeover-settings 1\nisFirst\tbool\ttrue\nnote\tstring\tbefore") +
                  std::string(1, '\0') + "after\\ttab\nend\t2\n");
    ProgramRun run({"--headless", "--frames", "2", "--data-dir", data.path(), "--assets",
                    MK_TEST_ASSET_DIR, "--dump-settings"});
    ASSERT_EQ(run.wait(), 0) << run.stderrText();
    EXPECT_NE(
        run.stdoutText().find("note\tstring\tbefore" + std::string(1, '\0') + "after\\ttab\n"),
        std::string::npos);
}

// Opens the closet from the menu and presses its save button twice.
const char* const kClosetSaves = "wait 1.5\n"
                                 "drag 600 560 200 560 0.25\nwait 1\n"
                                 "drag 600 560 200 560 0.25\nwait 1\n"
                                 "tap 338 559\nwait 2\n"
                                 "tap 77 681\nwait 0.5\n"
                                 "tap 77 681\nwait 0.5\n";

// Counts overlapping matches too, as each search resumes one character after the last hit: "aa" is
// found twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A relative --data-dir is made absolute once at start: what the game builds
// from it (the gallery's copies here, the promotion's picture) lands in that
// folder, not under the assets folder or wherever a path happens to resolve.
TEST(Program, ARelativeDataFolderIsMadeAbsoluteAtStart) {
    Folder data;
    writeFile(data.file("saves.txt"), kClosetSaves);
    // Relative to this process's working directory, which the spawned program inherits, so both
    // resolve it to the same place.
    const std::string relative = fs::relative(data.file("rel"), fs::current_path()).string();
    ASSERT_FALSE(fs::path(relative).is_absolute());
    ProgramRun run({"--headless", "--data-dir", relative, "--assets", MK_TEST_ASSET_DIR, "--script",
                    data.file("saves.txt")});
    ASSERT_EQ(run.wait(), 0) << run.stderrText();
    // The message must show the absolute path although only the relative one was passed in.
    EXPECT_NE(run.stderrText().find("saved in the gallery as " + data.file("rel") +
                                    "/gallery/screen_shot_1.png"),
              std::string::npos)
        << run.stderrText();
    EXPECT_TRUE(fs::is_regular_file(data.file("rel/files/screen_shot_1.png")));
}

// Without --data-dir the data goes where the XDG rules say; a folder that
// cannot be right is passed over with a line saying so.
TEST(Program, WithoutADataFolderTheXdgRulesChooseOne) {
    Folder home;
    struct Case {
        const char* what;
        std::vector<std::string> env;
        std::string folder;
        std::string said;
    } const cases[] = {
        {"XDG_DATA_HOME",
         {"XDG_DATA_HOME=" + home.file("xdg"), "HOME=" + home.file("home")},
         home.file("xdg/makeover-salon"),
         ""},
        {"a relative XDG_DATA_HOME",
         {"XDG_DATA_HOME=not/absolute", "HOME=" + home.file("home")},
         home.file("home/.local/share/makeover-salon"),
         "XDG_DATA_HOME (not/absolute) is not an absolute path; ignored"},
        {"neither",
         {"XDG_DATA_HOME=", "HOME=", "TMPDIR=" + home.file("tmp")},
         home.file("tmp/makeover-salon"),
         "the settings and pictures go to " + home.file("tmp/makeover-salon")},
    };
    // Only the tmp folder is made beforehand. In the other cases the program has to create the
    // whole path to its settings itself.
    fs::create_directories(home.file("tmp"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run({"--headless", "--frames", "2", "--assets", MK_TEST_ASSET_DIR}, c.env);
        ASSERT_EQ(run.wait(), 0) << run.stderrText();
        EXPECT_TRUE(fs::is_regular_file(c.folder + "/settings.txt")) << c.folder;
        // An empty `said` means that the case makes no demand on stderr.
        if (!c.said.empty()) {
            EXPECT_NE(run.stderrText().find(c.said), std::string::npos) << run.stderrText();
        }
    }
}

// A file where the writable folder should be is said once, not at every save.
TEST(Program, AFileInPlaceOfTheWritableFolderIsSaidOnce) {
    Folder data;
    writeFile(data.file("saves.txt"), kClosetSaves);
    // A plain file now holds the name under which the program would create its folder for
    // pictures. The script presses save twice, so a message printed at each attempt would be
    // counted more than once, and the run must still end with status 0.
    writeFile(data.file("files"), "a file where the folder should be");
    ProgramRun run({"--headless", "--data-dir", data.path(), "--assets", MK_TEST_ASSET_DIR,
                    "--script", data.file("saves.txt")});
    ASSERT_EQ(run.wait(), 0) << run.stderrText();
    EXPECT_EQ(occurrences(run.stderrText(), "cannot create the writable folder"), 1u)
        << run.stderrText();
}

} // namespace
} // namespace host
