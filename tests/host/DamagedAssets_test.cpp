// The level 1 scenario played with the asset pack removed, with every
// picture, sound and particle description replaced by a damaged copy, with
// music the game does not play or whose header is bad, and with files that
// are no regular files: each bad file is reported in one line, nothing
// crashes or hangs, and where the damage leaves the buttons tappable
// (sounds and descriptions) the same screens come. The bad music is played
// in the window too, whose mixer once crashed or hung on it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "Shot.h"
#include "support/AssetBytes.h"
#include "support/FifoWatchdog.h"
#include "support/TraceView.h"
#include "support/WindowRun.h"

namespace fs = std::filesystem;

namespace {

const std::string kScenario = std::string(CLUELINE_SCENARIOS) + "/level1_first_finds.txt";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The n-th of four ways to damage a picture: a flipped bit in its image
// data, cut after its header, no PNG at all, a header asking 65536 x 65536.
std::string damagedPicture(std::string png, size_t n) {
    switch (n % 4) {
        case 0:
            png[png.size() / 2] ^= 0x10;
            return png;
        case 1:
            return png.substr(0, 33);
        case 2:
            return "not a picture";
        default: {
            std::string ihdr = "IHDR" + asset_bytes::bigEndian(65536) +
                               asset_bytes::bigEndian(65536) + png.substr(24, 5);
            return asset_bytes::kPngSignature + asset_bytes::chunk("IHDR", ihdr.substr(4)) +
                   png.substr(33);
        }
    }
}

// Garbage, a WAV saying zero channels, or cut inside its header.
std::string damagedSound(const std::string& sound, size_t n) {
    switch (n % 3) {
        case 0:
            return "no sound at all";
        case 1:
            return asset_bytes::wav(0);
        default:
            return sound.substr(0, 20);
    }
}

// Music of each kind the game does not play, or whose header a decoder
// cannot start on: a zero-channel AIFF crashed the window's mixer (SIGFPE),
// a MIDI file of garbage hung it.
struct BadMusic {
    const char* what;
    std::string bytes;
    const char* reason;           // in the line that refuses it
    bool brokeTheWindow = false;  // played in the window too
};

std::vector<BadMusic> badMusic() {
    using namespace asset_bytes;
    std::string opus = oggVorbis(2);
    opus.replace(28, 8, "OpusHead");
    return {
        {"an AIFF of zero channels", aiff(0), "AIFF sound", true},
        {"a MIDI file of garbage", garbageMidi(), "MIDI sound", true},
        {"an Ogg Vorbis of zero channels", oggVorbis(0) + "and pages", "0 channels"},
        {"an Ogg Opus", opus, "Opus"},
        {"an MP3 tag without frames", mp3(0, 64), "without an audio frame"},
        {"a FLAC", "fLaC and its blocks", "FLAC sound"},
    };
}

// The texts of the error lines.
std::vector<std::string> errorTexts(const TraceView& tv) {
    std::vector<std::string> texts;
    for (const TraceEvent& e : tv.all("error")) texts.push_back(e.str("text"));
    return texts;
}

class DamagedAssetsTest : public ::testing::Test {
protected:
    DamagedAssetsTest() {
        char pattern[] = "/tmp/clueline-damaged-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    ~DamagedAssetsTest() override { fs::remove_all(dir_); }

    using Damage = std::function<std::string(const std::string& bytes, size_t n)>;
    // A copy of the pack with each file of a kind damaged; null: kept.
    std::string copyPack(const Damage& picture, const Damage& sound, const Damage& description) {
        const fs::path pack = dir_ / "pack";
        fs::create_directories(pack);
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(CLUELINE_DEFAULT_ASSETS)) {
            if (!e.is_regular_file()) continue;
            const std::string ext = e.path().extension();
            const Damage& damage = ext == ".png" ? picture : ext == ".plist" ? description : sound;
            std::string bytes = readFile(e.path());
            if (damage) bytes = damage(bytes, n++);
            std::ofstream(pack / e.path().filename(), std::ios::binary) << bytes;
        }
        return pack;
    }
    RunOptions options(const std::string& assets) const {
        RunOptions o;
        o.store = (dir_ / "settings.txt").string();
        o.assets = assets;
        return o;
    }
    RunResult play(const std::string& assets, const std::string& script = readFile(kScenario)) {
        const auto began = std::chrono::steady_clock::now();
        RunResult r = runScript(options(assets), script);
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(30));
        return r;
    }
    // The file named by each error line, and how often.
    static std::map<std::string, int> reported(const TraceView& tv) {
        std::map<std::string, int> files;
        for (const TraceEvent& e : tv.all("error")) {
            const std::string text = e.str("text");
            const size_t open = text.find('"'), close = text.find('"', open + 1);
            if (open != std::string::npos && close != std::string::npos)
                ++files[fs::path(text.substr(open + 1, close - open - 1)).filename()];
        }
        return files;
    }

