/*
 * Places a rectangle's four corners in the world and drops the quad when its bounding box misses
 * the window. A rotated quad just off a window corner may still be drawn, since only the box is
 * tested.
 */
#include "Quad.h"

#include <algorithm>

#include "engine/Director.h"

namespace eng {

void makeQuad(DrawVertex out[4], const Affine& world, Size size, const Rect& uv, Color4 color) {
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    const float us[4] = {uv.minX(), uv.maxX(), uv.maxX(), uv.minX()};
    // Corners run from (0, 0) with y upwards, while v = 0 is the picture's top, so the first two
    // take maxY.
    const float vs[4] = {uv.maxY(), uv.maxY(), uv.minY(), uv.minY()};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = world.apply(corners[i]);
        out[i] = {p.x, p.y, us[i], vs[i], color};
    }
}

bool quadOutsideView(const DrawVertex quad[4], Size view) {
    float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, quad[i].x);
        x1 = std::max(x1, quad[i].x);
        y0 = std::min(y0, quad[i].y);
        y1 = std::max(y1, quad[i].y);
    }
    return x1 <= 0 || y1 <= 0 || x0 >= view.width || y0 >= view.height;
}

void drawQuadInView(Renderer& r, const Texture* tex, const DrawVertex quad[4]) {
    if (!quadOutsideView(quad, Director::instance().getWinSize())) r.drawQuad(tex, quad);
}

}  // namespace eng
