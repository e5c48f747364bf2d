// The composer of windows without a graphics card: how it blends, and that
// composing only what changed shows what composing everything shows.
#include "sdl/PixmanRenderer.h"

#include <SDL2/SDL_image.h>
#include <engine/Engine.h>
#include <gtest/gtest.h>
#include <headless/HeadlessPlatform.h>
#include <sdl/SdlOffscreen.h>
#include <unistd.h>

#include <filesystem>

#include "RunSession.h"
#include "ScriptPlayer.h"
#include "Trace.h"
#include "levels/level1/Level1.h"
#include "shell/GameState.h"
#include "support/TraceView.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60;

struct Rgb {
    int r, g, b;
};

Rgb pixelAt(const SDL_Surface* s, int x, int y) {
    const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
    return {int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)};
}

// The frame's colours (the unused fourth byte left out), top row first.
std::vector<Uint32> coloursOf(const SDL_Surface* s) {
    std::vector<Uint32> out;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            out.push_back(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x] & 0xffffffu);
    return out;
}

void writePng(const fs::path& file, int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

// 8 x 8: the left four columns red, the right four green.
void writeHalves(const fs::path& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    const SDL_Rect left{0, 0, 4, 8};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

void rect(eng::DrawVertex q[4], float x0, float y0, float x1, float y1, eng::Color4 c) {
    q[0] = {x0, y0, 0, 1, c};
    q[1] = {x1, y0, 1, 1, c};
    q[2] = {x1, y1, 1, 0, c};
    q[3] = {x0, y1, 0, 0, c};
}

// Pictures of the test's own on the headless machine (no decoded pixels:
// the composer decodes them itself).
class ComposerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("clueline-composer-" + std::to_string(getpid()));
        fs::create_directories(dir_);
        writePng(dir_ / "red.png", 8, 8, {255, 0, 0, 255});
        writePng(dir_ / "half.png", 8, 8, {255, 255, 255, 128});
        writeHalves(dir_ / "halves.png");
        eng::Director::instance().purge();
        machine_.install(eng::Platform::current(), dir_.string());
        std::string error;
        ASSERT_TRUE(off_.open(64, 48, error)) << error;
    }
    void TearDown() override {
        eng::Director::instance().purge();
        eng::Platform::current() = eng::Platform();
        fs::remove_all(dir_);
    }
    eng::Texture* picture(const char* file) {
        return eng::Director::instance().textureCache().addImage(file);
    }

    fs::path dir_;
    eng::HeadlessPlatform machine_;
    eng::SdlOffscreen off_;
};

// Over a blue ground, each quad at 10..30 x 10..30 (view rows 18..38): the
// colour is the picture's, tinted, over the ground by its alpha times the
// opacity (the ground's share is 255 - that, of 255).
TEST_F(ComposerTest, BlendsPicturesOverTheGroundByAlphaOpacityAndTint) {
    struct Case {
        const char* what;
        const char* picture;  // null: a solid quad
        eng::Color4 colour;
        Rgb want;
    } cases[] = {
        {"opaque", "red.png", {255, 255, 255, 255}, {255, 0, 0}},
        {"opaque at half opacity", "red.png", {255, 255, 255, 128}, {144, 32, 96}},
        {"half alpha", "half.png", {255, 255, 255, 255}, {144, 160, 224}},
        {"half alpha tinted yellow", "half.png", {255, 255, 0, 255}, {144, 160, 96}},
        {"half alpha tinted, half opacity", "half.png", {255, 0, 0, 128}, {88, 48, 144}},
        {"opaque tinted black", "red.png", {0, 0, 0, 255}, {0, 0, 0}},
        {"solid at half", nullptr, {0, 0, 0, 128}, {16, 32, 96}},
    };
    eng::PixmanRenderer& r = off_.composer();
    for (const Case& c : cases) {
        eng::DrawVertex ground[4], quad[4];
        rect(ground, 0, 0, 64, 48, {0x20, 0x40, 0xc0, 255});
        rect(quad, 10, 10, 30, 30, c.colour);
        r.redrawAll();
        r.beginFrame(eng::Size(64, 48));
        r.drawQuad(nullptr, ground);
        r.drawQuad(c.picture ? picture(c.picture) : nullptr, quad);
        r.endFrame();
        for (const auto& [x, y] : {std::pair{10, 18}, {29, 37}, {20, 30}}) {
            const Rgb got = pixelAt(off_.surface(), x, y);
            EXPECT_NEAR(got.r, c.want.r, 2) << c.what << " at " << x << "," << y;
            EXPECT_NEAR(got.g, c.want.g, 2) << c.what << " at " << x << "," << y;
            EXPECT_NEAR(got.b, c.want.b, 2) << c.what << " at " << x << "," << y;
        }
        // Just outside the quad: the ground.
        for (const auto& [x, y] : {std::pair{9, 25}, {30, 25}, {20, 17}, {20, 38}}) {
            const Rgb got = pixelAt(off_.surface(), x, y);
            EXPECT_EQ(got.b, 0xc0) << c.what << " at " << x << "," << y;
        }
    }
}

