/*
 * Checks what a run without a window accepts and refuses: pictures by their PNG chunks, sounds by
 * their headers, text by fixed metrics. Pictures reach the loader as files written beside the
 * temporary store, while sound headers are checked straight from memory; both look for a fragment
 * of the error text, so rewording a message can fail a case here. The empty-font and refused-sound
 * checks play a small scene through runScript and count the error events in its trace, because a
 * problem must be reported once per run however often it recurs.
 */
#include <engine/Audio.h>
#include <engine/Label.h>
#include <engine/Scene.h>
#include <engine/SoundHeader.h>
#include <gtest/gtest.h>
#include <headless/HeadlessPlatform.h>

#include <filesystem>
#include <fstream>

#include "support/AssetBytes.h"
#include "support/TraceView.h"

namespace {

// Keeps the trailing slash, so a bare file name can be appended: "/tmp/a/store.txt" gives
// "/tmp/a/". A path without a slash gives an empty string, since npos + 1 wraps round to 0.
std::string folderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

std::string writeBytes(const std::string& name, const std::string& bytes) {
    const std::string path = folderOf(TempStorePath()) + name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a loader opens it. A file already there under that name is overwritten.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(HeadlessImageLoader, ReadsTheSizeFromThePngHeader) {
    eng::HeadlessImageLoader loader;
    eng::ImageInfo info;
    std::string error;
    ASSERT_TRUE(loader.load(writeBytes("ok.png", asset_bytes::png(300, 2)), info, error)) << error;
    // 300 does not fit in one byte (0x012c), so a loader that took just the low byte of the
    // big-endian field would report 44 here.
    EXPECT_EQ(info.width, 300);
    EXPECT_EQ(info.height, 2);
}

// A picture let go after a screen switch and loaded again is not read again
// in the same run; a new run reads it afresh.
TEST(HeadlessImageLoader, ChecksEachFileOncePerRun) {
    const std::string good = writeBytes("once.png", asset_bytes::png(4, 3));
    const std::string bad = writeBytes("once_bad.png", "not a picture");
    eng::HeadlessImageLoader run;
    eng::ImageInfo info;
    std::string error;
    ASSERT_TRUE(run.load(good, info, error)) << error;
    EXPECT_FALSE(run.load(bad, info, error));
    // The two files swap roles behind the loader's back: the good one turns to garbage, the bad
    // one becomes a valid 5 x 6 picture. From here on, the answers of the first loader can only be
    // right if it remembers them.
    std::ofstream(good, std::ios::binary) << "not a picture any more";
    std::ofstream(bad, std::ios::binary) << asset_bytes::png(5, 6);
    // Cleared so that the 4 x 3 below must come from the second load and not be left over from the
    // first.
    info = {};
    ASSERT_TRUE(run.load(good, info, error)) << error;
    EXPECT_EQ(info.width, 4);
    EXPECT_EQ(info.height, 3);
    // Refusals are remembered as well as sizes, together with their reason.
    EXPECT_FALSE(run.load(bad, info, error));
    EXPECT_NE(error.find("signature"), std::string::npos) << error;
    // The memory belongs to the loader object, so a fresh one stands for a new run and sees the
    // swapped contents.
    eng::HeadlessImageLoader next;
    EXPECT_FALSE(next.load(good, info, error));
    ASSERT_TRUE(next.load(bad, info, error)) << error;
    EXPECT_EQ(info.width, 5);
}

// Headless reads no pixels, yet it refuses what the window's decoder would,
// so that tests see bad assets; and no picture larger than a texture passes.
TEST(HeadlessImageLoader, RefusesBadFilesNamingTheProblem) {
    using namespace asset_bytes;
    struct Case {
        std::string path;
        const char* problem;
    };
    const std::string folder = folderOf(TempStorePath());
    const std::string sig = kPngSignature;
    const std::string end = chunk("IEND", "");
    const std::string data = idat(2, 2);
    std::string badCrc = sig + ihdr(2, 2) + data + end;
    // The signature takes 8 bytes and the IHDR chunk 4 + 4 + 13 before its checksum, which
    // therefore starts at byte 29. The size fields stay valid, so only the checksum can give this
    // file away.
    badCrc[29] ^= 1;
    std::string badData = sig + ihdr(2, 2) + data + end;
    // The IDAT chunk starts at 33 and its data at 41, after length and type, so this flips a bit
    // in the third data byte while the stored checksum stays as it was.
    badData[33 + 10] ^= 0x40;  // inside the image data
    // Apart from the missing and the empty file, each row breaks one thing and keeps what comes
    // before it valid, so that the named problem is the first one met. The truncated header passes
    // its length, 6, because the text starts with zero bytes that would otherwise end it.
    const Case cases[] = {
        {folder + "missing.png", "cannot open"},
        {writeBytes("jpeg.png", "\xff\xd8\xff\xe0 not a png at all"), "signature"},
        {writeBytes("short.png", sig + std::string("\0\0\0\x0dIH", 6)), "truncated"},
        {writeBytes("empty.png", ""), "signature"},
        {writeBytes("zero.png", sig + ihdr(0, 2) + data + end), "size"},
        {writeBytes("huge.png", sig + ihdr(65536, 65536) + data + end), "larger than 8192"},
        {writeBytes("wide.png", sig + ihdr(8193, 1) + data + end), "larger than 8192"},
        {writeBytes("cut.png", sig + ihdr(2, 2)), "truncated"},
        {writeBytes("cutdata.png", sig + ihdr(2, 2) + data.substr(0, 20)), "truncated"},
        {writeBytes("noend.png", sig + ihdr(2, 2) + data), "truncated"},
        {writeBytes("nodata.png", sig + ihdr(2, 2) + end), "without image data"},
        {writeBytes("colour.png", sig + ihdr(2, 2, 8, 5) + data + end), "colour type"},
        {writeBytes("depth.png", sig + ihdr(2, 2, 4, 6) + data + end), "bit depth"},
        {writeBytes("palette.png", sig + ihdr(2, 2, 8, 3) + data + end), "palette"},
        {writeBytes("crc.png", badCrc), "checksum"},
        {writeBytes("baddata.png", badData), "IDAT has a wrong checksum"},
    };
    for (const Case& c : cases) {
        eng::HeadlessImageLoader loader;
        eng::ImageInfo info;
        std::string error;
        EXPECT_FALSE(loader.load(c.path, info, error)) << c.path;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.path << ": " << error;
    }
    // The largest texture side is still a picture.
    eng::HeadlessImageLoader loader;
    eng::ImageInfo info;
    std::string error;
    // The image data is still that of a 2 x 2 picture, so this passes only as long as the loader
    // does not compare the data with the size in the header.
    EXPECT_TRUE(
        loader.load(writeBytes("big.png", sig + ihdr(8192, 8192) + data + end), info, error))
        << error;
}

// A music file saying zero channels once crashed the window's mixer at the
// title; a MIDI file hung it. Only WAV, Ogg Vorbis and MP3 pass, each with a
// header a decoder can start on.
TEST(SoundHeader, PassesOnlyTheFormatsTheGamePlaysWithSoundHeaders) {
    using namespace asset_bytes;
    using Format = eng::SoundHeader::Format;
    std::string cut = wav(1);
    // The format chunk's 16 bytes run from 20 to 36, after the 12-byte RIFF header and the 8-byte
    // chunk header.
    cut.resize(30);  // inside the format chunk
    std::string noData = wav(1);
    noData.resize(44 - 8);
    std::string opus = oggVorbis(2);
    // The first packet starts at 28, after a 27-byte page header and a segment table of one entry.
    opus.replace(28, 8, "OpusHead");
    std::string layer2 = mp3(2);
    // The two layer bits of 0xfd are 10, which means layer II; the sync bits stay whole.
    layer2[1] = '\xfd';
    std::string freeBitrate = mp3(2);
    freeBitrate[2] = '\x00';
    std::string badRate = mp3(2);
    // 0x9c is 1001 11 00: bitrate index 9 is usable, but rate index 3 is reserved.
    badRate[2] = '\x9c';
    struct Case {
        std::string bytes;
        const char* problem;  // null: passes
        // Compared for passing cases only; rows that give none expect WAV.
        Format format = Format::Wav;
    };
    // Vorbis block sizes are powers of two from 64 to 8192, the first no larger than the second: 6
    // and 13 are the outer limits, 5 is too small, and 11 before 8 is the wrong way round. The MP3
    // cut at 210 keeps just its tag, 10 + 200 bytes, so the zeros after it are padding to be
    // skipped before the first frame.
    const Case cases[] = {
        {wav(1), nullptr},
        {wav(2, 44100), nullptr},
        {wav(1, 8000, 8), nullptr},
        {wav(2, 48000, 32, 3), nullptr},  // IEEE float
        {oggVorbis(2), nullptr, Format::OggVorbis},
        {oggVorbis(1, 8000, 6, 13) + "setup and audio pages", nullptr, Format::OggVorbis},
        {mp3(3), nullptr, Format::Mp3},
        {mp3(1, 200), nullptr, Format::Mp3},
        {mp3(1, 200).substr(0, 210) + std::string(50, '\0') + mp3(1), nullptr, Format::Mp3},
        {wav(0), "0 channels"},
        {wav(9), "9 channels"},
        {wav(1, 0), "rate of 0 Hz"},
        {wav(1, 8000, 0), "zero size"},
        {wav(1, 8000, 12), "disagree"},
        {wav(1, 8000, 16, 99), "encoding 99"},
        {cut, "cut short"},
        {noData, "without data"},
        {std::string("RIFF\x04\0\0\0WAVE", 12), "without a format chunk"},
        {oggVorbis(0), "Vorbis header says 0 channels"},
        {oggVorbis(9), "9 channels"},
        {oggVorbis(2, 0), "rate of 0 Hz"},
        {oggVorbis(2, 44100, 11, 8), "block sizes"},
        {oggVorbis(2, 44100, 5, 8), "block sizes"},
        {oggVorbis(2).substr(0, 40), "cut short"},
        {std::string("OggS\0\0", 6) + std::string(30, '\0'), "without a first page"},
        {opus, "Opus"},
        {mp3(0, 100), "without an audio frame"},
        {mp3(1, 100).substr(0, 60), "runs past the end"},
        {mp3(1).substr(0, 416), "cut short"},  // one byte short
        {layer2, "not layer III"},
        {freeBitrate, "bitrate index 0"},
        {badRate, "rate index 3"},
        {aiff(0), "AIFF sound"},
        {aiff(2), "AIFF sound"},
        {garbageMidi(), "MIDI sound"},
        {"fLaC and its blocks", "FLAC sound"},
        {"Creative Voice File\x1a\x1a", "VOC sound"},
        {"", "empty"},
        {"plain text, no sound", "not a WAV, Ogg Vorbis or MP3 file"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Starts as a value no case expects, so a check that passes without setting the format
        // fails below.
        Format format = Format(-1);
        const bool ok = eng::SoundHeader::check(
            reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), error, &format);
        EXPECT_EQ(ok, c.problem == nullptr) << c.bytes.substr(0, 12) << ": " << error;
        if (c.problem) {
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        } else {
            EXPECT_EQ(format, c.format) << c.bytes.substr(0, 12);
        }
    }
}

TEST(HeadlessTextMeasurer, FixedMetricsPerCodePoint) {
    eng::HeadlessTextMeasurer text;
    eng::Size size;
    ASSERT_TRUE(text.measure("Arial", 20, "00:00", size));
    EXPECT_FLOAT_EQ(size.width, 0.55f * 20 * 5);
    EXPECT_FLOAT_EQ(size.height, 25);
    // The last letter takes two bytes in UTF-8, so counting bytes would give 5 x 5.5 = 27.5
    // instead of 22.
    ASSERT_TRUE(text.measure("Arial", 10, "caf\xc3\xa9", size));  // four code points
    EXPECT_FLOAT_EQ(size.width, 0.55f * 10 * 4);
    EXPECT_TRUE(text.measure("Helvetica", 10, "a", size));
    // An unfamiliar font name is measured like any other; an empty one is refused.
    EXPECT_FALSE(text.measure("", 10, "a", size));
}

TEST(HeadlessTextMeasurer, AFontWithoutANameIsReportedOncePerRunNotPerLabel) {
    // The second run must report the font again, which fails if the record of reported fonts
    // outlives a run.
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
        // Three labels share the empty font name and a fourth has a real one, so one error is
        // expected, not three or four.
        const TraceView tv(runScript(o, "frame\n"));
        EXPECT_EQ(tv.all("error").size(), 1u) << "run " << run;
    }
}

TEST(HeadlessAudio, ASoundTheMixerWouldRefuseIsReportedOnceAndTheRunGoesOn) {
    RunOptions o;
    o.store = TempStorePath();
    o.assets = folderOf(o.store) + "sounds";
    std::filesystem::create_directories(o.assets);
    std::ofstream(o.assets + "/silence.wav").close();
    std::ofstream(o.assets + "/noise.wav") << "garbage, no header at all";
    std::ofstream(o.assets + "/mono0.wav") << asset_bytes::wav(0);
    o.startScene = [] {
        eng::Scene* s = eng::Scene::create("Sounds");
        // Played from a scheduled call, so the sounds are asked for while the scene is running and
        // not while it is being built.
        s->scheduleOnce("play", 0, [](float) {
            // The second round repeats the same five requests; it must add no error.
            for (int i = 0; i < 2; ++i) {
                eng::Audio::instance().playEffect("no such sound.wav");
                eng::Audio::instance().playBackgroundMusic("no such tune.mp3", true);
                eng::Audio::instance().playEffect("silence.wav");
                eng::Audio::instance().playEffect("noise.wav");
                eng::Audio::instance().playBackgroundMusic("mono0.wav", false);
            }
        });
        return s;
    };
    const TraceView tv(runScript(o, "wait 0.1\n"));
    const auto errors = tv.all("error");
    // Ten calls give five errors, in the order of the first round. The count is asserted first
    // because the lines below index into the list.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_NE(errors[0].str("text").find("no such sound.wav"), std::string::npos);
    EXPECT_NE(errors[1].str("text").find("no such tune.mp3"), std::string::npos);
    EXPECT_NE(errors[2].str("text").find("silence.wav"), std::string::npos);
    EXPECT_NE(errors[3].str("text").find("noise.wav"), std::string::npos);
    EXPECT_NE(errors[4].str("text").find("mono0.wav\": WAV header says 0 channels"),
              std::string::npos);
    // Three effects in two rounds: a refused effect is still recorded as asked for, and music is
    // not counted here.
    EXPECT_EQ(tv.all("effect").size(), 6u);
}

TEST(HeadlessAudio, RecordsCallsInOrder) {
    eng::HeadlessAudio audio;
    audio.playMusic("BGM.mp3", true);
    audio.playEffect("Button Tap.wav", false);
    audio.pauseMusic();
    audio.stopAllEffects();
    // Looping adds a word to the recorded call; an effect that does not loop gets none.
    EXPECT_EQ(audio.calls(),
              (std::vector<std::string>{"playMusic BGM.mp3 loop", "playEffect Button Tap.wav",
                                        "pauseMusic", "stopAllEffects"}));
}

}  // namespace
