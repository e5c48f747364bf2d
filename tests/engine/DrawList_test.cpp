/*
 * Checks which pixel boxes a draw list reports as changed from one frame to the next. The first
 * tests push bare quads through begin, add and finish and compare the returned boxes as text. A
 * list measures each frame against the one before it, so a test draws a starting frame first and
 * looks at a later one. The node tests do the same from the top: they change a scene node, run one
 * frame into a recording renderer and read the damage from that renderer's list.
 */
#include "engine/DrawList.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "TestPlatform.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace eng::test {
namespace {

constexpr Color4 kWhite{255, 255, 255, 255};

// An upright quad over x0..x1, y0..y1 in drawing coordinates (origin bottom left).
void rect(DrawVertex q[4], float x0, float y0, float x1, float y1, Color4 c = kWhite) {
    // Corners go round from bottom left to bottom right, top right and top left. The picture's
    // second coordinate is 1 at the bottom and 0 at the top, which keeps it upright while y runs
    // up.
    q[0] = {x0, y0, 0, 1, c};
    q[1] = {x1, y0, 1, 1, c};
    q[2] = {x1, y1, 1, 0, c};
    q[3] = {x0, y1, 0, 0, c};
}

// Writes boxes half open, so {50, 50, 60, 60} gives "[50,50 60,60)" and its last pixel is 59,59.
// Boxes come out in list order, so a test that expects several has to sort them first.
std::string show(const std::vector<PixelBox>& boxes) {
    std::string s;
    for (const PixelBox& b : boxes)
        s += "[" + std::to_string(b.x0) + "," + std::to_string(b.y0) + " " + std::to_string(b.x1) +
             "," + std::to_string(b.y1) + ")";
    return s.empty() ? "none" : s;
}

// One frame of quads given as {x0, y0, x1, y1} with source ids, into 200 x 100.
struct Frame {
    // The source is an index into kSources and has to stay below 4.
    struct Item {
        float x0, y0, x1, y1;
        int source = 1;
    };
    std::vector<Item> items;
};

// Only the addresses matter: each element stands for a different picture, and its value is not
// read.
const int kSources[4] = {};

// Returns what changed since the frame this same list drew last. The second argument of add is 0
// throughout, so quads differ only by source, corners and place in the list.
std::vector<PixelBox> draw(DrawList& list, const Frame& f) {
    list.begin(200, 100);
    for (const Frame::Item& i : f.items) {
        DrawVertex q[4];
        rect(q, i.x0, i.y0, i.x1, i.y1);
        list.add(&kSources[i.source], 0, q);
    }
    return list.finish();
}

// A column of small quads with one more in the middle of the list.
Frame column(Frame::Item middle) {
    // Gives 21 quads: ten along the bottom, the middle one, ten near the top. Two columns differ
    // only in the middle one, so a box anywhere else would mean that unchanged quads were marked
    // too.
    Frame f;
    for (int i = 0; i < 10; ++i) f.items.push_back({float(i * 20), 0, float(i * 20 + 10), 10});
    f.items.push_back(middle);
    for (int i = 0; i < 10; ++i) f.items.push_back({float(i * 20), 80, float(i * 20 + 10), 90});
    return f;
}

TEST(DrawList, FirstFrameIsWholeAStillFrameNothingAndRedrawAllWholeAgain) {
    DrawList list;
    const Frame f = column({50, 40, 60, 50});
    EXPECT_EQ(show(draw(list, f)), "[0,0 200,100)");
    EXPECT_EQ(show(draw(list, f)), "none");
    // The request holds for one frame only: the next still frame is back to "none".
    list.redrawAll();
    EXPECT_EQ(show(draw(list, f)), "[0,0 200,100)");
    EXPECT_EQ(show(draw(list, f)), "none");
}

// View y runs down: drawing y 40..50 of a 100 high view is rows 50..60.
TEST(DrawList, MovedQuadMarksItsOldAndNewBoxesOnly) {
    DrawList list;
    draw(list, column({50, 40, 60, 50}));
    std::vector<PixelBox> got = draw(list, column({120, 40, 130, 50}));
    // The order of the boxes is not part of what is tested, so they are sorted by their left edge.
    std::sort(got.begin(), got.end(), [](const auto& a, const auto& b) { return a.x0 < b.x0; });
    EXPECT_EQ(show(got), "[50,50 60,60)[120,50 130,60)");
    // Moved by a little: the boxes touch and are one.
    EXPECT_EQ(show(draw(list, column({125, 40, 135, 50}))), "[120,50 135,60)");
}

// The pixels whose centres lie in the quad, cut to the view.
TEST(DrawList, BoxesHoldThePixelsWhoseCentresTheQuadCovers) {
    struct Case {
        float x0, y0, x1, y1;
        const char* box;
    } cases[] = {
        {10, 20, 30, 40, "[10,60 30,80)"},
        {10.3f, 20, 20.7f, 40, "[10,60 21,80)"},  // centres 10.5 .. 20.5
        {10.6f, 20, 20.4f, 40, "[11,60 20,80)"},  // centres 11.5 .. 19.5
        {-50, -50, 20, 20, "[0,80 20,100)"},      // cut to the view
        {190, 90, 1e9f, 1e9f, "[190,0 200,10)"},  // far off: cut, no overflow
        {10, 20, 10.2f, 40, "none"},              // covers no pixel centre
    };
    for (const Case& c : cases) {
        DrawList list;
        // An empty frame first uses up the whole-view redraw of a new list. What the second frame
        // reports then comes from the one quad.
        draw(list, Frame{});
        EXPECT_EQ(show(draw(list, Frame{{{c.x0, c.y0, c.x1, c.y1}}})), c.box)
            << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
    }
}

TEST(DrawList, QuadsThatCameWentChangedPictureOrSwappedOrderMarkTheirBoxes) {
    const Frame::Item a{50, 40, 60, 50, 1}, b{55, 45, 70, 55, 2};
    // The middle quad {0, 0, 0, 0} has no area and covers no pixel. It stands for an absent quad
    // while the list keeps its 21 entries, so "came" and "went" expect only the visible quad's
    // box.
    struct Case {
        const char* what;
        Frame before, after;
        const char* damage;
    } cases[] = {
        {"came", column({0, 0, 0, 0}), column({50, 40, 60, 50}), "[50,50 60,60)"},
        {"went", column({50, 40, 60, 50}), column({0, 0, 0, 0}), "[50,50 60,60)"},
        {"another picture", column(a), column({50, 40, 60, 50, 2}), "[50,50 60,60)"},
        // b now under a: its box holds all the pixels that changed.
        {"swapped", Frame{{a, b}}, Frame{{b, a}}, "[55,45 70,55)"},
        {"same", Frame{{a, b}}, Frame{{a, b}}, "none"},
    };
    for (const Case& c : cases) {
        DrawList list;
        draw(list, c.before);
        EXPECT_EQ(show(draw(list, c.after)), c.damage) << c.what;
    }
}

TEST(DrawList, ManyScatteredChangesBecomeAFewSeparateBoxesCoveringThemAll) {
    DrawList list;
    Frame before, after;
    for (int i = 0; i < 40; ++i) {
        // A grid of ten columns 20 apart and four rows 25 apart: i = 13 lands at x 60, y 25. The
        // gaps are far wider than the 3 pixel quads, so no two changes touch.
        const float x = float(i % 10) * 20, y = float(i / 10) * 25;
        before.items.push_back({x, y, x + 3, y + 3});
        after.items.push_back({x + 1, y + 1, x + 4, y + 4});
    }
    draw(list, before);
    const std::vector<PixelBox> got = draw(list, after);
    ASSERT_LE(got.size(), DrawList::kMaxBoxes);
    // No two boxes may share a pixel. The sum further down relies on this too, as a shared pixel
    // would be counted twice.
    for (size_t i = 0; i < got.size(); ++i)
        for (size_t j = i + 1; j < got.size(); ++j)
            EXPECT_TRUE(got[i].intersect(got[j]).empty()) << show(got);
    for (const Frame::Item& i : after.items) {
        // The box around the old and the new place of one quad, turned to view rows. For i = 0 the
        // quad went from 0..3 to 1..4 both ways, which gives x 0..4 and rows 96..100, 16 pixels.
        const PixelBox moved{int(i.x0) - 1, 100 - int(i.y1), int(i.x1), 100 - int(i.y0) + 1};
        long covered = 0;
        // As the boxes are separate, their shares add up to the full area exactly when every pixel
        // of the move is covered, even if it is split between boxes.
        for (const PixelBox& b : got) covered += b.intersect(moved).area();
        EXPECT_EQ(covered, moved.area()) << show(got);
    }
}

TEST(DrawList, ChangesOverThreeQuartersOfTheViewRedrawItWhole) {
    DrawList list;
    draw(list, Frame{{{0, 0, 100, 100}}});
    EXPECT_EQ(show(draw(list, Frame{{{0, 0, 100, 80}}})), "[0,0 100,100)");  // half the view
    // Only sets the stage for the next frame, whose change covers 160 x 100 of 200 x 100 pixels.
    // That is 80 percent, over the limit, so the whole view is expected instead of "[0,0
    // 160,100)".
    draw(list, Frame{{{0, 0, 10, 10}}});
    EXPECT_EQ(show(draw(list, Frame{{{0, 0, 160, 100}}})), "[0,0 200,100)");
}

// The engine's nodes drawn into a draw list: a renderer that only records.
class DamageRenderer : public Renderer {
public:
    void beginFrame(const Size& s) override { list.begin(int(s.width), int(s.height)); }
    void drawQuad(const Texture* tex, const DrawVertex quad[4]) override {
        list.add(tex, tex ? tex->generation() : 0, quad);
    }
    void drawText(const std::string& text, const std::string&, float,
                  const DrawVertex quad[4]) override {
        // The address of the stored string serves as the text's identity. Entries of a std::set do
        // not move, so the same text gives the same pointer each frame and a new text gives a new
        // one. Font and size are left out of it.
        list.add(&*texts.insert(text).first, 0, quad);
    }
    void endFrame() override { list.finish(); }
    void dropDeviceObjects() override { list.redrawAll(); }
    DrawList list;
    std::set<std::string> texts;
};

class NodeDamageTest : public ::testing::Test {
public:
    void SetUp() override { build(); }
    // A fresh director and the screen, drawn twice.
    void build() {
        Director::instance().purge();
        Director::instance().setFrameSize(Size(1024, 768));
        platform.images.add("backdrop.png", 1024, 768);
        platform.images.add("box.png", 100, 50);
        platform.images.add("wide.png", 200, 50);
        Platform::current().renderer = &renderer;
        scene = Scene::create("DamageScreen");
        Sprite* backdrop = Sprite::create("backdrop.png");
        backdrop->setAnchorPoint({0, 0});
        scene->addChild(backdrop, -1);
        box = Sprite::create("box.png");
        box->setPosition(300, 200);  // view x 250..350, y 768 - 225 = 543 .. 593
        scene->addChild(box);
        neighbour = Sprite::create("box.png");
        neighbour->setPosition(330, 200);  // view x 280..380, over box
        scene->addChild(neighbour, 1);
        label = Label::create("clue", "Arial", 20);  // 40 x 20
        label->setPosition(700, 600);                // view x 680..720, y 158..178
        scene->addChild(label);
        Director::instance().runWithScene(scene);
        // The renderer and its list outlive a rebuild, so the first frame is measured against the
        // last screen. The second leaves a still picture, and later damage comes from the test's
        // change alone.
        TestPlatform::frames(2);
    }
    std::string damageOfNextFrame() {
        TestPlatform::frames(1);
        return show(renderer.list.damage());
    }

