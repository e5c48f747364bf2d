/*
 * Drives the headless script runner in two ways and judges it by the trace it leaves. The first
 * tests call runScript in this process and read the returned exit status and trace lines through
 * TraceView. The later ones start the built executable through a shell, with script, store and
 * trace as files, and check its exit status, stderr and what is left on disk. Store paths come
 * from TempStorePath(), except in the test of the default store. Environment variables are shared
 * by the whole test process and inherited by the started programs, so a test that sets one puts it
 * back before its checks.
 */
#include "Runner.h"

#include <engine/Scene.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TraceView.h"

namespace {

// Sets only the store, so a run made from these options keeps the default size, rate and speed and
// stays away from the default store.
RunOptions freshOptions() {
    RunOptions o;
    o.store = TempStorePath();
    return o;
}

// Runs the script in this process and hands back the whole result. Tests that need the exit status
// keep it; the others pass it straight to a TraceView.
RunResult play(const std::string& script) {
    return runScript(freshOptions(), script);
}

TEST(Runner, StartsOnTheTitleDirectly) {
    // An empty script is valid: the run still starts the game, shows its first screen and exits
    // with 0.
    const RunResult r = play("");
    ASSERT_EQ(r.exitStatus, 0);
    const TraceView tv(r);
    const auto screen = tv.first("screen");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->str("name"), "HelloWorld");
    EXPECT_EQ(screen->str("via"), "direct");
    // Frame 0 at time 0 means the screen was entered before any frame ran.
    EXPECT_EQ(screen->f, 0);
    EXPECT_EQ(screen->t, 0);
}

TEST(Runner, StartSceneReplacesTheTitle) {
    RunOptions o = freshOptions();
    o.startScene = [] { return eng::Scene::create("Probe"); };
    const TraceView tv(runScript(o, "wait 0.5\nbackground\n"));
    // The whole list is compared, so the title must not appear before or after the scene given in
    // the options.
    EXPECT_EQ(tv.screens(), std::vector<std::string>{"Probe"});
    EXPECT_EQ(tv.first("screen")->str("via"), "direct");
    EXPECT_EQ(tv.first("screen")->f, 0);
    EXPECT_TRUE(tv.first("director", "op", "stop-animation"));
}

TEST(Runner, BadLineRunsNothing) {
    const RunResult r = play("wait 1\n\ntap 1 2 3\nquit\n");
    EXPECT_EQ(r.exitStatus, 2);
    const TraceView tv(r);
    ASSERT_EQ(tv.events().size(), 1u);
    EXPECT_EQ(tv.events()[0].ev, "error");
    EXPECT_NE(tv.events()[0].str("text").find("line 3"), std::string::npos);
}

// 30000 x 30000 with a shot once took 15 GB before the renderer crashed.
TEST(Runner, RefusesAWindowFrameRateOrSpeedOutsideItsLimits) {
    // Speed defaults to 1, so rows with three numbers test only size and frame rate; the last two
    // rows test speed with the other values good.
    struct Case {
        int w, h, fps, speed = 1;
    };
    for (const Case c : {Case{0, 768, 60},
                         {1024, 0, 60},
                         {-1, 768, 60},
                         {30000, 30000, 60},
                         {8193, 768, 60},
                         {1024, 768, 1001},
                         {1024, 768, 0},
                         {1024, 768, 60, 0},
                         {1024, 768, 60, 1001}}) {
        RunOptions o = freshOptions();
        o.width = c.w;
        o.height = c.h;
        o.fps = c.fps;
        o.speed = c.speed;
        const RunResult r = runScript(o, "wait 1\nshot big.png\n");
        EXPECT_EQ(r.exitStatus, 2);
        // The next line reads the first event, so a trace of another length must end the test
        // here. A single line also shows that neither the wait nor the shot was carried out.
        ASSERT_EQ(r.trace.size(), 1u);
        EXPECT_EQ(TraceView(r).events()[0].ev, "error");
    }
}

TEST(Runner, TheDefaultStoreFolderIsNotMadeByAStartWithoutWrites) {
    // mkdtemp writes the folder's final name over the X characters, so this has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/clueline-data-XXXXXX";
    const std::string data = mkdtemp(pattern);
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The value is copied before setenv, which may invalidate the text that getenv pointed to.
    // After that the pointer only tells whether the variable was set at all.
    const std::string keep = saved ? saved : "";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    RunOptions o;  // the default store
    const RunResult r = runScript(o, "wait 3\ntap-node play.png\nwait 2\n");
    // Restored before the checks. A variable that was not set is removed again, because an empty
    // value is not the same as none.
    if (saved)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_FALSE(std::filesystem::exists(data + "/clueline"));
    std::filesystem::remove_all(data);
}