    fs::path dir_;
};

TEST_F(DamagedAssetsTest, WithoutThePackEachMissingFileIsReportedOnceAndTheRunEnds) {
    fs::create_directories(dir_ / "empty");
    const RunResult r = play((dir_ / "empty").string());
    ASSERT_EQ(r.exitStatus, 0);
    const TraceView tv(r);
    EXPECT_EQ(tv.screens().front(), "HelloWorld");
    const std::map<std::string, int> files = reported(tv);
    EXPECT_EQ(files.count("play.png"), 1u);
    EXPECT_EQ(files.count("BGM.mp3"), 1u);
    for (const auto& [file, times] : files) {
        if (file.ends_with(".png") || file.ends_with(".mp3") || file.ends_with(".wav")) {
            EXPECT_EQ(times, 1) << file;
        }
    }
}

TEST_F(DamagedAssetsTest, DamagedPicturesAreEachReportedOnceAndNothingCrashes) {
    const RunResult r = play(copyPack(damagedPicture, damagedSound, nullptr));
    ASSERT_EQ(r.exitStatus, 0);
    const TraceView tv(r);
    EXPECT_EQ(tv.screens().front(), "HelloWorld");
    const std::map<std::string, int> files = reported(tv);
    EXPECT_GT(files.size(), 5u);
    for (const auto& [file, times] : files) {
        if (file.ends_with(".png")) {
            EXPECT_EQ(times, 1) << file;
        }
    }
}

TEST_F(DamagedAssetsTest, DamagedSoundsAndDescriptionsChangeNoScreen) {
    const RunResult good = play(CLUELINE_DEFAULT_ASSETS);
    const auto cut = [](const std::string& bytes, size_t) {
        return bytes.substr(0, bytes.size() / 2);
    };
    const RunResult r = play(copyPack(nullptr, damagedSound, cut));
    ASSERT_EQ(r.exitStatus, 0);
    const TraceView tv(r);
    EXPECT_EQ(tv.screens(), TraceView(good).screens());
    const std::map<std::string, int> files = reported(tv);
    for (const char* file : {"BGM.mp3", "Correct_tap.wav", "right.plist"})
        EXPECT_EQ(files.count(file), 1u) << file;
    for (const auto& [file, times] : files) {
        if (!file.ends_with(".plist")) {  // a sparkle per find
            EXPECT_EQ(times, 1) << file;
        }
    }
}

TEST_F(DamagedAssetsTest, MusicOfAKindTheGameDoesNotPlayIsRefusedInOneLine) {
    const std::vector<std::string> goodScreens = TraceView(play(CLUELINE_DEFAULT_ASSETS)).screens();
    const std::string pack = copyPack(nullptr, nullptr, nullptr);
    for (const BadMusic& music : badMusic()) {
        SCOPED_TRACE(music.what);
        std::ofstream(pack + "/BGM.mp3", std::ios::binary) << music.bytes;
        const RunResult r = play(pack);
        ASSERT_EQ(r.exitStatus, 0);
        const TraceView tv(r);
        const std::vector<std::string> errors = errorTexts(tv);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("cannot play music \"" + pack + "/BGM.mp3\""), std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find(music.reason), std::string::npos) << errors[0];
        EXPECT_EQ(tv.screens(), goodScreens);
    }
}

// The window refuses what headless refuses, in the same line, and plays on.
TEST_F(DamagedAssetsTest, TheWindowRefusesTheMusicItsMixerCrashedOrHungOn) {
    if (!WindowHostAvailable()) GTEST_SKIP() << "no display and no xvfb-run";
    const std::string pack = copyPack(nullptr, nullptr, nullptr);
    const std::string script = "wait 0.5\ntap-node play.png\nwait 1.5\n";
    for (const BadMusic& music : badMusic()) {
        if (!music.brokeTheWindow) continue;
        SCOPED_TRACE(music.what);
        std::ofstream(pack + "/BGM.mp3", std::ios::binary) << music.bytes;
        std::vector<std::string> trace;
        ASSERT_TRUE(RunInWindow(options(pack), script, trace));
        const TraceView window(trace), headless(play(pack, script));
        EXPECT_EQ(errorTexts(window), errorTexts(headless));
        ASSERT_EQ(errorTexts(window).size(), 1u);
        EXPECT_NE(errorTexts(window)[0].find(music.reason), std::string::npos);
        EXPECT_EQ(window.screens(), headless.screens());
        EXPECT_EQ(window.screens().back(), "LevelScene");
    }
}

