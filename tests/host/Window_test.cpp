// The desktop window: its sound device, a scripted run in a real window
// (under Xvfb when there is no display), and no window at all.
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <sdl/SdlAudio.h>
#include <sdl/SdlImageLoader.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <vector>

#include "support/AssetBytes.h"
#include "support/TraceView.h"

namespace fs = std::filesystem;

namespace {

// "BGM.mp3" of the pack holds WAV data: sound is found by content, not name.
TEST(SdlAudio, PlaysMusicAndEffectsRecognisedByContent) {
    // SDL reads the variable when the audio device is opened, so it must be set before SdlAudio is
    // constructed. The dummy driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        eng::SdlAudio audio;
        ASSERT_TRUE(audio.hasDevice());
        audio.playMusic(CLUELINE_DEFAULT_ASSETS "/BGM.mp3", true);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        audio.pauseMusic();
        // Mix_PlayingMusic also reports paused music as playing, so the pause has to be asked for
        // separately.
        EXPECT_EQ(Mix_PausedMusic(), 1);
        audio.resumeMusic();
        EXPECT_EQ(Mix_PausedMusic(), 0);
        audio.playEffect(CLUELINE_DEFAULT_ASSETS "/Button Tap.wav", false);
        // Channel -1 stands for all channels, and the result is how many are playing.
        EXPECT_EQ(Mix_Playing(-1), 1);
        audio.playEffect(CLUELINE_DEFAULT_ASSETS "/no such sound.wav", false);  // logged, no crash
        audio.stopAllEffects();
        EXPECT_EQ(Mix_Playing(-1), 0);
        audio.stopMusic();
        EXPECT_EQ(Mix_PlayingMusic(), 0);
    }
    // Cleared only after the inner scope has destroyed the audio object, so that later tests and
    // the programs they start do not inherit the driver.
    unsetenv("SDL_AUDIODRIVER");
}

// Each format goes to its own decoder, by content: MP3 frames named .wav
// play as MP3, WAV data named .mp3 as WAV.
TEST(SdlAudio, MusicGoesToTheDecoderOfTheFormatChecked) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string dir = fs::temp_directory_path() / ("sdl_formats_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir + "/frames.wav", std::ios::binary) << asset_bytes::mp3(40, 64);
    std::ofstream(dir + "/pcm.mp3", std::ios::binary) << asset_bytes::wav(2, 22050);
    {
        eng::SdlAudio audio;
        ASSERT_TRUE(audio.hasDevice());
        for (const char* file : {"/frames.wav", "/pcm.mp3"}) {
            SCOPED_TRACE(file);
            audio.playMusic(dir + file, true);
            EXPECT_EQ(Mix_PlayingMusic(), 1);
            audio.stopMusic();
        }
    }
    unsetenv("SDL_AUDIODRIVER");
    fs::remove_all(dir);
}