TEST(Runner, WaitCountsFramesAndGameTime) {
    // At 60 frames a second, wait 1 runs 60 frames and ends at 1.0 s. A frame of 0.5 is one long
    // frame: number 61, at 1.5 s. The last wait adds 6 frames of 1/60 s, giving 67 and 1.6 s.
    const TraceView tv(play("wait 1\ndump\nframe 0.5\ndump\nwait 0.1\ndump\n"));
    const auto dumps = tv.all("tree");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0].f, 60);
    EXPECT_DOUBLE_EQ(dumps[0].t, 1.0);
    EXPECT_EQ(dumps[1].f, 61);
    EXPECT_DOUBLE_EQ(dumps[1].t, 1.5);
    EXPECT_EQ(dumps[2].f, 67);
    EXPECT_DOUBLE_EQ(dumps[2].t, 1.6);
}

TEST(Runner, TimeWaitedInTheBackgroundRunsNoFrames) {
    // Only the two frame commands outside the background count as frames, so the dump is at frame
    // 2. Time still passes in the background: 2 s for the wait and two frames' worth for the tap.
    // With the two real frames that makes 2 + 4/60 s.
    const TraceView tv(play("frame\nbackground\nwait 2\ntap 10 10\nforeground\nframe\ndump\n"));
    ASSERT_TRUE(tv.first("director", "op", "stop-animation"));
    ASSERT_TRUE(tv.first("director", "op", "start-animation"));
    const auto dump = tv.last("tree");
    ASSERT_TRUE(dump);
    EXPECT_EQ(dump->f, 2);
    EXPECT_NEAR(dump->t, 2.0 + 4.0 / 60, 1e-3);
}

TEST(Runner, TapNodeNotFoundIsReportedAndTheRunGoesOn) {
    // The name needs its quotes because it holds spaces. No index is given, so the message names
    // index 0. The failed command uses no frame: the dump comes at frame 30, which is the 0.5 s
    // wait alone.
    const TraceView tv(play("tap-node \"no such picture.png\"\nwait 0.5\ndump\n"));
    const auto error = tv.last("error");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->str("text"),
              "line 1: tap-node: no visible node shows \"no such picture.png\" at index 0");
    const auto dump = tv.last("tree");
    ASSERT_TRUE(dump);
    EXPECT_EQ(dump->f, 30);
}

TEST(Runner, DumpListsTheTitleTreeInDrawingOrder) {
    const TraceView tv(play("frame\ndump\n"));
    const auto nodes = tv.lastTree();
    ASSERT_GE(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].type, "Scene");
    EXPECT_EQ(nodes[0].parent, 0);
    EXPECT_EQ(nodes[1].type, "HelloWorld");
    EXPECT_EQ(nodes[1].parent, nodes[0].id);
    // Parent 0 marks the root. Past the first node it must not occur, so the dump is one tree and
    // not several.
    for (size_t i = 1; i < nodes.size(); ++i) EXPECT_NE(nodes[i].parent, 0);
}

TEST(Runner, QuitEndsTheRun) {
    const TraceView tv(play("quit\ndump\n"));
    EXPECT_FALSE(tv.first("tree"));
}

TEST(Runner, EndsWhenTheGameEndsTheDirector) {
    // The back key ends the director at frame 1. The script still has a wait and a dump to go, and
    // the missing tree shows that the dump was not carried out.
    const TraceView tv(play("back\nframe\nwait 1\ndump\n"));
    const auto end = tv.first("director", "op", "end");
    ASSERT_TRUE(end);
    EXPECT_EQ(end->f, 1);
    EXPECT_FALSE(tv.first("tree"));
}

TEST(Runner, TapNodePlaysTheTitleButton) {
    const TraceView tv(play("wait 1\ntap-node play.png\nwait 2\n"));
    EXPECT_EQ(tv.screens(), (std::vector<std::string>{"HelloWorld", "LevelScene"}));
    // The game may log errors of its own here. Only a text that begins with "line " comes from a
    // failed script command, and rfind with position 0 matches at the very start or not at all.
    for (const TraceEvent& e : tv.all("error")) EXPECT_NE(e.str("text").rfind("line ", 0), 0u);
}

