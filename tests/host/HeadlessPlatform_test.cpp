#include <engine/Audio.h>
#include <engine/Label.h>
#include <engine/Scene.h>
#include <gtest/gtest.h>
#include <headless/HeadlessPlatform.h>

#include <filesystem>
#include <fstream>

#include "support/TraceView.h"

namespace {

std::string folderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

std::string writeBytes(const std::string& name, const std::string& bytes) {
    const std::string path = folderOf(TempStorePath()) + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

// Signature, IHDR length 13, "IHDR", width 300, height 2 (big-endian).
const std::string kHeader = kSignature + std::string("\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x02", 16);

TEST(HeadlessImageLoader, ReadsTheSizeFromThePngHeader) {
    eng::HeadlessImageLoader loader;
    eng::ImageInfo info;
    std::string error;
    ASSERT_TRUE(loader.load(writeBytes("ok.png", kHeader + "rest"), info, error)) << error;
    EXPECT_EQ(info.width, 300);
    EXPECT_EQ(info.height, 2);
}

TEST(HeadlessImageLoader, RefusesBadFilesNamingTheProblem) {
    struct Case {
        std::string path;
        const char* problem;
    };
    const std::string folder = folderOf(TempStorePath());
    const Case cases[] = {
        {folder + "missing.png", "cannot open"},
        {writeBytes("jpeg.png", "\xff\xd8\xff\xe0 not a png at all"), "signature"},
        {writeBytes("short.png", kSignature + std::string("\0\0\0\x0dIH", 6)), "truncated"},
        {writeBytes("empty.png", ""), "signature"},
        {writeBytes("zero.png", kSignature + std::string("\0\0\0\x0dIHDR\0\0\0\0\0\0\0\x02", 16)),
         "size"},
    };
    for (const Case& c : cases) {
        eng::HeadlessImageLoader loader;
        eng::ImageInfo info;
        std::string error;
        EXPECT_FALSE(loader.load(c.path, info, error)) << c.path;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.path << ": " << error;
    }
}

TEST(HeadlessTextMeasurer, FixedMetricsPerCodePoint) {
    eng::HeadlessTextMeasurer text;
    eng::Size size;
    ASSERT_TRUE(text.measure("Arial", 20, "00:00", size));
    EXPECT_FLOAT_EQ(size.width, 0.55f * 20 * 5);
    EXPECT_FLOAT_EQ(size.height, 25);
    ASSERT_TRUE(text.measure("Arial", 10, "caf\xc3\xa9", size));  // four code points
    EXPECT_FLOAT_EQ(size.width, 0.55f * 10 * 4);
    EXPECT_TRUE(text.measure("Helvetica", 10, "a", size));
    EXPECT_FALSE(text.measure("", 10, "a", size));
}

TEST(HeadlessTextMeasurer, AFontWithoutANameIsReportedOncePerRunNotPerLabel) {
    for (int run = 0; run < 2; ++run) {
        RunOptions o;
        o.store = TempStorePath();
        o.startScene = [] {
            eng::Scene* s = eng::Scene::create("Labels");
            for (const char* text : {"one", "two", "three"})
                s->addChild(eng::Label::create(text, "", 20));
            s->addChild(eng::Label::create("found", "Arial", 20));
            return s;
        };
        const TraceView tv(runScript(o, "frame\n"));
        EXPECT_EQ(tv.all("error").size(), 1u) << "run " << run;
    }
}

TEST(HeadlessAudio, AMissingOrEmptySoundIsReportedOnceAndTheRunGoesOn) {
    RunOptions o;
    o.store = TempStorePath();
    o.assets = folderOf(o.store) + "sounds";
    std::filesystem::create_directories(o.assets);
    std::ofstream(o.assets + "/silence.wav").close();
    o.startScene = [] {
        eng::Scene* s = eng::Scene::create("Sounds");
        s->scheduleOnce("play", 0, [](float) {
            for (int i = 0; i < 2; ++i) {
                eng::Audio::instance().playEffect("no such sound.wav");
                eng::Audio::instance().playBackgroundMusic("no such tune.mp3", true);
                eng::Audio::instance().playEffect("silence.wav");
            }
        });
        return s;
    };
    const TraceView tv(runScript(o, "wait 0.1\n"));
    const auto errors = tv.all("error");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].str("text").find("no such sound.wav"), std::string::npos);
    EXPECT_NE(errors[1].str("text").find("no such tune.mp3"), std::string::npos);
    EXPECT_NE(errors[2].str("text").find("silence.wav"), std::string::npos);
    EXPECT_EQ(tv.all("effect").size(), 4u);
}

TEST(HeadlessAudio, RecordsCallsInOrder) {
    eng::HeadlessAudio audio;
    audio.playMusic("BGM.mp3", true);
    audio.playEffect("Button Tap.wav", false);
    audio.pauseMusic();
    audio.stopAllEffects();
    EXPECT_EQ(audio.calls(),
              (std::vector<std::string>{"playMusic BGM.mp3 loop", "playEffect Button Tap.wav",
                                        "pauseMusic", "stopAllEffects"}));
}

}  // namespace
