// Screenshots drawn offscreen by the software renderer, checked by the
// colours at known places.
#include "Shot.h"

#include <SDL2/SDL_image.h>
#include <engine/Engine.h>
#include <gtest/gtest.h>
#include <headless/HeadlessPlatform.h>
#include <sdl/SdlFonts.h>
#include <sdl/SdlOffscreen.h>
#include <sdl/SdlTextMeasurer.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Runner.h"
#include "support/TraceView.h"

namespace fs = std::filesystem;

namespace {

// A small screen is run on the engine's Director, written as a PNG by TakeShot, read back through
// Picture and compared with known colours at known places. ShotTest holds that path: SetUp writes
// the pictures and installs a headless platform, buildScreen and frames bring the scene to a
// moment, and shot saves it. The SdlRenderer tests skip the scene and hand quads straight to a
// renderer over an offscreen surface. Director and Platform are shared by the whole process, so
// tests that install a platform purge and reset them before their own objects and folders go.
// Drawing coordinates have y upward, picture coordinates downward.
constexpr Uint32 kBlue = 0xff2040c0;  // ARGB of the backdrop
constexpr SDL_Color kBackdrop{0x20, 0x40, 0xc0, 0xff};
constexpr SDL_Color kRed{0xff, 0x00, 0x00, 0xff};
constexpr SDL_Color kWhite{0xff, 0xff, 0xff, 0xff};

void writeSolidPng(const fs::path& file, int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // SDL_FillRect takes a pixel already packed in the surface's format, hence the mapping.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    // ASSERT_EQ can stand here because the function returns void. A failure leaves this helper
    // alone, and the SetUp that called it goes on.
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// A PNG read back as RGBA, looked at in view coordinates (origin top left).
class Picture {
public:
    // A file that does not load leaves surface_ null, so a test must ask ok() before width, height
    // or at, which dereference it.
    explicit Picture(const fs::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return;
        // IMG_Load returns whatever pixel format suits the file. Converting to RGBA32 fixes the
        // order of bytes in memory as red, green, blue, alpha, which at relies on. The conversion
        // is a new surface, so the loaded one is freed here.
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    // The picture owns its surface; SDL_FreeSurface accepts the null of a failed load.
    ~Picture() { SDL_FreeSurface(surface_); }
    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    SDL_Color at(int x, int y) const {
        // Rows are stepped by pitch rather than width times 4, since SDL may pad them. There is no
        // range check: x and y must lie inside the picture.
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels in the view rectangle that differ from c by more than a rounding.
    int countUnlike(SDL_Color c, int x0, int y0, int x1, int y1) const {
        int n = 0;
        // The right and bottom limits are left out of the count, so 0, 0, width, height covers the
        // picture exactly once.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!near(at(x, y), c)) ++n;
        return n;
    }
    static bool near(SDL_Color a, SDL_Color b) {
        // The Uint8 channels are promoted to int before the subtraction, so a negative difference
        // is not wrapped. Alpha is not compared.
        return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

::testing::AssertionResult colourIs(SDL_Color got, SDL_Color want) {
    if (Picture::near(got, want)) return ::testing::AssertionSuccess();
    // Returning an AssertionResult lets EXPECT_TRUE print both colours. The int casts keep the
    // channels from being printed as characters.
    return ::testing::AssertionFailure()
           << "got rgb(" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want rgb("
           << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
}

// A screen built with engine calls in an asset folder of the test's own
// pictures: a full-window backdrop, a red square, a label and a particle
// system, on the headless machine (no decoded pixels: the renderer decodes).
class ShotTest : public ::testing::TestWithParam<eng::Size> {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test's name holds a slash, as in "IsBlackHalfWayThroughAFade/1024x768",
        // which would otherwise be taken for a folder inside a folder.
        std::replace(name.begin(), name.end(), '/', '_');
        dir_ =
            fs::temp_directory_path() / ("clueline-shot-" + std::to_string(getpid()) + "-" + name);
        fs::create_directories(dir_);
        writeSolidPng(dir_ / "backdrop.png", 64, 64, kBackdrop);
        writeSolidPng(dir_ / "red.png", 40, 40, kRed);
        writeSolidPng(dir_ / "dot.png", 8, 8, kWhite);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the engine reads it. Speed 10 over a life of 2 carries a particle
        // about 20 from the emitter, and half of its size 12 adds 6; the areas checked for sparks
        // rest on these numbers.
        std::ofstream(dir_ / "sparks.plist") << R"(<plist><dict>
            <key>maxParticles</key><integer>40</integer>
            <key>duration</key><real>-1</real>
            <key>particleLifespan</key><real>2</real>
            <key>speed</key><real>10</real>
            <key>angleVariance</key><real>180</real>
            <key>startParticleSize</key><real>12</real>
            <key>finishParticleSize</key><real>12</real>
            <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
            <key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>
            <key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>
            <key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>1</real>
            <key>textureFileName</key><string>dot.png</string>
            </dict></plist>)";
        // The Director outlives a single test, so it is purged before this test's platform and
        // frame size are put in.
        eng::Director::instance().purge();
        machine_.install(eng::Platform::current(), dir_.string());
        size_ = GetParam();
        eng::Director::instance().setFrameSize(size_);
    }
    void TearDown() override {
        // The purge comes first, while the platform is still in place. The pointers are then
        // cleared because machine_ dies with the fixture and the process-wide Platform does not.
        eng::Director::instance().purge();
        eng::Platform& p = eng::Platform::current();
        p.images = nullptr;
        p.text = nullptr;
        p.audio = nullptr;
        // With an error code remove_all reports a failure instead of throwing, so a leftover
        // folder does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Needs size_ to be set. A second call builds a separate scene and points label_ at the new
    // scene's label.
    eng::Scene* buildScreen() {
        eng::Scene* scene = eng::Scene::create("ShotScreen");
        eng::Sprite* backdrop = eng::Sprite::create("backdrop.png");
        // Anchored at its bottom left corner and left at the origin, the 64 pixel picture needs
        // scaling alone to fill the window: 16 by 12 times for 1024x768, 20 by 11.25 for 1280x720.
        backdrop->setAnchorPoint({0, 0});
        backdrop->setScale(size_.width / 64, size_.height / 64);
        scene->addChild(backdrop, -1);
        eng::Sprite* red = eng::Sprite::create("red.png");
        red->setPosition(kRedAt);
        scene->addChild(red);
        label_ = eng::Label::create("Clue found", "Arial", 40);
        label_->setPosition(size_.width / 2, size_.height / 2);
        scene->addChild(label_);
        eng::ParticleSystem* sparks = eng::ParticleSystem::create("sparks.plist");
        sparks->setPosition(size_.width - 100, size_.height - 100);
        scene->addChild(sparks);
        return scene;
    }
    void frames(int n) {
        // The step is fixed, so n frames are n/60 game seconds however long the drawing takes.
        for (int i = 0; i < n; ++i) eng::Director::instance().mainLoop(1.0f / 60);
    }
    fs::path shot(const char* name) {
        const fs::path file = dir_ / name;
        std::string error;
        // EXPECT is used because ASSERT cannot leave a function that returns a value. After a
        // failed shot the caller is stopped by its own check of ok().
        EXPECT_TRUE(TakeShot(file.string(), error)) << error;
        return file;
    }
    // View pixel of a drawing-coordinate point (the shot is top-left first).
    int viewY(float y) const { return int(size_.height - y); }

    // The same for both window sizes, so the red square's row in the picture moves with the
    // height: 648 of 768, 600 of 720.
    static constexpr eng::Vec2 kRedAt{150, 120};  // drawing coordinates
    fs::path dir_;
    eng::Size size_;
    eng::HeadlessPlatform machine_;
    eng::Label* label_ = nullptr;
};

TEST_P(ShotTest, ShowsSpritesLabelAndParticlesWhereTheyStand) {
    eng::Director::instance().runWithScene(buildScreen());
    // Half a game second gives the emitter time to put out particles before the shot.
    frames(30);
    const Picture pic(shot("screen.png"));
    ASSERT_TRUE(pic.ok());
    ASSERT_EQ(pic.width(), int(size_.width));
    ASSERT_EQ(pic.height(), int(size_.height));
    // The red square is 40 pixels about its position, y measured from the bottom.
    EXPECT_TRUE(colourIs(pic.at(int(kRedAt.x), viewY(kRedAt.y)), kRed));
    // The square reaches 20 pixels from its centre. 17 is three pixels inside the edge and 23
    // three outside, which leaves room for blended edge pixels.
    EXPECT_TRUE(colourIs(pic.at(int(kRedAt.x) + 17, viewY(kRedAt.y) - 17), kRed));
    EXPECT_TRUE(colourIs(pic.at(int(kRedAt.x) + 23, viewY(kRedAt.y)), kBackdrop));
    EXPECT_TRUE(colourIs(pic.at(int(kRedAt.x), viewY(kRedAt.y) + 23), kBackdrop));
    // The backdrop fills the window to its corners.
    EXPECT_TRUE(colourIs(pic.at(0, 0), kBackdrop));
    EXPECT_TRUE(colourIs(pic.at(pic.width() - 1, pic.height() - 1), kBackdrop));
    // The label's area holds text; the particles stay near their emitter.
    const eng::Rect box = label_->getBoundingBox();
    ASSERT_FALSE(box.isEmpty());
    // Turning y over swaps the limits: the box's maxY gives the upper row in the picture and its
    // minY the lower.
    EXPECT_GT(pic.countUnlike(kBackdrop, int(box.minX()), viewY(box.maxY()), int(box.maxX()),
                              viewY(box.minY())),
              50);
    // The emitter stands 100 below the top edge in drawing coordinates, which is row 100 of the
    // picture.
    const int px = int(size_.width) - 100, py = 100;
    // Particles reach about 26 from the emitter, well within the 40 on either side. One uncovered
    // particle of 12 by 12 is 144 pixels, already over the 100 asked for.
    EXPECT_GT(pic.countUnlike(kBackdrop, px - 40, py - 40, px + 40, py + 40), 100);
    // The strip from 100 to 180 rows below the emitter is out of the particles' reach and must be
    // plain backdrop.
    EXPECT_EQ(pic.countUnlike(kBackdrop, px - 40, py + 100, px + 40, py + 180), 0);
}

TEST_P(ShotTest, IsBlackHalfWayThroughAFade) {
    eng::Director& director = eng::Director::instance();
    director.runWithScene(buildScreen());
    frames(2);
    director.replaceSceneWithFade(1.0f, buildScreen());
    frames(31);  // the switch frame, then half of the second
    // Without this check a fade that had already ended would show up below merely as a wrong
    // colour.
    ASSERT_TRUE(director.isFading());
    const Picture pic(shot("fade.png"));
    ASSERT_TRUE(pic.ok());
    const SDL_Color black{0, 0, 0, 255};
    EXPECT_TRUE(colourIs(pic.at(pic.width() / 2, pic.height() / 2), black));
    // The red square's place is looked at as well, so black has to cover the sprites and not just
    // the backdrop.
    EXPECT_TRUE(colourIs(pic.at(int(kRedAt.x), viewY(kRedAt.y)), black));
}

// The two sizes differ in aspect ratio, so a position or scale that fits one by chance is caught
// by the other. The lambda names the cases "1024x768" and "1280x720", since googletest allows
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(WindowSizes, ShotTest,
                         ::testing::Values(eng::Size(1024, 768), eng::Size(1280, 720)),
                         [](const auto& info) {
                             return std::to_string(int(info.param.width)) + "x" +
                                    std::to_string(int(info.param.height));
                         });

TEST(ShotRun, ScriptedShotOfTheTitleScreenHasTheWindowSize) {
    const fs::path file =
        fs::temp_directory_path() / ("clueline-title-" + std::to_string(getpid()) + ".png");
    RunOptions options;
    options.width = 1280;
    options.height = 720;
    options.shot = TakeShot;
    options.store =
        (fs::temp_directory_path() / ("clueline-title-store-" + std::to_string(getpid()) + ".txt"))
            .string();
    const RunResult run = runScript(
        options, "wait 0.2\nshot \"" + file.string() + "\"\nshot /no/such/folder/x.png\n");
    const TraceView trace(run);
    const auto errors = trace.all("error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].str("text").find("line 3: shot: cannot write"), std::string::npos)
        << errors[0].raw;
    const Picture pic(file);
    ASSERT_TRUE(pic.ok());
    EXPECT_EQ(pic.width(), 1280);
    EXPECT_EQ(pic.height(), 720);
    // More than half of the 921600 pixels must differ from black, so a blank frame of the right
    // size does not pass.
    EXPECT_GT(pic.countUnlike(SDL_Color{0, 0, 0, 255}, 0, 0, 1280, 720), 1280 * 720 / 2);
    fs::remove(file);
    fs::remove(options.store);
}

// Consecutive quads of one texture go to the device in one call; an upright
// rectangle of one colour is a copy of its own.
TEST(SdlRenderer, BatchesSkewedQuadsAndCopiesUprightOnes) {
    eng::SdlOffscreen off;
    std::string error;
    ASSERT_TRUE(off.open(64, 64, error, eng::OffscreenDrawing::SdlRenderer)) << error;
    eng::SdlRenderer& r = off.sdlRenderer();
    // The upper edge is shifted right by one, from 0..8 to 1..9, so the quad is a parallelogram
    // and cannot be drawn as an upright copy.
    const eng::DrawVertex skewed[4] = {
        {0, 0, 0, 1, {}}, {8, 0, 1, 1, {}}, {9, 8, 1, 0, {}}, {1, 8, 0, 0, {}}};
    const eng::DrawVertex upright[4] = {{0, 0, 0, 1, {255, 0, 0, 128}},
                                        {8, 0, 1, 1, {255, 0, 0, 128}},
                                        {8, 8, 1, 0, {255, 0, 0, 128}},
                                        {0, 8, 0, 0, {255, 0, 0, 128}}};
    r.beginFrame(eng::Size(64, 64));
    for (int i = 0; i < 20; ++i) r.drawQuad(nullptr, skewed);
    r.endFrame();
    EXPECT_EQ(r.drawCalls(), 1);
    r.beginFrame(eng::Size(64, 64));
    r.drawQuad(nullptr, skewed);
    r.drawText("x", "Arial", 12, skewed);
    r.drawQuad(nullptr, skewed);
    r.drawQuad(nullptr, upright);
    r.drawQuad(nullptr, upright);
    r.endFrame();
    // The text parts the two skewed quads, so they no longer share a call: skewed, text, skewed
    // and two upright copies make 5. The earlier frame's call is not in the count, which starts
    // again with the frame.
    EXPECT_EQ(r.drawCalls(), 5);
    r.beginFrame(eng::Size(64, 64));
    r.drawQuad(nullptr, upright);
    r.drawQuad(nullptr, upright);
    r.endFrame();
    // Half-transparent red over black, in the bottom left 8 x 8 pixels.
    SDL_Surface* s = off.surface();
    Uint8 red = 0, green = 0, blue = 0;
    // Row 60 from the top and column 4 lie in the middle of the quad, whose y of 0 to 8 fills rows
    // 56 to 63. Indexing by s->w counts on rows without padding.
    SDL_GetRGB(static_cast<Uint32*>(s->pixels)[60 * s->w + 4], s->format, &red, &green, &blue);
    EXPECT_NEAR(red, 191, 3);  // 128 twice over black: 128, then 128 + 127 / 2
    EXPECT_EQ(green, 0);
}

// The frame's pixels, top row first.
std::vector<Uint32> pixelsOf(const SDL_Surface* s) {
    const auto* first = static_cast<const Uint32*>(s->pixels);
    // A copy is returned because the next frame is drawn into the same surface. Reading w * h
    // pixels in one run needs rows without padding.
    return std::vector<Uint32>(first, first + s->w * s->h);
}

// A half-transparent picture drawn scaled at one size, frame after frame, is
// scaled once and then blended unscaled: the frames keep their looks (the
// blitters may round a colour or a column differently, nothing more).
TEST(SdlRenderer, SteadyScaledPicturesLookTheSameEveryFrame) {
    const fs::path dir =
        fs::temp_directory_path() / ("clueline-scaled-" + std::to_string(getpid()));
    fs::create_directories(dir);
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    // The four quarters get colours of their own: red is on in the left half, green in the upper
    // half. A flipped or misplaced picture would thus change the samples.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            static_cast<Uint32*>(art->pixels)[y * 8 + x] =
                SDL_MapRGBA(art->format, x < 4 ? 255 : 0, y < 4 ? 255 : 0, 40, 128);
    ASSERT_EQ(IMG_SavePNG(art, (dir / "half.png").c_str()), 0);
    SDL_FreeSurface(art);

    eng::SdlOffscreen off;
    std::string error;
    ASSERT_TRUE(off.open(64, 48, error, eng::OffscreenDrawing::SdlRenderer)) << error;
    eng::HeadlessPlatform headless;
    eng::Director::instance().purge();
    headless.install(eng::Platform::current(), dir.string());
    // The name is looked up in the folder just installed, so this must follow install. The texture
    // is used up to the purge at the end.
    eng::Texture* half = eng::Director::instance().textureCache().addImage("half.png");
    const eng::Color4 white{255, 255, 255, 255};
    // 8 x 8 pixels onto 41 x 30, partly outside the left edge.
    const eng::DrawVertex quad[4] = {
        {-3, 5, 0, 1, white}, {38, 5, 1, 1, white}, {38, 35, 1, 0, white}, {-3, 35, 0, 0, white}};
    eng::SdlRenderer& r = off.sdlRenderer();
    auto frame = [&] {
        r.beginFrame(eng::Size(64, 48));
        r.drawQuad(half, quad);
        r.endFrame();
        return pixelsOf(off.surface());
    };
    // The middles of the picture's four quarters, and outside it.
    const int samples[][2] = {{8, 20}, {28, 20}, {8, 36}, {28, 36}, {45, 20}, {8, 8}, {8, 46}};
    // Compares the three low bytes of the packed pixels and leaves out the top one.
    auto near = [](Uint32 a, Uint32 b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int(a >> shift & 0xff) - int(b >> shift & 0xff)) > 3) return false;
        return true;
    };
    const std::vector<Uint32> first = frame();
    // Without a visible difference here, frames that drew nothing would agree with one another and
    // pass the loop below.
    EXPECT_NE(first[20 * 64 + 8], first[20 * 64 + 28]);  // red over green: drawn
    EXPECT_EQ(first[20 * 64 + 45], 0u);
    for (int i = 0; i < 20; ++i) {
        const std::vector<Uint32> later = frame();
        // In picture rows the quad spans 13 to 43 and its columns end at 38, with the quarters
        // meeting near column 17 and row 28. The samples keep away from these borders, where a
        // column rounded differently would change the colour.
        for (const auto& [x, y] : samples)
            EXPECT_TRUE(near(later[y * 64 + x], first[y * 64 + x]))
                << "frame " << i + 2 << " at " << x << "," << y;
    }
    // The Director lets go of its things while headless still exists; the Platform is then reset
    // because headless is local to this test.
    eng::Director::instance().purge();
    eng::Platform::current() = eng::Platform();
    fs::remove_all(dir);
}

TEST(SdlTextMeasurer, FindsArialOrItsStandInAndRefusesAnUnknownFont) {
    eng::SdlFonts fonts;
    eng::SdlTextMeasurer measurer(fonts);
    eng::Size size;
    ASSERT_TRUE(measurer.measure("Arial", 20, "Hello", size));
    EXPECT_GT(size.width, 20);
    EXPECT_GT(size.height, 15);
    eng::Size empty;
    // Empty text is a successful measurement of width 0, unlike the unknown font below, which is
    // refused instead of being replaced.
    ASSERT_TRUE(measurer.measure("Arial", 20, "", empty));
    EXPECT_EQ(empty.width, 0);
    EXPECT_FALSE(measurer.measure("No Such Font Family", 20, "Hello", size));
}

}  // namespace
