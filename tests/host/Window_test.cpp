// The desktop window: its wheel pinch, its sound device, a scripted run in a
// real window (under Xvfb when there is no display), and no window at all.
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <sdl/SdlAudio.h>
#include <sdl/SdlImageLoader.h>
#include <sdl/WheelPinch.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/AssetBytes.h"
#include "support/TraceView.h"

namespace fs = std::filesystem;

namespace {

struct Sent {
    eng::TouchPhase phase;
    int id;
    eng::Vec2 at;
};

class WheelPinchTest : public ::testing::Test {
protected:
    eng::WheelPinch::Emit emit() {
        return [this](eng::TouchPhase p, int id, eng::Vec2 v) { sent.push_back({p, id, v}); };
    }
    float distance(size_t first) const { return sent[first + 1].at.x - sent[first].at.x; }
    eng::WheelPinch pinch;
    std::vector<Sent> sent;
};

TEST_F(WheelPinchTest, TwoFingersAboutThePointerMoveApartOnTheNextFrameAndLiftWhenQuiet) {
    pinch.wheel({500, 300}, 1, 0.0, emit());
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].phase, eng::TouchPhase::Began);
    EXPECT_EQ(sent[0].id, eng::WheelPinch::kFingerA);
    EXPECT_EQ(sent[1].id, eng::WheelPinch::kFingerB);
    EXPECT_FLOAT_EQ((sent[0].at.x + sent[1].at.x) / 2, 500);
    EXPECT_FLOAT_EQ(sent[0].at.y, 300);
    EXPECT_FLOAT_EQ(distance(0), eng::WheelPinch::kStartDistance);

    pinch.tick(0.01, emit());  // the downs' frame: no move yet
    ASSERT_EQ(sent.size(), 2u);
    pinch.tick(0.02, emit());
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[2].phase, eng::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(distance(2), eng::WheelPinch::kStartDistance * eng::WheelPinch::kStepFactor);

    pinch.wheel({900, 100}, -2, 0.1, emit());  // the centre stays where the pinch began
    pinch.tick(0.11, emit());
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_LT(distance(4), eng::WheelPinch::kStartDistance);
    EXPECT_FLOAT_EQ((sent[4].at.x + sent[5].at.x) / 2, 500);

    pinch.tick(0.2, emit());
    EXPECT_EQ(sent.size(), 6u);
    EXPECT_TRUE(pinch.active());
    pinch.tick(0.11 + eng::WheelPinch::kQuietSeconds, emit());
    ASSERT_EQ(sent.size(), 8u);
    EXPECT_EQ(sent[6].phase, eng::TouchPhase::Ended);
    EXPECT_FALSE(pinch.active());
}

TEST_F(WheelPinchTest, DistanceStaysWithinItsLimitsAndCancelLiftsTheFingers) {
    pinch.wheel({10, 10}, 200, 0.0, emit());
    pinch.tick(0.01, emit());
    pinch.tick(0.02, emit());
    EXPECT_FLOAT_EQ(distance(2), eng::WheelPinch::kMaxDistance);
    pinch.cancel(emit());
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[4].phase, eng::TouchPhase::Cancelled);
    EXPECT_FALSE(pinch.active());
}

// "BGM.mp3" of the pack holds WAV data: sound is found by content, not name.
TEST(SdlAudio, PlaysMusicAndEffectsRecognisedByContent) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        eng::SdlAudio audio;
        ASSERT_TRUE(audio.hasDevice());
        audio.playMusic(CLUELINE_DEFAULT_ASSETS "/BGM.mp3", true);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        audio.pauseMusic();
        EXPECT_EQ(Mix_PausedMusic(), 1);
        audio.resumeMusic();
        EXPECT_EQ(Mix_PausedMusic(), 0);
        audio.playEffect(CLUELINE_DEFAULT_ASSETS "/Button Tap.wav", false);
        EXPECT_EQ(Mix_Playing(-1), 1);
        audio.playEffect(CLUELINE_DEFAULT_ASSETS "/no such sound.wav", false);  // logged, no crash
        audio.stopAllEffects();
        EXPECT_EQ(Mix_Playing(-1), 0);
        audio.stopMusic();
        EXPECT_EQ(Mix_PlayingMusic(), 0);
    }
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
    std::ofstream(dir + "/huge.png", std::ios::binary)
        << asset_bytes::kPngSignature + asset_bytes::ihdr(16000, 16000) + asset_bytes::idat(4, 4) +
               asset_bytes::chunk("IEND", "");
    std::ofstream(dir + "/small.png", std::ios::binary) << asset_bytes::png(3, 5);
    {
        eng::SdlAudio audio;
        ASSERT_TRUE(audio.hasDevice());
        audio.playMusic(dir + "/mono0.mp3", true);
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
    ASSERT_TRUE(images.load(dir + "/small.png", info, error)) << error;
    EXPECT_EQ(info.width, 3);
    EXPECT_EQ(info.height, 5);
    fs::remove_all(dir);
}

