/*
 * Command lines run through Options::parse in-process: good ones are compared field by field, bad
 * ones must be refused with a message. The default store path is then computed under a changed
 * environment, and the built program is started once through a shell to read its help text.
 * CLUELINE_DEFAULT_ASSETS and CLUELINE_EXE are not defined here, and the second must be a string
 * literal because it is joined to the arguments at compile time.
 */
#include "Options.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// Rows fill this by position, so the order of the fields matters. verbose stands last with a
// default so that most rows can leave it out.
struct GoodLine {
    std::vector<std::string> args;
    bool headless;
    int width, height, fps, speed;
    std::string assets, store, script, trace;
    bool verbose = false;
};

TEST(Options, ReadsEveryOptionAndDefaults) {
    // The rows reach the accepted limits (8192 a side, 1000 for fps and speed) and show that a
    // repeated option takes its last value: 1x1 followed by 2048x1536 gives 2048x1536.
    const std::string assets = CLUELINE_DEFAULT_ASSETS;
    // clang-format off
    const GoodLine cases[] = {
        {{}, false, 1024, 768, 60, 1, assets, "", "", ""},
        {{"--headless"}, true, 1024, 768, 60, 1, assets, "", "", ""},
        {{"--size", "800x480", "--fps", "30"}, false, 800, 480, 30, 1, assets, "", "", ""},
        {{"--headless", "--assets", "pack", "--store", "s.txt", "--script", "a.txt",
          "--trace", "-"}, true, 1024, 768, 60, 1, "pack", "s.txt", "a.txt", "-"},
        {{"--size", "1x1", "--size", "2048x1536"}, false, 2048, 1536, 60, 1, assets, "", "", ""},
        {{"--size", "8192x8192", "--fps", "1000", "--speed", "1000"}, false, 8192, 8192, 1000, 1000,
          assets, "", "", ""},
        {{"--speed", "6", "--fps", "10"}, false, 1024, 768, 10, 6, assets, "", "", ""},
        {{"-v"}, false, 1024, 768, 60, 1, assets, "", "", "", true},
        {{"--headless", "--verbose"}, true, 1024, 768, 60, 1, assets, "", "", "", true},
    };
    // clang-format on
    for (const GoodLine& c : cases) {
        std::string error;
        const std::optional<Options> o = Options::parse(c.args, error);
        // Stops the test here on a refusal, since the checks below dereference the result.
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->run.headless, c.headless);
        EXPECT_EQ(o->run.width, c.width);
        EXPECT_EQ(o->run.height, c.height);
        EXPECT_EQ(o->run.fps, c.fps);
        EXPECT_EQ(o->run.speed, c.speed);
        EXPECT_EQ(o->run.assets, c.assets);
        EXPECT_EQ(o->run.store, c.store);
        EXPECT_EQ(o->scriptPath, c.script);
        EXPECT_EQ(o->tracePath, c.trace);
        EXPECT_EQ(o->run.verbose, c.verbose);
    }
}

// Full screen without a size: the frame takes the display's size; a size
// given anywhere on the line is kept.
TEST(Options, FullscreenTakesTheDisplaysSizeUnlessASizeIsGiven) {
    struct Case {
        std::vector<std::string> args;
        bool fullscreen, displaySized;
    } cases[] = {
        {{}, false, false},
        {{"--size", "800x480"}, false, false},
        {{"--fullscreen"}, true, true},
        {{"--fullscreen", "--size", "800x480"}, true, false},
        {{"--size", "800x480", "--fullscreen"}, true, false},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<Options> o = Options::parse(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->run.fullscreen, c.fullscreen) << c.args.size();
        EXPECT_EQ(o->run.displaySized, c.displaySized) << c.args.size();
    }
}

TEST(Options, RefusesBadCommandLinesWithAMessage) {
    // Several rows sit one step past an accepted limit, such as 8193 against 8192 and 1001 against
    // 1000. Others lack a value, give an empty one, or nearly spell a real flag.
    const std::vector<std::vector<std::string>> cases = {
        {"--size", "0x768"},    {"--size", "1024x0"},
        {"--size", "-5x768"},   {"--size", "1024x-1"},
        {"--size", "1024"},     {"--size", "x768"},
        {"--size", "10.5x768"}, {"--size", "1024x768x2"},
        {"--size", "axb"},      {"--size"},
        {"--fps", "0"},         {"--fps", "-60"},
        {"--fps", "sixty"},     {"--script"},
        {"--trace", ""},        {"--window"},
        {"script.txt"},         {"--size", "30000x30000"},
        {"--size", "8193x768"}, {"--size", "1024x8193"},
        {"--fps", "1001"},      {"--fps", "2147483647"},
        {"--speed", "0"},       {"--speed", "1001"},
        {"--speed", "1.5"},     {"--speed"},
        {"-verbose"},           {"--v"},
    };
    for (const auto& args : cases) {
        // Fresh for each row, so a message from an earlier refusal cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(Options::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(Options, DefaultStoreFollowsTheDataFolder) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned; afterwards saved
    // only tells whether the variable was set.
    const std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/data/here", 1);
    EXPECT_EQ(DefaultStorePath(), "/data/here/clueline/settings.txt");
    unsetenv("XDG_DATA_HOME");
    // Without HOME there is no expected path to build, so the fallback goes unchecked.
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(DefaultStorePath(), std::string(home) + "/.local/share/clueline/settings.txt");
    }
    if (saved) setenv("XDG_DATA_HOME", keep.c_str(), 1);
}

// What the README lists, each at the start of a line of its own.
TEST(Options, HelpPrintsEveryOptionOnALineOfItsOwnAndSucceeds) {
    // The unknown option after --help must not turn success into failure. Standard error is merged
    // in so that a failure message shows it too.
    FILE* out = popen(CLUELINE_EXE " --help --no-such-option 2>&1", "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buffer[256];
    while (const size_t n = fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
    const int status = pclose(out);
    // pclose returns a wait status, and the exit code is only meaningful if the program ended by
    // itself, not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    for (const char* option :
         {"--headless", "--size WxH", "--fullscreen", "--assets DIR", "--store FILE",
          "--script FILE", "--trace FILE|-", "--fps N", "--speed N", "--verbose, -v", "--help"}) {
        int lines = 0;
        std::istringstream in(text);
        // A line counts when the option begins at its first non-blank character. On an empty line
        // both searches give npos and would compare equal, hence the first condition.
        for (std::string line; std::getline(in, line);)
            lines += !line.empty() && line.find_first_not_of(' ') == line.find(option);
        EXPECT_EQ(lines, 1) << option << " in:\n" << text;
    }
}

}  // namespace
