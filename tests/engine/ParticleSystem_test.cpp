/*
 * Checks the particle emitter from its text description to the quads it draws. The fixture makes a
 * temporary folder the asset root and gives the director a scene; a test writes a description
 * there, makes an emitter from it, puts it on the stage and steps frames. The file has to be
 * written before the first emitter is made from it, because a description is kept until the
 * director is purged or descriptions are forgotten. Frames are a sixtieth of a second, so the
 * expected counts follow from rate, life and duration.
 */
#include "engine/ParticleSystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TestPlatform.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Every picture loads as 8 x 8 pixels, wherever the asset folder is.
class AnyImage : public ImageLoader {
public:
    // Succeeds for any name and fills in only the size, so a test need not write the picture its
    // description names.
    bool load(const std::string&, ImageInfo& out, std::string&) override {
        out.width = out.height = 8;
        return true;
    }
};

// Keeps the corners of every quad drawn.
class QuadRecorder : public Renderer {
public:
    void beginFrame(const Size&) override {}
    void drawQuad(const Texture*, const DrawVertex quad[4]) override {
        // Copies the four corners, as the array belongs to the caller and may be gone after the
        // call.
        quads.push_back({quad[0], quad[1], quad[2], quad[3]});
    }
    void drawText(const std::string&, const std::string&, float, const DrawVertex[4]) override {}
    void endFrame() override {}
    void dropDeviceObjects() override {}
    std::vector<std::vector<DrawVertex>> quads;
};

// Wraps key and value pairs into a whole document. Tests of damaged files write their text without
// it.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
           "</dict>\n</plist>\n";
}

// A sparkle: 20 particles a second for 0.5 s, each living 0.25 s.
const std::string kSparkle = plist(
    "<key>maxParticles</key><integer>30</integer>\n"
    "<key>duration</key><real>0.5</real>\n"
    "<key>emissionRate</key><real>20</real>\n"
    "<key>particleLifespan</key><real>0.25</real>\n"
    "<key>angle</key><real>90</real>\n"
    "<key>angleVariance</key><real>180</real>\n"
    "<key>speed</key><real>50</real>\n"
    "<key>speedVariance</key><real>20</real>\n"
    "<key>sourcePositionVariancex</key><real>10</real>\n"
    "<key>startParticleSize</key><real>16</real>\n"
    "<key>finishParticleSize</key><real>4</real>\n"
    "<key>startColorAlpha</key><real>1</real>\n"
    "<key>textureFileName</key><string>spark.png</string>\n");

class ParticleSystemTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test programs that run at the same time out of each
    // other's files.
    ParticleSystemTest()
        : dir_(fs::temp_directory_path() / ("particles_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        Platform::current().assetRoot = dir_.string();
        Platform::current().images = &images_;
        scene_ = Scene::create("Test");
        Director::instance().runWithScene(scene_);
    }
    ~ParticleSystemTest() override { fs::remove_all(dir_); }

    void write(const std::string& file, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends and
        // can be read at once. An existing file is replaced.
        std::ofstream(dir_ / file) << text;
    }
    // The scene keeps the emitter after this, so tests can use the plain pointer while the scene
    // lives.
    ParticleSystem* onStage(const std::string& file) {
        ParticleSystem* p = ParticleSystem::create(file);
        scene_->addChild(p);
        return p;
    }

    test::TestPlatform platform_;
    AnyImage images_;
    fs::path dir_;
    Scene* scene_ = nullptr;
};

TEST_F(ParticleSystemTest, ParsesADescription) {
    ParticleConfig c;
    // Besides plain numbers this takes in an XML comment, a whole number written as a real, an
    // empty true element and an escaped ampersand.
    ASSERT_TRUE(ParticleSystem::parseDescription(
        plist("<!-- made by hand -->\n"
              "<key>maxParticles</key><real>40</real>\n"
              "<key>particleLifespan</key><real>0.5</real>\n"
              "<key>gravityy</key><real>-40.5</real>\n"
              "<key>finishColorGreen</key><real>0.25</real>\n"
              "<key>blendAdditive</key><true/>\n"
              "<key>textureFileName</key><string>a &amp; b.png</string>\n"),
        c));
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.life, 0.5f);
    EXPECT_FLOAT_EQ(c.gravity.y, -40.5f);
    EXPECT_FLOAT_EQ(c.endColor[1], 0.25f);
    EXPECT_FLOAT_EQ(c.emissionRate, 80.0f);  // maxParticles / lifespan when not given
    EXPECT_EQ(c.duration, 0.0f);             // missing keys read 0
    EXPECT_EQ(c.texture, "a & b.png");
}