// A FIFO blocked the start for ever; a link to /dev/zero as a particle
// description was read without end.
TEST_F(DamagedAssetsTest, FilesThatAreNoRegularFilesAreRefusedWithoutWaiting) {
    const std::vector<std::string> goodScreens = TraceView(play(CLUELINE_DEFAULT_ASSETS)).screens();
    const fs::path pack = copyPack(nullptr, nullptr, nullptr);
    const struct {
        const char* file;
        const char* kind;
    } odd[] = {
        {"main_bg.png", "a FIFO"},        // the title's backdrop
        {"BGM.mp3", "a FIFO"},            // the title's music
        {"right.plist", "a device"},      // a find's sparkle, a link to /dev/zero
        {"Correct_tap.wav", "a device"},  // a find's sound, likewise
        {"Button Tap.wav", "a folder"},   // every button's click
    };
    std::vector<fs::path> fifos;
    for (const auto& o : odd) {
        const fs::path file = pack / o.file;
        fs::remove(file);
        if (std::string(o.kind) == "a FIFO") {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
            fifos.push_back(file);
        } else if (std::string(o.kind) == "a device") {
            fs::create_symlink("/dev/zero", file);
        } else {
            fs::create_directory(file);
        }
    }
    const FifoWatchdog watchdog(fifos);
    const auto began = std::chrono::steady_clock::now();
    const RunResult r = play(pack.string());
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(8));
    ASSERT_EQ(r.exitStatus, 0);
    const TraceView tv(r);
    EXPECT_EQ(tv.screens(), goodScreens);
    const std::map<std::string, int> files = reported(tv);
    for (const auto& o : odd) {
        SCOPED_TRACE(o.file);
        ASSERT_EQ(files.count(o.file), 1u);
        if (!std::string(o.file).ends_with(".plist")) {  // a sparkle per find
            EXPECT_EQ(files.at(o.file), 1);
        }
        for (const std::string& text : errorTexts(tv)) {
            if (text.find(o.file) == std::string::npos) continue;
            EXPECT_NE(text.find(std::string(o.kind) + ", not a regular file"), std::string::npos)
                << text;
        }
    }
}

// Pictures whose chunks are whole and summed right but whose image data
// does not inflate: only the decoder finds them, and its library wrote a line
// of its own to stderr beside the game's.
TEST_F(DamagedAssetsTest, ThePictureDecoderInTheWindowAddsNoLineOfItsOwn) {
    if (!WindowHostAvailable()) GTEST_SKIP() << "no display and no xvfb-run";
    using namespace asset_bytes;
    const std::string pack = copyPack(nullptr, nullptr, nullptr);
    const std::string end = chunk("IEND", "");
    std::ofstream(pack + "/main_bg.png", std::ios::binary)
        << kPngSignature + ihdr(1024, 768) + chunk("IDAT", "\x78\x9c not deflate at all") + end;
    std::ofstream(pack + "/investigation.png", std::ios::binary)
        << kPngSignature + ihdr(600, 160) + idat(600, 2) + end;  // two rows of 160
    std::vector<std::string> trace, log;
    ASSERT_TRUE(RunInWindow(options(pack), "wait 0.3\n", trace, &log));
    for (const char* file : {"main_bg.png", "investigation.png"}) {
        SCOPED_TRACE(file);
        int lines = 0;
        for (const std::string& line : log) lines += line.find(file) != std::string::npos;
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(reported(TraceView(trace)).count(file), 1u);
    }
    for (const std::string& line : log) EXPECT_EQ(line.find("libpng"), std::string::npos) << line;
}

// A headless run decodes its pictures only for a shot, through the same
// decoder: one line of the game's for a picture that does not inflate.
TEST_F(DamagedAssetsTest, AShotDecodesWithTheGamesOwnLineOnly) {
    using namespace asset_bytes;
    const std::string pack = copyPack(nullptr, nullptr, nullptr);
    std::ofstream(pack + "/main_bg.png", std::ios::binary)
        << kPngSignature + ihdr(1024, 768) + chunk("IDAT", "\x78\x9c not deflate at all") +
               chunk("IEND", "");
    RunOptions o = options(pack);
    o.shot = TakeShot;
    const std::string file = (dir_ / "title.png").string();
    testing::internal::CaptureStderr();
    const RunResult r = runScript(o, "wait 0.3\nshot \"" + file + "\"\nshot \"" + file + "\"\n");
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(r.exitStatus, 0);
    EXPECT_EQ(said.find("libpng"), std::string::npos) << said;
    EXPECT_EQ(reported(TraceView(r)).count("main_bg.png"), 1u);
}

}  // namespace