    TestPlatform platform;
    DamageRenderer renderer;
    // build points these at new nodes each time, so a pointer copied before a build must not be
    // used after it.
    Scene* scene = nullptr;
    Sprite *box = nullptr, *neighbour = nullptr;
    Label* label = nullptr;
};

// Each change marks the union of what the node covered and what it covers
// now (here the two touch, so one box); nothing else is redrawn.
TEST_F(NodeDamageTest, EachKindOfChangeMarksTheNodesOldAndNewBoxes) {
    // Worked for "position": the box moves from x 250..350, rows 543..593 to x 260..360, rows
    // 553..603, and the union is "[250,543 360,603)". For "text", a fifth letter widens the label
    // from 40 to 50 pixels about x 700, so 675..725.
    struct Case {
        const char* what;
        std::function<void(NodeDamageTest&)> change;
        const char* damage;
    } cases[] = {
        {"position", [](auto& t) { t.box->setPosition(310, 190); }, "[250,543 360,603)"},
        {"scale", [](auto& t) { t.box->setScale(2); }, "[200,518 400,618)"},
        {"opacity", [](auto& t) { t.box->setOpacity(128); }, "[250,543 350,593)"},
        {"colour",
         [](auto& t) {
             t.box->setColor({255, 0, 0});
         },
         "[250,543 350,593)"},
        {"hidden", [](auto& t) { t.box->setVisible(false); }, "[250,543 350,593)"},
        {"picture", [](auto& t) { t.box->setFrame("wide.png"); }, "[200,543 400,593)"},
        {"above its neighbour", [](auto& t) { t.scene->reorderChild(t.box, 2); },
         "[250,543 350,593)"},
        {"removed", [](auto& t) { t.box->removeFromParent(); }, "[250,543 350,593)"},
        {"text", [](auto& t) { t.label->setString("clues"); }, "[675,158 725,178)"},
    };
    for (const Case& c : cases) {
        // Each case starts from the untouched screen, so the changes do not add up.
        build();
        c.change(*this);
        EXPECT_EQ(damageOfNextFrame(), c.damage) << c.what;
        EXPECT_EQ(damageOfNextFrame(), "none") << c.what << ", the frame after";
    }
}

TEST_F(NodeDamageTest, APopupOpeningRedrawsTheWindow) {
    // The half transparent layer covers all 1024 x 768 pixels, so the popup's own box adds nothing
    // to the damage.
    LayerColor* dim = LayerColor::create(Color4{0, 0, 0, 128}, 1024, 768);
    Sprite* popup = Sprite::create("box.png");
    popup->setPosition(512, 384);
    dim->addChild(popup);
    scene->addChild(dim, 10);
    EXPECT_EQ(damageOfNextFrame(), "[0,0 1024,768)");
    EXPECT_EQ(damageOfNextFrame(), "none");
}

}  // namespace
}  // namespace eng::test