TEST_F(ParticleSystemTest, RefusesDamagedDescriptions) {
    // In order: no text, an array in place of the dictionary, a value that is no number, a
    // dictionary never closed, a key without a value and a value without a key.
    const char* bad[] = {
        "",
        "<plist><array></array></plist>",
        "<dict><key>speed</key><real>fast</real></dict>",
        "<dict><key>speed</key><real>3</real>",
        "<dict><key>speed</key></dict>",
        "<dict><real>3</real></dict>",
    };
    for (const char* text : bad) {
        ParticleConfig c;
        EXPECT_FALSE(ParticleSystem::parseDescription(text, c)) << text;
    }
}

TEST_F(ParticleSystemTest, UnreadableFileGivesOneErrorAndAnEmitterOfNothing) {
    write("broken.plist", "<plist><dict><key>maxParticles</key>");
    for (const char* file : {"missing.plist", "broken.plist"}) {
        SCOPED_TRACE(file);
        // The observer gathers lines over the whole test, so the first file's error would
        // otherwise count against the second.
        platform_.observer.lines.clear();
        ParticleSystem* p = onStage(file);
        // Half a second of frames shows that the error is not repeated per frame and that nothing
        // is emitted later.
        test::TestPlatform::frames(30);
        EXPECT_EQ(p->particleCount(), 0);
        EXPECT_FALSE(p->isActive());
        // With no description to name a picture, the emitter gives its own file name.
        EXPECT_EQ(p->pictureName(), file);
        const auto errors = platform_.observer.with("error");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
    }
}

TEST_F(ParticleSystemTest, EmitsForItsDurationFromEnterThenStops) {
    write("sparkle.plist", kSparkle);
    ParticleSystem* p = ParticleSystem::create("sparkle.plist");
    // Nothing else holds the emitter while it is off the stage for ten frames. Once the scene has
    // it, the extra hold is given back.
    p->retain();
    test::TestPlatform::frames(10);  // off the stage: nothing
    EXPECT_EQ(p->particleCount(), 0);
    scene_->addChild(p);
    p->release();
    EXPECT_TRUE(p->isActive());
    int peak = 0, frame = 0;
    // Counts frames from entering the stage until emission ends. The ten frames before that must
    // not use up any of the 0.5 s.
    for (; p->isActive(); ++frame) {
        test::TestPlatform::frames(1);
        peak = std::max(peak, p->particleCount());
    }
    EXPECT_NEAR(frame, 30, 1);  // 0.5 s at 60 frames a second
    // 20 a second times 0.25 s is 5 alive at once, with one either way for where the frames fall.
    EXPECT_GE(peak, 4);
    EXPECT_LE(peak, 6);  // 20 a second, living 0.25 s
    int last = p->particleCount();
    // 20 frames are a third of a second, longer than the 0.25 s the last particle can live, so the
    // count has to reach 0.
    for (int i = 0; i < 20; ++i) {
        test::TestPlatform::frames(1);
        EXPECT_LE(p->particleCount(), last);  // none made any more
        last = p->particleCount();
    }
    EXPECT_EQ(p->particleCount(), 0);
    // Finished and empty: no per-frame update any more.
    EXPECT_EQ(Director::instance().scheduler().updateCount(), 0u);
}

TEST_F(ParticleSystemTest, EndlessEmitterKeepsItsUpdate) {
    write("sparkle.plist", kSparkle);
    ParticleSystem* p = onStage("sparkle.plist");
    // A duration of -1 means no end. The 120 frames that follow are 2 s, four times what the file
    // asks for.
    p->setDuration(-1);
    test::TestPlatform::frames(120);
    EXPECT_TRUE(p->isActive());
    EXPECT_EQ(Director::instance().scheduler().updateCount(), 1u);
}

