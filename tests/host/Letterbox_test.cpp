#include "sdl/Letterbox.h"

#include <gtest/gtest.h>

namespace {

// The largest size that fits with the frame's proportions, centred.
TEST(Letterbox, FitsTheFrameWholeAndCentredBetweenBars) {
    struct Case {
        int frameW, frameH, windowW, windowH;
        int x, y, w, h;
    } cases[] = {
        {1024, 768, 1600, 900, 200, 0, 1200, 900},  // wider window: bars left and right
        {1280, 720, 1024, 768, 0, 96, 1024, 576},   // taller window: above and below
        {640, 400, 1280, 800, 0, 0, 1280, 800},     // twice the size, no bars
        {640, 400, 320, 300, 0, 50, 320, 200},      // smaller than the frame
        {1024, 768, 1025, 768, 0, 0, 1024, 768},    // one pixel to spare
        {1000, 1, 10, 10, 0, 4, 10, 1},             // never thinner than a pixel
    };
    for (const Case& c : cases) {
        eng::Letterbox box;
        box.fit(c.frameW, c.frameH, c.windowW, c.windowH);
        SCOPED_TRACE(std::to_string(c.frameW) + "x" + std::to_string(c.frameH) + " in " +
                     std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        EXPECT_EQ(box.x(), c.x);
        EXPECT_EQ(box.y(), c.y);
        EXPECT_EQ(box.width(), c.w);
        EXPECT_EQ(box.height(), c.h);
    }
}

// 1024 x 768 shown at 1200 x 900 from x = 200: 75 / 64 window pixels a frame pixel.
TEST(Letterbox, MapsThePointerBackAndFrameBoxesOntoTheWindowPixelsShowingThem) {
    eng::Letterbox box;
    box.fit(1024, 768, 1600, 900);
    const eng::Vec2 corner = box.toFrame({200, 0});
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, 0);
    const eng::Vec2 far = box.toFrame({1400, 900});
    EXPECT_FLOAT_EQ(far.x, 1024);
    EXPECT_FLOAT_EQ(far.y, 768);
    const eng::Vec2 inside = box.toFrame({200 + 75, 150});
    EXPECT_FLOAT_EQ(inside.x, 64);
    EXPECT_FLOAT_EQ(inside.y, 128);
    EXPECT_LT(box.toFrame({100, 450}).x, 0);  // in the left bar
    // Frame pixels 64..65 x 128..129 are window 275..278 x 150..152 (rounded out).
    const eng::PixelBox shown = box.toWindow({64, 128, 66, 130});
    EXPECT_EQ(shown, (eng::PixelBox{275, 150, 278, 153}));
    EXPECT_EQ(box.toWindow({0, 0, 1024, 768}), (eng::PixelBox{200, 0, 1400, 900}));
}

}  // namespace