// A view pixel shows the picture pixel under its centre: at its own size or
// scaled, from a whole or a fractional edge.
TEST_F(ComposerTest, PicturesLandOnThePixelsWhoseCentresTheyCover) {
    struct Case {
        float x0, width;
        int firstRed, firstGreen, firstGround;  // view columns; the ground is black
    } cases[] = {
        {10, 8, 10, 14, 18},
        {10.3f, 8, 10, 14, 18},
        {10.7f, 8, 11, 15, 19},
        {10.3f, 16, 10, 18, 26},  // twice its size
    };
    eng::PixmanRenderer& r = off_.composer();
    for (const Case& c : cases) {
        eng::DrawVertex quad[4];
        rect(quad, c.x0, 10, c.x0 + c.width, 18, {255, 255, 255, 255});
        r.redrawAll();
        r.beginFrame(eng::Size(64, 48));
        r.drawQuad(picture("halves.png"), quad);
        r.endFrame();
        std::string row, want;
        for (int x = c.firstRed - 1; x <= c.firstGround; ++x) {
            const Rgb p = pixelAt(off_.surface(), x, 34);
            row += p.r > 128 ? 'r' : p.g > 128 ? 'g' : '.';
            want += x < c.firstRed ? '.' : x < c.firstGreen ? 'r' : x < c.firstGround ? 'g' : '.';
        }
        EXPECT_EQ(row, want) << "from " << c.x0 << ", " << c.width << " wide";
    }
}

// A half-transparent picture drawn at one scaled size is scaled once after
// some frames: the frames after show exactly what the first did, and so does
// a fresh composer drawing it where it has moved to.
TEST_F(ComposerTest, SteadyScaledPicturesShowTheSamePixelsAsScaledEachFrame) {
    eng::Texture* half = picture("half.png");
    eng::PixmanRenderer& r = off_.composer();
    auto frame = [&](eng::PixmanRenderer& into, float x) {
        eng::DrawVertex ground[4], quad[4];
        rect(ground, 0, 0, 64, 48, {0x20, 0x40, 0xc0, 255});
        rect(quad, x, 5.5f, x + 41.3f, 35, {255, 255, 255, 200});
        into.redrawAll();
        into.beginFrame(eng::Size(64, 48));
        into.drawQuad(nullptr, ground);
        into.drawQuad(half, quad);
        into.endFrame();
    };
    frame(r, -3.2f);
    const std::vector<Uint32> first = coloursOf(off_.surface());
    EXPECT_NE(first[20 * 64 + 10], first[20 * 64 + 50]);  // drawn
    for (int i = 0; i < 20; ++i) {
        frame(r, -3.2f);
        ASSERT_EQ(coloursOf(off_.surface()), first) << "frame " << i + 2;
    }
    frame(r, 7.7f);
    eng::SdlOffscreen fresh;
    std::string error;
    ASSERT_TRUE(fresh.open(64, 48, error)) << error;
    frame(fresh.composer(), 7.7f);
    EXPECT_EQ(coloursOf(off_.surface()), coloursOf(fresh.surface()));
}