// Read and parsed once per file for the run; a fresh run reads it again. A
// damaged file is still reported by every emitter made from it.
TEST_F(ParticleSystemTest, DescriptionIsReadOncePerRun) {
    write("sparkle.plist", kSparkle);
    write("broken.plist", "<plist>");
    // These first two emitters fill the store of descriptions, one with a good result and one with
    // a failure.
    EXPECT_EQ(ParticleSystem::create("sparkle.plist")->config().maxParticles, 30);
    EXPECT_TRUE(ParticleSystem::create("broken.plist")->config().texture.empty());
    // Both files now say something else: the good one asks for 7 particles and the damaged one is
    // whole. Any new value before the purge would show a second read.
    write("sparkle.plist", plist("<key>maxParticles</key><integer>7</integer>\n"));
    write("broken.plist", kSparkle);
    platform_.observer.lines.clear();
    EXPECT_EQ(ParticleSystem::create("sparkle.plist")->config().maxParticles, 30);
    // A failure is remembered as well: the file on disk is good by now, but the emitter still gets
    // an empty description and reports one error.
    EXPECT_TRUE(ParticleSystem::create("broken.plist")->config().texture.empty());
    EXPECT_EQ(platform_.observer.with("error").size(), 1u);
    // The purge ends the run, so both files are read afresh and give 7 and 30.
    Director::instance().purge();
    EXPECT_EQ(ParticleSystem::create("sparkle.plist")->config().maxParticles, 7);
    EXPECT_EQ(ParticleSystem::create("broken.plist")->config().maxParticles, 30);
}

TEST_F(ParticleSystemTest, SameDescriptionGivesTheSameParticles) {
    write("sparkle.plist", kSparkle);
    ParticleSystem* a = onStage("sparkle.plist");
    ParticleSystem* b = onStage("sparkle.plist");
    // 12 frames are 0.2 s, less than the 0.25 s life, so about four particles are out and none has
    // died yet.
    test::TestPlatform::frames(12);
    QuadRecorder ra, rb;
    a->draw(ra, Affine(), 255);
    b->draw(rb, Affine(), 255);
    ASSERT_GT(ra.quads.size(), 1u);
    ASSERT_EQ(ra.quads.size(), rb.quads.size());
    // Equal quads would prove little if all particles sat in one spot. This looks for at least one
    // whose first corner differs in x from the first particle's.
    bool spread = false;
    for (size_t i = 0; i < ra.quads.size(); ++i) {
        for (int k = 0; k < 4; ++k) {
            // Compared exactly, not nearly: two emitters with the same description must go through
            // the same random values.
            EXPECT_EQ(ra.quads[i][k].x, rb.quads[i][k].x);
            EXPECT_EQ(ra.quads[i][k].y, rb.quads[i][k].y);
        }
        spread = spread || ra.quads[i][0].x != ra.quads[0][0].x;
    }
    EXPECT_TRUE(spread);  // the variances do vary
}

// 100,000 particles in a sparkle that never ended made a walkthrough 170x slower.
TEST_F(ParticleSystemTest, ADescriptionAsksAtMostAnEffectsWorth) {
    write("greedy.plist", plist("<key>maxParticles</key><integer>100000</integer>\n"
                                "<key>duration</key><real>-1</real>\n"
                                "<key>emissionRate</key><real>1e9</real>\n"
                                "<key>particleLifespan</key><real>1e6</real>\n"));
    ParticleSystem* p = onStage("greedy.plist");
    // Several values are over their limits, yet the emitter reports them in one line.
    EXPECT_EQ(platform_.observer.with("error").size(), 1u);
    // At the rate asked for, three frames are enough to fill the emitter up to its limit of 2000.
    test::TestPlatform::frames(3);
    EXPECT_EQ(p->particleCount(), 2000);
    test::TestPlatform::frames(60 * 10);
    EXPECT_FALSE(p->isActive());  // it asked for ever: ten seconds
    // The emitter filled up within its first frames, so those particles reach their ten seconds at
    // about the time emission stops. One more second sees them all gone.
    test::TestPlatform::frames(60);
    EXPECT_EQ(p->particleCount(), 0);  // each lived ten seconds at most

    write("hint.plist", kSparkle);
    ParticleSystem* hint = onStage("hint.plist");
    hint->setDuration(-1);  // code may still ask for ever
    // 720 frames are 12 s, past the ten seconds at which a description's own endless duration is
    // cut.
    test::TestPlatform::frames(60 * 12);
    EXPECT_TRUE(hint->isActive());
    // Still the one error from the greedy file: this description is within the limits, and setting
    // the duration from code reports nothing.
    EXPECT_EQ(platform_.observer.with("error").size(), 1u);
}

