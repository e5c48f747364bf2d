/*
 * Feeds script texts to Script::parse and checks the commands or the error that come back; nothing
 * is played. The first tests cover single lines: their arguments, quoting, comments and numbering.
 * The later ones cover limits on a script as a whole, with rows placed just inside and just
 * outside each limit. A refused script must name the line at fault.
 */
#include "Script.h"

#include <gtest/gtest.h>

namespace {

// The parser needs the frame rate because it adds up how long a script will run, and bare frames
// and gestures last a number of frames.
constexpr int kFps = 60;

// One line and the command it must become. Numbers go to args in written order and a name goes to
// word, without its quotes. Optional numbers left out stay out: a drag without a step count has
// four args, not a filled-in fifth.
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
        ASSERT_TRUE(Script::parse(c.line, kFps, commands, error)) << c.line << ": " << error;
        // Guards the reads of commands[0] below.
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
    ASSERT_TRUE(Script::parse("# start\n\n   \nwait 1\r\n\t# tab\ntap-node a#b.png\n", kFps,
                              commands, error))
        << error;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].line, 4);
    EXPECT_EQ(commands[1].line, 6);
    EXPECT_EQ(commands[1].word, "a#b.png");
}

TEST(Script, RefusesABadLineNamingIt) {
    // Besides wrong counts and broken quotes, this holds numbers that C's own conversion would
    // accept or turn into infinity, such as nan, 0x10 and 1e999, and finite ones too large to use,
    // such as 1e39.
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
        const std::string text = std::string("wait 1\n# note\n") + line + "\nquit\n";
        EXPECT_FALSE(Script::parse(text, kFps, commands, error)) << line;
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << line << " -> " << error;
        EXPECT_TRUE(commands.empty()) << line;
    }
}

}  // namespace

std::string repeated(const std::string& line, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += line;
    return text;
}

// Each number under 1e9 could still ask for years of frames in one script,
// and 5.2 million bare frames once ran to 86,666 s.
TEST(Script, RefusesTotalsBeyondADayOrAMillionStepsAtTheLineThatGoesOver) {
    struct Case {
        std::string text;
        int badLine;  // 0: accepted
        int fps = kFps;
    };
    const Case cases[] = {
        {"wait 86399\nframe 1\n", 0},
        {"drag 0 0 1 1 1000000\ndrag 0 0 1 1\n", 0},
        {"wait 1e9\n", 1},
        {"wait 86000\nframe 0.5\nwait 400\n", 3},
        {"drag 0 0 1 1 600000\npinch 1 1 1 1 400001\n", 2},
        // Every frame counts at the run's rate: 60 bare frames are a second.
        {"wait 86398.99\n" + repeated("frame\n", 60), 0},
        {"wait 86398.99\n" + repeated("frame\n", 61), 62},
        {"wait 86398.99\n" + repeated("frame\n", 61), 0, 120},
        {"wait 86398.99\n" + repeated("frame\n", 31), 32, 30},
        // A tap and a tap-node are two frames; a drag or pinch its steps and two.
        {"wait 86399.95\ntap 1 2\n", 0},
        {"wait 86399.97\ntap 1 2\n", 2},
        {"wait 86399.97\ntap-node a.png\n", 2},
        {"wait 86399.8\ndrag 0 0 1 1\n", 0},
        {"wait 86399.81\ndrag 0 0 1 1\n", 2},
        {"wait 86399.9\npinch 0 0 1 1 4\n", 0},
        {"wait 86399.91\npinch 0 0 1 1 4\n", 2},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters, because some of these texts repeat a line dozens of times.
        SCOPED_TRACE(c.text.substr(0, 40));
        std::vector<ScriptCommand> commands;
        std::string error;
        const bool ok = Script::parse(c.text, c.fps, commands, error);
        EXPECT_EQ(ok, c.badLine == 0) << c.text << error;
        if (c.badLine) {
            // The words after the number separate a refusal for the script's total from one for a
            // single bad command.
            EXPECT_EQ(error.rfind("line " + std::to_string(c.badLine) + ": the script's", 0), 0u)
                << error;
        }
    }
}

// A 1 GB word once took 33 s and 6.8 GB and was copied whole into the trace.
TEST(Script, RefusesALineOver64KiBAndAScriptOver16MiBNamingTheLine) {
    // The command and its space take 9 characters, so the line is exactly 65536 bytes without its
    // newline, the longest allowed.
    const std::string fits = "tap-node " + std::string(65536 - 9, 'p');
    // Lines of 1 KiB with their newline: 16384 of them are 16 MiB.
    const std::string kib = "#" + std::string(1022, 'c') + "\n";
    struct Case {
        std::string text;
        std::string error;  // "": accepted
    };
    const Case cases[] = {
        {"wait 1\n" + fits + "\n", ""},
        {"wait 1\n" + fits + "p\nwait 1\n", "line 2: longer than 65536 bytes"},
        {"wait 1\n#" + std::string(65536, 'c'), "line 2: longer than 65536 bytes"},
        {repeated(kib, 16384), ""},
        {repeated(kib, 16384) + "q", "line 16385: the script goes past 16777216 bytes"},
        {repeated(kib, 16383) + kib + "\n", "line 16385: the script goes past 16777216 bytes"},
        {"wait 1\n" + repeated(kib, 16384), "line 16385: the script goes past 16777216 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_EQ(Script::parse(c.text, kFps, commands, error), c.error.empty());
        // Compares the whole message, and on success requires that the error was left empty.
        EXPECT_EQ(error, c.error);
    }
}