// The first hidden-object scene played in-process and composed offscreen
// at 1280 x 720, frame by frame, only what changed each time.
class ComposedRun {
public:
    ComposedRun() {
        options_.width = 1280;
        options_.height = 720;
        options_.store = TempStorePath();
        std::string error;
        EXPECT_TRUE(off_.open(1280, 720, error)) << error;
        session_ = std::make_unique<RunSession>(
            options_, trace_, RunBackends{nullptr, nullptr, nullptr, &off_.renderer()});
        player_ = std::make_unique<ScriptPlayer>(trace_, 1280, 720, options_.fps);
        player_->start([] {
            Officer = OFFICER_BELLA;
            return LevelScene1::scene();
        });
    }
    ~ComposedRun() {
        player_.reset();
        session_.reset();
        fs::remove(options_.store);
    }
    void play(const std::string& script) {
        std::vector<ScriptCommand> commands;
        std::string error;
        ASSERT_TRUE(Script::parse(script, options_.fps, commands, error)) << error;
        player_->play(commands);
    }
    void frame() { player_->runFrame(kFrame); }
    eng::PixmanRenderer& composer() { return off_.composer(); }
    SDL_Surface* surface() { return off_.surface(); }
    void afterEachFrame(std::function<void()> fn) { player_->afterFrame = std::move(fn); }

private:
    RunOptions options_;
    Trace trace_{[](const std::string&) {}};
    eng::SdlOffscreen off_;
    std::unique_ptr<RunSession> session_;
    std::unique_ptr<ScriptPlayer> player_;
};

bool isWholeView(const std::vector<eng::PixelBox>& boxes) {
    return boxes.size() == 1 && boxes[0] == eng::PixelBox{0, 0, 1280, 720};
}

// Finds, their sparkles and thumbnails, the hint, the clock, the scene
// picture's animation, the pause popup opened and closed, a wrong tap: after
// each step the frame composed from the changes equals the same state
// composed whole.
TEST(ComposedFrames, AfterManyPartialFramesEqualTheSameStateComposedWhole) {
    ComposedRun run;
    int partial = 0;
    run.afterEachFrame([&] {
        const auto& d = run.composer().damage();
        if (!d.empty() && !isWholeView(d)) ++partial;
    });
    const char* steps[] = {
        "wait 1.5",
        "tap-node L1_objects_1.png\nwait 0.3",
        "tap-node L1_objects_2.png\nframe\nframe\nframe",
        "tap-node L1_objects_3.png\ntap-node L1_objects_4.png\nwait 0.7",
        "tap-node female-hint.png\nwait 0.4",
        "tap 600 300\nwait 0.2",
        "tap-node Pause.png\nwait 0.5",
        "tap-node pause_Continue.png\nwait 0.5",
        "wait 2.3",
    };
    for (const char* step : steps) {
        run.play(step);
        const std::vector<Uint32> composed = coloursOf(run.surface());
        run.composer().redrawAll();
        eng::Director::instance().drawScene();
        ASSERT_EQ(coloursOf(run.surface()), composed) << "after " << step;
    }
    EXPECT_GT(partial, 100);
}

// The pause popup dims the whole window: its first frame composes all of it;
// while it stands still (the director paused) a frame composes nothing.
TEST(ComposedFrames, APopupRedrawsTheWindowAndAStillFrameComposesNothing) {
    ComposedRun run;
    run.play("wait 1.5");
    int whole = 0;
    run.afterEachFrame([&] { whole += isWholeView(run.composer().damage()); });
    run.play("tap-node Pause.png");
    EXPECT_EQ(whole, 1);
    run.afterEachFrame(nullptr);
    run.play("wait 1");
    for (int i = 0; i < 10; ++i) {
        run.frame();
        EXPECT_TRUE(run.composer().damage().empty());
        EXPECT_EQ(run.composer().drawCalls(), 0);
    }
}

}  // namespace