// Both once reached the mixer: the music's zero channels crashed it (SIGFPE),
// the picture's size took gigabytes to decode.
TEST(SdlBackends, RefuseAZeroChannelSoundAndAHugePictureBeforeDecoding) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string dir = fs::temp_directory_path() / ("sdl_bad_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir + "/mono0.mp3", std::ios::binary) << asset_bytes::wav(0);
    // The header claims 16000 x 16000, about 1 GB as RGBA, while the data chunk is made for 4 x 4.
    // The expected message about the size can thus only come from reading the header, not from
    // decoding.
    std::ofstream(dir + "/huge.png", std::ios::binary)
        << asset_bytes::kPngSignature + asset_bytes::ihdr(16000, 16000) + asset_bytes::idat(4, 4) +
               asset_bytes::chunk("IEND", "");
    std::ofstream(dir + "/small.png", std::ios::binary) << asset_bytes::png(3, 5);
    {
        eng::SdlAudio audio;
        ASSERT_TRUE(audio.hasDevice());
        audio.playMusic(dir + "/mono0.mp3", true);
        // The refusal shows as nothing playing; the effect path is tried with the same file, since
        // it is loaded separately.
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        audio.playEffect(dir + "/mono0.mp3", false);
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
    unsetenv("SDL_AUDIODRIVER");
    eng::SdlImageLoader images;
    eng::ImageInfo info;
    std::string error;
    EXPECT_FALSE(images.load(dir + "/huge.png", info, error));
    EXPECT_NE(error.find("larger than 8192"), std::string::npos) << error;
    // The same loader still takes an ordinary picture after the refusal.
    ASSERT_TRUE(images.load(dir + "/small.png", info, error)) << error;
    EXPECT_EQ(info.width, 3);
    EXPECT_EQ(info.height, 5);
    fs::remove_all(dir);
}

// Looks a program up as a shell would, folder by folder, and asks whether it may be executed. An
// unset PATH counts as empty and finds nothing; empty entries are skipped.
bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

TEST(WindowHost, ScriptedRunInAWindowTakesAShotAndWritesTheTrace) {
    const bool display = std::getenv("DISPLAY") != nullptr;
    // Without a display the run needs xvfb-run to provide one; with neither there is nothing to
    // test.
    if (!display && !onPath("xvfb-run")) GTEST_SKIP() << "no display and no xvfb-run";
    const fs::path dir =
        fs::temp_directory_path() / ("clueline-window-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path shot = dir / "window.png", trace = dir / "trace.jsonl";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(dir / "script.txt")
        << "wait 0.3\ntap 512 384\nshot \"" << shot.string() << "\"\nquit\n";
    // The window's system libraries (display connection, desktop bus) keep
    // memory to the process end; leaks are checked in-process, not here.
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ") +
                                (display ? "" : "xvfb-run -a ") + CLUELINE_EXE +
                                " --size 800x600 --script " + (dir / "script.txt").string() +
                                " --store " + (dir / "store.txt").string() + " --trace " +
                                trace.string() + " 2>" + (dir / "log.txt").string();
    // The script's quit must lead to a normal exit with status 0.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::ifstream in(trace);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const TraceView view(lines);
    EXPECT_FALSE(view.first("error")) << view.first("error")->raw;
    ASSERT_FALSE(view.screens().empty());
    EXPECT_EQ(view.screens().front(), "HelloWorld");
    // The wait of 0.3 s alone is 18 frames at 60 a second, so a run that stopped early falls
    // short.
    EXPECT_GE(view.events().back().f, 19);

    SDL_Surface* pic = IMG_Load(shot.c_str());
    ASSERT_NE(pic, nullptr) << IMG_GetError();
    EXPECT_EQ(pic->w, 800);
    EXPECT_EQ(pic->h, 600);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(pic, SDL_PIXELFORMAT_RGBA32, 0);
    // Looks at every tenth pixel both ways, 80 x 60 = 4800 samples, and wants more than 2400 of
    // them brighter than near black, so a blank window fails.
    int lit = 0;
    for (int y = 0; y < rgba->h; y += 10)
        for (int x = 0; x < rgba->w; x += 10) {
            const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            if (p[0] + p[1] + p[2] > 30) ++lit;
        }
    EXPECT_GT(lit, 80 * 60 / 2);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(pic);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// A folder of its own for one window run, and the command that plays the
// script there in the window (under Xvfb when there is no display).
struct WindowRun {
    fs::path dir;
    std::string command;
};

WindowRun windowRun(const std::string& script, const std::string& options) {
    static std::atomic<int> runs = 0;
    WindowRun run;
    run.dir = fs::temp_directory_path() /
              ("clueline-run-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
    fs::create_directories(run.dir);
    std::ofstream(run.dir / "script.txt") << script;
    const bool display = std::getenv("DISPLAY") != nullptr;
    run.command = std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ") +
                  (display ? "" : "xvfb-run -a ") + CLUELINE_EXE + " " + options + " --script " +
                  (run.dir / "script.txt").string() + " --store " +
                  (run.dir / "store.txt").string();
    return run;
}

// Wall seconds between the two dumps of "dump, wait 2, dump" played in the
// window, read from the trace as the window writes it; -1 when the run fails.
double wallSecondsOfTwoGameSeconds(const std::string& options) {
    const WindowRun run =
        windowRun("dump\nwait 2\ndump\nquit\n", "--size 320x240 " + options + " --trace -");
    FILE* out = popen((run.command + " 2>/dev/null").c_str(), "r");
    std::vector<std::chrono::steady_clock::time_point> dumps;
    char buffer[4096];
    bool lineStart = true;
    while (out && std::fgets(buffer, sizeof buffer, out)) {
        if (lineStart && std::strstr(buffer, "\"ev\":\"tree\""))
            dumps.push_back(std::chrono::steady_clock::now());
        lineStart = std::strchr(buffer, '\n') != nullptr;
    }
    const int status = out ? pclose(out) : -1;
    std::error_code ec;
    fs::remove_all(run.dir, ec);
    if (status != 0 || dumps.size() != 2) return -1;
    return std::chrono::duration<double>(dumps[1] - dumps[0]).count();
}

// The window once advanced a frame per display refresh: 2 s of game time
// took 1.0 s at 30 fps and 4.0 s at 120 on a 60 Hz display.
TEST(WindowHost, AGameSecondIsAWallSecondAtAnyFrameRate) {
    if (!std::getenv("DISPLAY") && !onPath("xvfb-run"))
        GTEST_SKIP() << "no display and no xvfb-run";
    const struct {
        const char* options;
        double least, most;  // wall seconds
    } cases[] = {
        {"--fps 30", 1.5, 4.0},
        {"--fps 120", 1.5, 4.0},
        {"--fps 60 --speed 4", 0.25, 1.5},
    };
    // At once, so the test takes the time of one run.
    std::vector<std::future<double>> walls;
    for (const auto& c : cases)
        walls.push_back(std::async(std::launch::async, wallSecondsOfTwoGameSeconds, c.options));
    for (size_t i = 0; i < walls.size(); ++i) {
        const double wall = walls[i].get();
        EXPECT_GE(wall, cases[i].least) << cases[i].options;
        EXPECT_LE(wall, cases[i].most) << cases[i].options;
    }
}

std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A window without sound: the one line that says so and nothing from the
// sound library before it.
TEST(WindowHost, WithoutASoundDeviceSaysSoInOneLine) {
    const bool display = std::getenv("DISPLAY") != nullptr;
    if (!display && !onPath("xvfb-run")) GTEST_SKIP() << "no display and no xvfb-run";
    const fs::path dir =
        fs::temp_directory_path() / ("clueline-silent-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << "wait 0.1\nquit\n";
    // Naming a sound card that does not exist makes opening the device fail even on a machine that
    // has one.
    const std::string command =
        std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=alsa ALSA_CARD=no-such-card ") +
        (display ? "" : "xvfb-run -a ") + CLUELINE_EXE + " --script " +
        (dir / "script.txt").string() + " --store " + (dir / "store.txt").string() + " 2>" +
        (dir / "log.txt").string();
    // Missing sound is no reason to stop: the run still ends with status 0.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<std::string> log = readLines(dir / "log.txt");
    // The message looks at the log's ends only when there are lines, since back() on an empty
    // vector is undefined.
    ASSERT_EQ(log.size(), 1u) << (log.empty() ? "" : log[0] + "\n...\n" + log.back());
    EXPECT_TRUE(log[0].starts_with("no audio device")) << log[0];
    EXPECT_NE(log[0].find("the game runs silent"), std::string::npos) << log[0];
    std::error_code ec;
    fs::remove_all(dir, ec);
}

struct Said {
    std::vector<std::string> stderrLines, trace;
};

// A tap off the title's button, played in the window with the options.
Said tapOffTheButton(const std::string& options) {
    const WindowRun run = windowRun("wait 0.2\ntap 100 700\nwait 0.1\nquit\n", options);
    const fs::path log = run.dir / "log.txt", trace = run.dir / "trace.jsonl";
    Said said;
    if (std::system((run.command + " --trace " + trace.string() + " 2>" + log.string()).c_str()) ==
        0)
        said = {readLines(log), readLines(trace)};
    std::error_code ec;
    fs::remove_all(run.dir, ec);
    return said;
}

bool anyHas(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

// Every tap once wrote its position to the terminal.
TEST(WindowHost, DebugLinesGoToTheTraceAndToStderrOnlyWhenVerbose) {
    if (!std::getenv("DISPLAY") && !onPath("xvfb-run"))
        GTEST_SKIP() << "no display and no xvfb-run";
    auto quiet = std::async(std::launch::async, tapOffTheButton, "");
    auto verbose = std::async(std::launch::async, tapOffTheButton, "-v");
    const Said q = quiet.get(), v = verbose.get();
    const std::string tapLine = "x==>100.000000,y==>68.000000";
    ASSERT_FALSE(q.trace.empty()) << "the quiet run failed";
    ASSERT_FALSE(v.trace.empty()) << "the verbose run failed";
    EXPECT_TRUE(anyHas(q.trace, tapLine));
    EXPECT_TRUE(anyHas(v.trace, tapLine));
    EXPECT_FALSE(anyHas(q.stderrLines, "x==>"));
    EXPECT_TRUE(anyHas(v.stderrLines, tapLine));
}

// The options cross into the window module as plain C: full screen was once
// left behind there, so --fullscreen opened a window of the default size.
TEST(WindowHost, FullScreenWithoutASizeTakesTheDisplaysSize) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "no xvfb-run for a display of a known size";
    const struct {
        const char* options;
        const char* bbox;  // the title's backdrop, filling the frame
    } cases[] = {
        {"--fullscreen", "[0,0,1280,1024]"},
        {"--fullscreen --size 800x600", "[0,0,800,600]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const WindowRun run = windowRun("wait 0.2\ndump\nquit\n", "");
        const fs::path trace = run.dir / "trace.jsonl";
        const std::string command =
            std::string(
                "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s "
                "'-screen 0 1280x1024x24' ") +
            CLUELINE_EXE + " " + c.options + " --script " + (run.dir / "script.txt").string() +
            " --store " + (run.dir / "store.txt").string() + " --trace " + trace.string() +
            " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const TraceView view(readLines(trace));
        ASSERT_TRUE(view.first("tree"));
        const std::string tree = view.first("tree")->raw;
        const size_t backdrop = tree.find("\"picture\":\"main_bg.png\"");
        ASSERT_NE(backdrop, std::string::npos);
        const size_t bbox = tree.find("\"bbox\":", backdrop);
        EXPECT_EQ(tree.substr(bbox + 7, std::string(c.bbox).size()), c.bbox);
        std::error_code ec;
        fs::remove_all(run.dir, ec);
    }
}

// The window's trace crosses into the window module and back: a full disk
// there stops the run too.
TEST(WindowHost, ATraceThatCannotBeWrittenEndsTheWindowRunWithAMessage) {
    if (!std::getenv("DISPLAY") && !onPath("xvfb-run"))
        GTEST_SKIP() << "no display and no xvfb-run";
    if (!std::ifstream("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const WindowRun run = windowRun("wait 30\nquit\n", "--trace /dev/full");
    const fs::path log = run.dir / "log.txt";
    const auto started = std::chrono::steady_clock::now();
    const int status = std::system((run.command + " 2>" + log.string()).c_str());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(anyHas(readLines(log), "cannot write the trace"));
    std::error_code ec;
    fs::remove_all(run.dir, ec);
}

// Over ssh without X forwarding: SDL would fall back to a driver that shows
// nothing and the game would run unseen. The host says so and stops instead.
TEST(WindowHost, WithoutADisplaySaysSoInOneLineAndExitsWithStatus2) {
    const fs::path dir =
        fs::temp_directory_path() / ("clueline-nodisplay-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << "wait 5\nquit\n";
    // env -u removes a variable for the started program only. The second case shows that asking
    // for the offscreen driver by name is refused just like having no display.
    const struct {
        const char* name;
        const char* environment;
    } cases[] = {
        {"no display variable", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"},
        {"the offscreen driver asked for",
         "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string command =
            std::string(c.environment) + " ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " +
            CLUELINE_EXE + " --script " + (dir / "script.txt").string() + " --store " +
            (dir / "store.txt").string() + " 2>" + (dir / "log.txt").string();
        const int status = std::system(command.c_str());
        // system() returns a wait status, not an exit code, and WEXITSTATUS means something only
        // after a normal exit.
        ASSERT_TRUE(WIFEXITED(status)) << command;
        EXPECT_EQ(WEXITSTATUS(status), 2) << command;
        const std::vector<std::string> log = readLines(dir / "log.txt");
        // The shell empties the log at each redirect, so this counts the lines of the current case
        // alone.
        ASSERT_EQ(log.size(), 1u) << (log.empty() ? "" : log[0] + "\n" + log.back());
        EXPECT_TRUE(log[0].starts_with("clueline: no display")) << log[0];
        EXPECT_NE(log[0].find("--headless"), std::string::npos) << log[0];
        // No store file means the program stopped before the game got as far as saving anything.
        EXPECT_FALSE(fs::exists(dir / "store.txt")) << "nothing ran";
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