// The line said the life was capped at 10 s while the emitter kept 1e6 s, and
// the rate made from it (100 particles over 1e6 s) emitted nothing.
TEST_F(ParticleSystemTest, ACappedLifeIsTheLifeTheEmitterGets) {
    // Each pair can give a life over 10 s in its own way: the life alone, 6 + 8 = 14, the same
    // with a negative variance, which counts by its size, and -5 + 20 = 15 from a negative life.
    const struct {
        const char* life;
        const char* variance;
    } asks[] = {{"1e6", "4"}, {"6", "8"}, {"6", "-8"}, {"-5", "20"}};
    for (const auto& a : asks) {
        SCOPED_TRACE(std::string(a.life) + " +- " + a.variance);
        platform_.observer.lines.clear();
        // The same file name is used for each pair, so without this the first description would be
        // used again.
        ParticleSystem::forgetDescriptions();
        write("long.plist", plist("<key>maxParticles</key><integer>100</integer>\n"
                                  "<key>duration</key><real>2</real>\n"
                                  "<key>particleLifespan</key><real>" +
                                  std::string(a.life) +
                                  "</real>\n"
                                  "<key>particleLifespanVariance</key><real>" +
                                  a.variance + "</real>\n"));
        const ParticleConfig& c = onStage("long.plist")->config();
        ASSERT_EQ(platform_.observer.with("error").size(), 1u);
        EXPECT_NE(platform_.observer.with("error")[0].find("10 s"), std::string::npos);
        // The longest life a particle can draw is the life plus the size of its variance, and it
        // is this sum that has to stay within 10 s.
        EXPECT_LE(c.life + std::fabs(c.lifeVar), 10.0f);
    }
    // 100 particles a life of 10 s: 10 a second.
    ParticleSystem::forgetDescriptions();
    write("long.plist", plist("<key>maxParticles</key><integer>100</integer>\n"
                              "<key>duration</key><real>2</real>\n"
                              "<key>particleLifespan</key><real>1e6</real>\n"));
    ParticleSystem* p = onStage("long.plist");
    EXPECT_FLOAT_EQ(p->config().life, 10);
    // One second at 10 a second gives 10 particles. None has died by then, and the 2 s duration is
    // still running.
    test::TestPlatform::frames(60);
    EXPECT_NEAR(p->particleCount(), 10, 1);
}

TEST_F(ParticleSystemTest, DrawsEachParticleAsAQuadOfItsSizeInWorldSpace) {
    // No speed, gravity or variance is given, so the particle stays where the emitter is. The
    // finish size of -1 keeps the start size, which the corners below confirm after some ageing.
    write("still.plist", plist("<key>maxParticles</key><integer>1</integer>\n"
                               "<key>duration</key><real>-1</real>\n"
                               "<key>emissionRate</key><real>100</real>\n"
                               "<key>particleLifespan</key><real>1</real>\n"
                               "<key>startParticleSize</key><real>16</real>\n"
                               "<key>finishParticleSize</key><real>-1</real>\n"
                               "<key>startColorRed</key><real>1</real>\n"
                               "<key>finishColorRed</key><real>1</real>\n"
                               "<key>startColorAlpha</key><real>1</real>\n"
                               "<key>finishColorAlpha</key><real>0</real>\n"
                               "<key>textureFileName</key><string>spark.png</string>\n"));
    ParticleSystem* p = onStage("still.plist");
    p->setPosition(100, 50);
    // Ten frames at 100 a second would make about 16 particles, but the limit of one holds.
    test::TestPlatform::frames(10);
    ASSERT_EQ(p->particleCount(), 1);
    QuadRecorder r;
    const Affine world = p->nodeToWorldTransform();
    p->draw(r, world, 255);
    ASSERT_EQ(r.quads.size(), 1u);
    const auto& q = r.quads[0];
    // A quad of 16 centred on 100,50 reaches 8 each way: 92..108 across and 42..58 up. Corner 0 is
    // bottom left and corner 2 top right.
    EXPECT_NEAR(q[0].x, 92, 1e-3);
    EXPECT_NEAR(q[0].y, 42, 1e-3);
    EXPECT_NEAR(q[2].x, 108, 1e-3);
    EXPECT_NEAR(q[2].y, 58, 1e-3);
    // Red stays full while alpha falls, so the colour is not multiplied by the alpha.
    EXPECT_EQ(q[0].color.r, 255);
    EXPECT_LT(q[0].color.a, 255);  // fading out with age
}

}  // namespace
}  // namespace eng
