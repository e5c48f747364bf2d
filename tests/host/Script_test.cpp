/*
 * Feeds script text to Script::parse and checks the commands it yields or the error it reports.
 * Good lines are compared by kind, numbers, word and line number. Bad lines must be named in the
 * error and leave the command list empty. The last test covers limits on the totals of a whole
 * script, which are added up across its lines.
 */
#include "Script.h"

#include <gtest/gtest.h>

namespace {

// args holds just the numbers, in script order. A picture or file name goes into word, so the
// index after a tap-node name is args[0].
struct GoodCase {
    const char* line;
    CommandKind kind;
    std::vector<double> args;
    std::string word;
};

TEST(Script, ParsesEveryCommand) {
    // clang-format off
    const GoodCase cases[] = {
        {"wait 2.5", CommandKind::Wait, {2.5}, ""},
        {"frame", CommandKind::Frame, {}, ""},
        {"frame 0.1", CommandKind::Frame, {0.1}, ""},
        {"down 0 10 20", CommandKind::Down, {0, 10, 20}, ""},
        {"move 1 -3.5 700.25", CommandKind::Move, {1, -3.5, 700.25}, ""},
        {"up 1 3 4", CommandKind::Up, {1, 3, 4}, ""},
        {"cancel 2 3 4", CommandKind::Cancel, {2, 3, 4}, ""},
        {"tap 512 384", CommandKind::Tap, {512, 384}, ""},
        {"drag 1 2 3 4", CommandKind::Drag, {1, 2, 3, 4}, ""},
        {"drag 1 2 3 4 5", CommandKind::Drag, {1, 2, 3, 4, 5}, ""},
        {"pinch 500 400 100 300 8", CommandKind::Pinch, {500, 400, 100, 300, 8}, ""},
        {"tap-node play.png", CommandKind::TapNode, {}, "play.png"},
        {"tap-node \"level 3_puzzle__part 2.png\" 2", CommandKind::TapNode, {2},
         "level 3_puzzle__part 2.png"},
        {"back", CommandKind::Back, {}, ""},
        {"background", CommandKind::Background, {}, ""},
        {"foreground", CommandKind::Foreground, {}, ""},
        {"surface-lost", CommandKind::SurfaceLost, {}, ""},
        {"dump", CommandKind::Dump, {}, ""},
        {"shot \"out dir/a.png\"", CommandKind::Shot, {}, "out dir/a.png"},
        {"  quit   # the end", CommandKind::Quit, {}, ""},
    };
    // clang-format on
    for (const GoodCase& c : cases) {
        std::vector<ScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(Script::parse(c.line, commands, error)) << c.line << ": " << error;
        ASSERT_EQ(commands.size(), 1u) << c.line;
        EXPECT_EQ(commands[0].kind, c.kind) << c.line;
        EXPECT_EQ(commands[0].args, c.args) << c.line;
        EXPECT_EQ(commands[0].word, c.word) << c.line;
        EXPECT_EQ(commands[0].line, 1) << c.line;
    }
}

TEST(Script, SkipsCommentsAndBlankLinesAndCountsLines) {
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(
        Script::parse("# start\n\n   \nwait 1\r\n\t# tab\ntap-node a#b.png\n", commands, error))
        << error;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].line, 4);
    EXPECT_EQ(commands[1].line, 6);
    EXPECT_EQ(commands[1].word, "a#b.png");
}

TEST(Script, RefusesABadLineNamingIt) {
    const char* bad[] = {
        "jump 1",
        "wait",
        "wait -1",
        "wait soon",
        "wait 1 2",
        "frame -0.1",
        "down 0 1",
        "down -1 1 2",
        "down 0.5 1 2",
        "tap 1",
        "tap 1 2 3",
        "tap 1e999 2",
        "tap nan 2",
        "frame 1e300",
        "wait 1e300",
        "tap 1e39 2",
        "down 0 1 -1e10",
        "drag 1 2 3",
        "drag 1 2 3 4 0",
        "drag 1 2 3 4 2.5",
        "pinch 1 2 -3 4",
        "tap-node",
        "tap-node a.png -1",
        "tap-node \"open",
        "tap-node \"a\"b",
        "tap-node a\"b\"",
        "back now",
        "shot",
        "quit 1",
        "tap 0x10 2",
    };
    for (const char* line : bad) {
        std::vector<ScriptCommand> commands;
        std::string error;
        // The bad line comes third, after a good command and a comment, so an empty list also
        // shows that the wait parsed before it was thrown away.
        const std::string text = std::string("wait 1\n# note\n") + line + "\nquit\n";
        EXPECT_FALSE(Script::parse(text, commands, error)) << line;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << line << " -> " << error;
        EXPECT_TRUE(commands.empty()) << line;
    }
}

}  // namespace

// Each number under 1e9 could still ask for years of frames in one script.
TEST(Script, RefusesTotalsBeyondADayOrAMillionStepsAtTheLineThatGoesOver) {
    struct Case {
        const char* text;
        int badLine;  // 0: accepted
    };
    const Case cases[] = {
        {"wait 86399\nframe 1\n", 0},
        {"drag 0 0 1 1 1000000\ndrag 0 0 1 1\n", 0},
        {"wait 1e9\n", 1},
        {"wait 86000\nframe 0.5\nwait 400\n", 3},
        {"drag 0 0 1 1 600000\npinch 1 1 1 1 400001\n", 2},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> commands;
        std::string error;
        const bool ok = Script::parse(c.text, commands, error);
        EXPECT_EQ(ok, c.badLine == 0) << c.text << error;
        if (c.badLine) {
            // The words after the line number tell a refused total from a line that is wrong in
            // itself.
            EXPECT_EQ(error.rfind("line " + std::to_string(c.badLine) + ": the script's", 0), 0u)
                << error;
        }
    }
}