TEST(Runner, SameScriptGivesTheSameTrace) {
    // Mixes touches, gestures, a trip to the background, a lost surface and the back key, so that
    // state carried over from the first run, or a dependence on the real clock, would show as a
    // difference.
    const std::string script =
        "wait 0.5\ntap 512 300\nwait 1.5\ndrag 100 100 400 300 5\npinch 512 384 100 300\n"
        "wait 1\ndump\nbackground\nwait 1\nforeground\nsurface-lost\nwait 0.5\ndump\nback\nwait "
        "1\n";
    const RunResult a = play(script);
    const RunResult b = play(script);
    // Two refused scripts would also give equal traces, so the status has to be checked as well.
    EXPECT_EQ(a.exitStatus, 0);
    EXPECT_EQ(a.trace, b.trace);
}

// The arguments go through a shell, which lets callers add redirections but means they must quote
// paths themselves. Gives the exit status, or -1 if the shell did not end by exiting.
int runExe(const std::string& args) {
    const int status = std::system((std::string("\"") + CLUELINE_EXE + "\" " + args).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string writeTemp(const std::string& name, const std::string& text) {
    const std::string store = TempStorePath();
    const std::string path = store.substr(0, store.rfind('/') + 1) + name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a started program can read the file.
    std::ofstream(path) << text;
    return path;
}

// A file that cannot be opened gives an empty list, the same as an empty file. Newlines are
// dropped, and a last line without one still counts.
std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(RunnerExecutable, ExitsWithTwoOnBadInput) {
    EXPECT_EQ(runExe("--headless --size 0x768 2>/dev/null"), 2);
    EXPECT_EQ(runExe("--headless --fps 0 2>/dev/null"), 2);
    const std::string bad = writeTemp("bad.txt", "wait 1\nfly away\n");
    EXPECT_EQ(runExe("--headless --script \"" + bad + "\" --trace /dev/null"), 2);
    // Without a trace the reason still reaches the person.
    const std::string said = bad + ".stderr";
    EXPECT_EQ(runExe("--headless --script \"" + bad + "\" 2>\"" + said + "\""), 2);
    const std::vector<std::string> lines = readLines(said);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("line 2"), std::string::npos) << lines[0];
}

// The window prints store problems on its stderr; headless does too, one
// line for the run however often the game writes.
TEST(RunnerExecutable, AStoreProblemIsOneLineOnStderr) {
    const std::string script = writeTemp("hints.txt",
                                         "wait 2.5\ntap-node play.png\nwait 1.4\n"
                                         "tap-node Level-1.png\nwait 1.4\ntap-node max_01.png\n"
                                         "tap-node ok.png\nwait 1.5\ntap-node male-hint.png\n"
                                         "wait 1.2\ntap-node male-hint.png\nwait 0.5\n");
    // Three stores that fail in different ways: a folder in place of the file, a file with an
    // unreadable line, and a path whose parent is a regular file, so that the folder for it cannot
    // be made.
    const struct {
        std::string store, says;
    } cases[] = {
        {std::filesystem::path(TempStorePath()).parent_path(), "cannot read settings"},
        {writeTemp("damaged.txt", "L2\t1002\nthis line is damaged\n"), "damaged"},
        {writeTemp("blocker", "a file where a folder should be\n") + "/settings.txt",
         "cannot write settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store);
        const std::string trace = script + ".trace", said = script + ".stderr";
        // A store problem does not fail the run: the game goes on and the status stays 0.
        ASSERT_EQ(runExe("--headless --store \"" + c.store + "\" --script \"" + script +
                         "\" --trace \"" + trace + "\" 2>\"" + said + "\""),
                  0);
        // Shows that the script got as far as the hints. Without this, a run that stopped early
        // could pass with its one line on stderr.
        EXPECT_EQ(TraceView(readLines(trace)).all("store", "key", "get_Hints").size(), 2u);
        const std::vector<std::string> lines = readLines(said);
        // The message must not call back() on an empty list, hence the test for it.
        ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines.back());
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.store), std::string::npos) << lines[0];
    }
}

