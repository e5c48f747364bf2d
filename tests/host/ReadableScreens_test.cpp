// The placeholder pack as a player sees it: the shots of a first game, title
// to level complete, on a 4:3 and a wide window. The HUD's yellow clock,
// score and hints count and the black result score must stand out from what
// the pack paints under them.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Shot.h"
#include "support/TraceView.h"

namespace fs = std::filesystem;

namespace {

struct Colour {
    int r, g, b;
};

constexpr Colour kYellow{255, 255, 0};
constexpr Colour kBlack{0, 0, 0};
// Ordinary text wants 4.5 : 1 against its ground.
constexpr double kMinContrast = 4.5;
// Fewer ink pixels than this: the label is hidden or not drawn.
constexpr int kMinInk = 20;

// Turns an sRGB channel of 0..255 into linear light of 0..1, with the straight segment near black
// and the power curve above it.
double channel(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so white gives 1 and black 0. Yellow gives 0.2126 + 0.7152 = 0.9278.
double luminance(Colour c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The order of the arguments does not matter. The result runs from 1 for equal luminance to 21 for
// black on white; yellow on black is 0.9778 / 0.05, about 19.6, but yellow on white only about
// 1.07.
double contrast(Colour a, Colour b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The largest difference in a single channel, not a sum: yellow against (255, 200, 40) is 55.
int distance(Colour a, Colour b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Owns its converted surface, so copying is disabled to keep it from being freed twice.
class Shot {
public:
    // A file that fails to load leaves the surface null, so callers check ok() before using the
    // other methods. The conversion fixes the byte order that at() reads, whatever format the
    // picture was stored in.
    explicit Shot(const fs::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            rgba_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot() { SDL_FreeSurface(rgba_); }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;
    bool ok() const { return rgba_ != nullptr; }
    int height() const { return rgba_->h; }
    Colour at(int x, int y) const {
        // Rows are pitch bytes apart, which can be more than four times the width. There is no
        // bounds check here; pixels() clips first.
        const auto* p = static_cast<const Uint8*>(rgba_->pixels) + y * rgba_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // The pixels of a view rectangle, clipped to the shot.
    std::vector<Colour> pixels(int x0, int y0, int x1, int y1) const {
        std::vector<Colour> out;
        for (int y = std::max(y0, 0); y < std::min(y1, rgba_->h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, rgba_->w); ++x) out.push_back(at(x, y));
        return out;
    }

private:
    SDL_Surface* rgba_ = nullptr;
};

// How a label of colour `ink` reads on what lies under it in the shot: the
// ground is the median of the pixels in its box that are not of its colour.
::testing::AssertionResult readable(const Shot& shot, const TraceView::DumpNode& label,
                                    Colour ink) {
    // Label boxes count y upwards from the bottom while the shot's rows count down from the top,
    // so the edges are flipped and rounded outwards. With a height of 768, y from 700.2 to 730.5
    // becomes rows 37 up to, but not including, 68.
    const int h = shot.height();
    const std::vector<Colour> box =
        shot.pixels(int(label.bbox[0]), h - int(std::ceil(label.bbox[3])),
                    int(std::ceil(label.bbox[2])), h - int(label.bbox[1]));
    // Anything within 60 of the ink in every channel counts as ink. Blended glyph edges beyond
    // that land in the ground, where the median keeps a minority of them from deciding the colour.
    std::vector<Colour> ground;
    for (const Colour& c : box)
        if (distance(c, ink) > 60) ground.push_back(c);
    const int inked = int(box.size() - ground.size());
    if (inked < kMinInk)
        return ::testing::AssertionFailure()
               << "\"" << label.text << "\": " << inked << " pixels of its colour";
    // Past this check and the one above, the box has at least 20 pixels and the ground at least 5,
    // so the median below exists.
    if (ground.size() < box.size() / 4)
        return ::testing::AssertionFailure() << "\"" << label.text << "\" on its own colour";
    // Only the middle element has to be in its sorted place, so a full sort is not needed.
    std::nth_element(ground.begin(), ground.begin() + ground.size() / 2, ground.end(),
                     [](Colour a, Colour b) { return luminance(a) < luminance(b); });
    const Colour median = ground[ground.size() / 2];
    const double ratio = contrast(ink, median);
    if (ratio >= kMinContrast) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << label.text << "\" on rgb(" << median.r << ","
                                         << median.g << "," << median.b << "): contrast " << ratio;
}

std::vector<TraceView::DumpNode> shownLabels(const std::vector<TraceView::DumpNode>& tree) {
    std::vector<TraceView::DumpNode> out;
    for (const auto& n : tree)
        if (!n.text.empty() && n.visible && n.opacity > 0 && n.bbox[2] > n.bbox[0])
            out.push_back(n);
    return out;
}

// Touching edges count as inside.
bool inside(const TraceView::DumpNode& inner, const TraceView::DumpNode& outer) {
    return inner.bbox[0] >= outer.bbox[0] && inner.bbox[1] >= outer.bbox[1] &&
           inner.bbox[2] <= outer.bbox[2] && inner.bbox[3] <= outer.bbox[3];
}

// Both ends are included, and each command ends its line so the result can be joined straight into
// a script.
std::string findObjects(int from, int to) {
    std::string s;
    for (int n = from; n <= to; ++n) s += "tap-node L1_objects_" + std::to_string(n) + ".png\n";
    return s;
}

class ReadableScreens : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ReadableScreens, HudAndResultLabelsStandOutFromThePackUnderThem) {
    const auto [width, height] = GetParam();
    // The process id and the width keep simultaneous runs and the two window sizes out of each
    // other's files.
    const fs::path dir =
        fs::temp_directory_path() /
        ("clueline-readable-" + std::to_string(getpid()) + "-" + std::to_string(width));
    fs::create_directories(dir);
    const std::string scene = (dir / "scene.png").string(), result = (dir / "result.png").string();
    RunOptions o;
    o.width = width;
    o.height = height;
    o.store = TempStorePath();
    o.shot = TakeShot;
    // Each shot is followed directly by a dump, with no wait between, so the tree describes the
    // picture just taken. The first pair comes after two finds with the HUD showing, the second on
    // the result screen after all ten.
    const TraceView tv(runScript(
        o,
        "wait 2.5\ntap-node play.png\nwait 1.4\ntap-node Level-1.png\nwait 1.4\n"
        "tap-node max_01.png\ntap-node ok.png\nwait 1.5\n" +
            findObjects(1, 2) + "wait 1\nshot \"" + scene + "\"\ndump\n" + findObjects(3, 5) +
            "wait 2.6\n" + findObjects(6, 10) +
            "wait 4\ntap-node level1_invetory_ok.png\nwait 1\nshot \"" + result + "\"\ndump\n"));
    // The message is evaluated only when the check fails, which is when there is an error entry to
    // dereference.
    ASSERT_FALSE(tv.first("error")) << tv.first("error")->raw;
    const auto dumps = tv.all("tree");
    // The dumps are indexed below: the first belongs to scene.png, the second to result.png.
    ASSERT_EQ(dumps.size(), 2u);

    const Shot sceneShot(scene);
    ASSERT_TRUE(sceneShot.ok()) << IMG_GetError();
    // Wrapping one dump in a view of its own makes lastTree() return that dump and not the later
    // one.
    const auto hud = shownLabels(TraceView(std::vector<std::string>{dumps[0].raw}).lastTree());
    EXPECT_EQ(hud.size(), 3u) << "the clock, the score and the hints count";
    for (const auto& label : hud) EXPECT_TRUE(readable(sceneShot, label, kYellow));

    const Shot resultShot(result);
    ASSERT_TRUE(resultShot.ok()) << IMG_GetError();
    const TraceView resultTree(std::vector<std::string>{dumps[1].raw});
    const auto frames = resultTree.nodesWithPicture("levelcomplete_score_frame.png");
    // Exactly one frame is needed, as its box selects the label to judge.
    ASSERT_EQ(frames.size(), 1u);
    int onFrame = 0;
    for (const auto& label : shownLabels(resultTree.lastTree())) {
        // Labels elsewhere on the screen are not held to black ink.
        if (!inside(label, frames[0])) continue;
        ++onFrame;
        EXPECT_TRUE(readable(resultShot, label, kBlack));
    }
    // Without this count the loop would pass even if no label lay on the frame.
    EXPECT_EQ(onFrame, 1) << "the level's score";
    // With an error code, a failed clean-up does not throw and so does not fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

// The last argument names each case by its size, such as 1024x768, using only characters allowed
// in test names.
INSTANTIATE_TEST_SUITE_P(WindowSizes, ReadableScreens,
                         ::testing::Values(std::pair{1024, 768}, std::pair{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