bool onPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

TEST(WindowHost, ScriptedRunInAWindowTakesAShotAndWritesTheTrace) {
    const bool display = std::getenv("DISPLAY") != nullptr;
    if (!display && !onPath("xvfb-run")) GTEST_SKIP() << "no display and no xvfb-run";
    const fs::path dir =
        fs::temp_directory_path() / ("clueline-window-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path shot = dir / "window.png", trace = dir / "trace.jsonl";
    std::ofstream(dir / "script.txt")
        << "wait 0.3\ntap 512 384\nshot \"" << shot.string() << "\"\nquit\n";
    // The window's system libraries (display connection, desktop bus) keep
    // memory to the process end; leaks are checked in-process, not here.
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ") +
                                (display ? "" : "xvfb-run -a ") + CLUELINE_EXE +
                                " --size 800x600 --script " + (dir / "script.txt").string() +
                                " --store " + (dir / "store.txt").string() + " --trace " +
                                trace.string() + " 2>" + (dir / "log.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::ifstream in(trace);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const TraceView view(lines);
    EXPECT_FALSE(view.first("error")) << view.first("error")->raw;
    ASSERT_FALSE(view.screens().empty());
    EXPECT_EQ(view.screens().front(), "HelloWorld");
    EXPECT_GE(view.events().back().f, 19);

    SDL_Surface* pic = IMG_Load(shot.c_str());
    ASSERT_NE(pic, nullptr) << IMG_GetError();
    EXPECT_EQ(pic->w, 800);
    EXPECT_EQ(pic->h, 600);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(pic, SDL_PIXELFORMAT_RGBA32, 0);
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
    const std::string command =
        std::string("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=alsa ALSA_CARD=no-such-card ") +
        (display ? "" : "xvfb-run -a ") + CLUELINE_EXE + " --script " +
        (dir / "script.txt").string() + " --store " + (dir / "store.txt").string() + " 2>" +
        (dir / "log.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<std::string> log = readLines(dir / "log.txt");
    ASSERT_EQ(log.size(), 1u) << (log.empty() ? "" : log[0] + "\n...\n" + log.back());
    EXPECT_TRUE(log[0].starts_with("no audio device")) << log[0];
    EXPECT_NE(log[0].find("the game runs silent"), std::string::npos) << log[0];
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// Over ssh without X forwarding: SDL would fall back to a driver that shows
// nothing and the game would run unseen. The host says so and stops instead.
TEST(WindowHost, WithoutADisplaySaysSoInOneLineAndExitsWithStatus2) {
    const fs::path dir =
        fs::temp_directory_path() / ("clueline-nodisplay-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << "wait 5\nquit\n";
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
        ASSERT_TRUE(WIFEXITED(status)) << command;
        EXPECT_EQ(WEXITSTATUS(status), 2) << command;
        const std::vector<std::string> log = readLines(dir / "log.txt");
        ASSERT_EQ(log.size(), 1u) << (log.empty() ? "" : log[0] + "\n" + log.back());
        EXPECT_TRUE(log[0].starts_with("clueline: no display")) << log[0];
        EXPECT_NE(log[0].find("--headless"), std::string::npos) << log[0];
        EXPECT_FALSE(fs::exists(dir / "store.txt")) << "nothing ran";
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