// Reads the bytes unchanged, so the comparison also notices a changed line ending or a missing
// last newline. An unreadable file gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A trace or script that is the store, by its name or through a link: the
// trace once truncated the store before it was read.
TEST(RunnerExecutable, RefusesATraceOrScriptThatIsTheStore) {
    const std::string store = TempStorePath();
    const std::string kept = "L2=1\nL3=1\n";
    std::ofstream(store) << kept;
    const std::string link = store + ".link";
    ASSERT_EQ(symlink(store.c_str(), link.c_str()), 0);
    const std::string script = writeTemp("quiet.txt", "wait 0.1\n");
    const std::string said = store + ".stderr";
    // The store is always passed as the link, so in the rows that name the file itself the two
    // paths differ as text. They can be matched only by the file they lead to.
    const std::vector<std::string> cases = {
        "--trace \"" + store + "\" --script \"" + script + "\"",
        "--trace \"" + link + "\" --script \"" + script + "\"",
        "--script \"" + store + "\"",
        "--script \"" + link + "\"",
    };
    for (const std::string& paths : cases) {
        SCOPED_TRACE(paths);
        EXPECT_EQ(runExe("--headless --store \"" + link + "\" " + paths + " 2>\"" + said + "\""),
                  2);
        // The store must keep its exact content, which fails if the trace is opened for writing
        // before the paths are compared.
        EXPECT_EQ(readFile(store), kept);
        const std::vector<std::string> lines = readLines(said);
        ASSERT_EQ(lines.size(), 1u);
        // Status 2 also stands for a bad script line, and the store's text is no valid script, so
        // only the message proves the reason for the refusal.
        EXPECT_NE(lines[0].find("is the store"), std::string::npos) << lines[0];
    }
}

// A full disk once went unnoticed: status 0 and a trace with nothing in it.
TEST(RunnerExecutable, ATraceThatCannotBeWrittenFailsTheRunWithAMessage) {
    if (!std::ifstream("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // 86000 s is below the parser's limit of one day, so the script is accepted. It asks for
    // 5,160,000 frames, which makes a run that goes on after the failed write stand out against
    // the time limit below.
    const std::string script = writeTemp("long.txt", "wait 86000\ndump\n");
    const std::string said = script + ".stderr";
    const auto started = std::chrono::steady_clock::now();
    const int status = runExe("--headless --store \"" + TempStorePath() + "\" --script \"" +
                              script + "\" --trace /dev/full 2>\"" + said + "\"");
    EXPECT_NE(status, 0);
    // Status 2 is kept for bad input, so a failed write has to end with some other nonzero status.
    EXPECT_NE(status, 2) << "the input was good";
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20))
        << "the run stops at the first line it cannot write";
    const std::vector<std::string> lines = readLines(said);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot write the trace"), std::string::npos) << lines[0];
}

// A folder once ran as an empty script and a pipe blocked the start for
// ever; a missing asset folder or a file as one ran a blank game.
TEST(RunnerExecutable, RefusesAScriptOrAssetFolderOfTheWrongKindBeforeAnythingRuns) {
    const std::string store = TempStorePath();
    const std::string folder = store.substr(0, store.rfind('/'));
    const std::string fifo = folder + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string script = writeTemp("play.txt", "wait 1\ntap-node play.png\nwait 1\n");
    const std::string longLine = writeTemp("long-line.txt", "wait 1\n" + std::string(70000, 'x'));
    // A gigabyte of one word, on no disk: read whole once, it took 33 s.
    const std::string huge = writeTemp("huge.txt", "");
    std::filesystem::resize_file(huge, 1 << 30);
    const struct {
        std::string options, says;
    } cases[] = {
        {"--script \"" + folder + "\"", "not a regular file"},
        {"--script \"" + fifo + "\"", "not a regular file"},
        {"--script \"" + folder + "/none.txt\"", "cannot read script"},
        {"--script \"" + longLine + "\"", "line 2: longer than 65536 bytes"},
        {"--script \"" + huge + "\"", "line 1: the script goes past 16777216 bytes"},
        {"--script \"" + script + "\" --assets \"" + folder + "/none\"", "not found"},
        {"--script \"" + script + "\" --assets \"" + script + "\"", "not a folder"},
    };
    const std::string trace = store + ".trace", said = store + ".stderr";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        // A start that blocks on the pipe ends by the timeout: status 124.
        const int status = std::system(("timeout 20 \"" + std::string(CLUELINE_EXE) +
                                        "\" --headless --store \"" + store + "\" " + c.options +
                                        " --trace \"" + trace + "\" 2>\"" + said + "\"")
                                           .c_str());
        // This test builds its own command because timeout has to stand before the program, which
        // runExe has no place for.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        const std::vector<std::string> lines = readLines(said);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
        // The trace may be missing or empty, and the loop then passes. If there are lines, each
        // must be an error, since any other event would mean the game had started.
        for (const std::string& line : readLines(trace))
            EXPECT_NE(line.find("\"ev\":\"error\""), std::string::npos) << "nothing ran: " << line;
        EXPECT_FALSE(std::filesystem::exists(store));
    }
}

