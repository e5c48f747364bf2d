// The level 1 scenario played with the asset pack removed, and with every
// picture, sound and particle description replaced by a damaged copy: each
// bad file is reported once, nothing crashes or hangs, and where the damage
// leaves the buttons tappable (sounds and descriptions) the same screens come.
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "support/AssetBytes.h"
#include "support/TraceView.h"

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
    RunResult play(const std::string& assets) {
        RunOptions o;
        o.store = (dir_ / "settings.txt").string();
        o.assets = assets;
        const auto began = std::chrono::steady_clock::now();
        RunResult r = runScript(o, readFile(kScenario));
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

}  // namespace
