/*
 * Checks the readers of the headless script text and of the program's command line, on input they
 * accept and on input they refuse. parseScript turns the text into a list of commands, leaving out
 * blank lines and comments, and each command keeps its source line. Both parsers give back a
 * result that tests false on failure and describe the failure in the error string passed in, so a
 * case asserts the result before it reads from it. Key texts go one step further, through
 * keyNamed, to a game key.
 */
#include "host/headless/Script.h"
#include "host/common/KeyNames.h"
#include "host/common/Options.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(Script, ParsesEveryCommandAndSkipsComments) {
    std::string error;
    auto s = parseScript("# demo\nwait 0.5\ntap 10 20\n\ndrag 1 2 3 4 0.25\nhost {\"a\": 1}\n"
                         "shot out/a b.png\nback\nquit\n",
                         error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->size(), 7u);
    EXPECT_EQ((*s)[0].kind, ScriptCommand::Kind::Wait);
    EXPECT_FLOAT_EQ((*s)[0].seconds, 0.5f);
    EXPECT_EQ((*s)[1].line, 3);
    EXPECT_FLOAT_EQ((*s)[2].x2, 3);
    EXPECT_FLOAT_EQ((*s)[2].seconds, 0.25f);
    // Host and shot take the rest of the line as one text, so spaces, quotes and braces stay in
    // it.
    EXPECT_EQ((*s)[3].text, "{\"a\": 1}");
    EXPECT_EQ((*s)[4].text, "out/a b.png");
}

TEST(Script, MalformedLinesNameTheirLine) {
    struct Case {
        const char* source;
        const char* expect;
    } cases[] = {
        {"wait 1\nwait\n", "line 2"},
        {"tap 1\n", "line 1"},
        {"wait -1\n", "line 1"},
        {"drag 1 2 3 4\n", "line 1"},
        {"wait 1\n\nfly 3 4\n", "line 3"},
        {"back now\n", "line 1"},
        {"shot\n", "line 1"},
        {"key\n", "line 1"},
        {"wait 1\nkey ctrl+y\n", "line 2"},
        {"key ctrl+z now\n", "line 1"},
        {"tap 1 nan\n", "line 1"},
        // Durations the frame counter cannot hold once counted in frames.
        {"wait 1\nwait 2e17\n", "line 2"},
        {"wait 1e38\n", "line 1"},
        {"drag 1 2 3 4 3e17\n", "line 1"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseScript(c.source, error)) << c.source;
        EXPECT_NE(error.find(c.expect), std::string::npos) << c.source << " -> " << error;
    }
}

// Keys by the names the desktop window gives them, in any case.
TEST(Script, KeysAreNamedAsTheWindowDeliversThem) {
    std::string error;
    auto s = parseScript("key ctrl+z\nkey Cmd+Z\nkey escape\nkey f1\n", error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->size(), 4u);
    const GameKey expected[] = {GameKey::Undo, GameKey::Undo, GameKey::Back, GameKey::Menu};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((*s)[i].kind, ScriptCommand::Kind::Key);
        EXPECT_EQ(keyNamed((*s)[i].text), expected[i]) << (*s)[i].text;
    }
}

// Touch commands name their finger with #N; without one they are finger 1.
TEST(Script, TouchCommandsNameTheirFinger) {
    using K = ScriptCommand::Kind;
    struct Case {
        const char* line;
        K kind;
        int finger;
    } const cases[] = {
        {"down 1 2", K::Down, 1},    {"down#2 1 2", K::Down, 2},       {"move#2 1 2", K::Move, 2},
        {"up#2 1 2", K::Up, 2},      {"cancel#2", K::Cancel, 2},       {"cancel", K::Cancel, 1},
        {"tap#3 1 2", K::Tap, 3},    {"drag#4 1 2 3 4 1", K::Drag, 4}, {"down#10 1 2", K::Down, 10},
        {"down#01 1 2", K::Down, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        auto s = parseScript(c.line, error);
        ASSERT_TRUE(s) << error;
        ASSERT_EQ(s->size(), 1u);
        EXPECT_EQ((*s)[0].kind, c.kind);
        EXPECT_EQ((*s)[0].finger, c.finger);
    }
    for (const char* bad : {"down# 1 2", "down#0 1 2", "down#11 1 2", "down#x 1 2", "down#2x 1 2",
                            "wait#2 1", "back#2", "cancel#2 1 2", "down #2 1 2"}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_FALSE(parseScript(std::string("wait 1\n") + bad, error));
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(Options, ParsesSizesAndRefusesBadValues) {
    std::string error;
    const char* good[] = {"makeover", "--headless", "--size",   "640x1136",
                          "--seed",   "7",          "--frames", "120"};
    // The count includes the program name, as in main: one name and seven arguments make 8.
    auto o = parseOptions(8, good, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->width, 640);
    EXPECT_EQ(o->height, 1136);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->frames, 120);
    const char* bad1[] = {"makeover", "--size", "640by1136"};
    EXPECT_FALSE(parseOptions(3, bad1, error));
    const char* bad2[] = {"makeover", "--frames"};
    EXPECT_FALSE(parseOptions(2, bad2, error));
    const char* bad3[] = {"makeover", "--fly"};
    EXPECT_FALSE(parseOptions(2, bad3, error));
}

// The accepting side of the duration limit: 1e17 seconds passes here while 2e17 is refused among
// the malformed lines, so the limit lies between them.
TEST(Script, LongButCountableDurationsAreKept) {
    std::string error;
    auto s = parseScript("wait 1e17\ndrag 0 0 1 1 86400\n", error);
    ASSERT_TRUE(s) << error;
    EXPECT_FLOAT_EQ((*s)[0].seconds, 1e17f);
}

TEST(Options, EmptyFolderAndFileValuesAreRefused) {
    for (const char* option : {"--data-dir", "--assets", "--gallery", "--script", "--host-log"}) {
        std::string error;
        // The empty string is an argument that is present, so the count is 4; this differs from an
        // option that ends the line without a value.
        const char* argv[] = {"makeover", "--headless", option, ""};
        EXPECT_FALSE(parseOptions(4, argv, error)) << option;
        EXPECT_EQ(error, std::string(option) + " needs a non-empty path");
    }
}

} // namespace
} // namespace host