TEST(RunnerExecutable, VerboseSendsDebugLinesToStderrToo) {
    const std::string script = writeTemp("tap.txt", "wait 2.5\ntap 100 700\nwait 0.1\n");
    // The loop variable is a std::string, so the literals are converted and can be joined with +
    // below. The option is also part of the stderr file's name, which keeps the two outputs apart.
    for (const std::string option : {"", "-v"}) {
        SCOPED_TRACE(option);
        const std::string said = script + option + ".stderr";
        ASSERT_EQ(runExe("--headless " + option + " --store \"" + TempStorePath() +
                         "\" --script \"" + script + "\" 2>\"" + said + "\""),
                  0);
        const std::vector<std::string> lines = readLines(said);
        // Scripts count y from the top and the game from the bottom, so in a frame 768 high a tap
        // at y 700 is logged as 768 - 700 = 68.
        const bool tapSaid =
            std::find(lines.begin(), lines.end(), "x==>100.000000,y==>68.000000") != lines.end();
        EXPECT_EQ(tapSaid, option == "-v");
    }
}

// The dynamic loader's list of the libraries it opened, for a headless run.
std::string librariesLoaded(const std::string& script) {
    // Works only while the caller has LD_DEBUG set to libs: the started program inherits it and
    // its loader then reports on stderr.
    const std::string file = writeTemp("libs.txt", script);
    const std::string said = file + ".libs";
    runExe("--headless --store \"" + TempStorePath() + "\" --script \"" + file +
           "\" --trace /dev/null 2>\"" + said + "\"");
    std::string libs;
    // Keeps only the lines for libraries being initialised. The loader also prints the names and
    // paths it searches, which do not show that a library was loaded.
    for (const std::string& line : readLines(said))
        if (line.find("calling init") != std::string::npos) libs += line + "\n";
    return libs;
}

// A headless run opens no window, sound or font library; a shot brings in
// what drawing needs.
TEST(RunnerExecutable, HeadlessRunLoadsNoSdlUntilItTakesAShot) {
    setenv("LD_DEBUG", "libs", 1);
    const std::string plain = librariesLoaded("wait 1\ntap-node play.png\nwait 2\n");
    const std::string shot = TempStorePath() + ".png";
    const std::string drawn = librariesLoaded("wait 1\nshot \"" + shot + "\"\n");
    // Must come before later tests start the program, or the loader's lines would end up in the
    // stderr output whose lines they count.
    unsetenv("LD_DEBUG");
    // Proves that the loader's report was captured at all. With an empty report the checks for
    // absent libraries would pass without testing anything.
    EXPECT_NE(plain.find("libc.so"), std::string::npos) << plain;
    for (const char* lib : {"libSDL2", "libSDL2_mixer", "libSDL2_ttf", "libfontconfig"})
        EXPECT_EQ(plain.find(lib), std::string::npos) << lib;
    EXPECT_NE(drawn.find("libSDL2"), std::string::npos) << drawn;
    EXPECT_TRUE(std::ifstream(shot).good());
    std::remove(shot.c_str());
}

TEST(RunnerExecutable, WritesTheSameTraceAsTheRunner) {
    const std::string script = "wait 0.25\ntap 512 384\ndump\n";
    const std::string scriptFile = writeTemp("play.txt", script);
    const std::string traceFile = scriptFile + ".trace";
    const std::string store = TempStorePath();
    ASSERT_EQ(runExe("--headless --store \"" + store + "\" --script \"" + scriptFile +
                     "\" --trace \"" + traceFile + "\""),
              0);
    RunOptions o;
    // A separate TempStorePath() call, so the second run is not pointed at the store the first one
    // used.
    o.store = TempStorePath();
    EXPECT_EQ(readLines(traceFile), runScript(o, script).trace);
}

}  // namespace
