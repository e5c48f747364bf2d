/*
 * Turns a rectangle in a node's space into four vertices for the renderer, and holds back quads
 * that lie wholly outside the window.
 */
#include "Quad.h"

#include <algorithm>

#include "engine/Director.h"

namespace eng {

void makeQuad(DrawVertex out[4], const Affine& world, Size size, const Rect& uv, Color4 color) {
    // Bottom-left, bottom-right, top-right, top-left: us and vs must keep this order. v runs down
    // the picture, so the bottom corners take maxY.
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    const float us[4] = {uv.minX(), uv.maxX(), uv.maxX(), uv.minX()};
    const float vs[4] = {uv.maxY(), uv.maxY(), uv.minY(), uv.minY()};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = world.apply(corners[i]);
        out[i] = {p.x, p.y, us[i], vs[i], color};
    }
}

QuadBounds boundsOf(const DrawVertex quad[4]) {
    QuadBounds b{quad[0].x, quad[0].y, quad[0].x, quad[0].y};
    for (int i = 1; i < 4; ++i) {
        b.x0 = std::min(b.x0, quad[i].x);
        b.x1 = std::max(b.x1, quad[i].x);
        b.y0 = std::min(b.y0, quad[i].y);
        b.y1 = std::max(b.y1, quad[i].y);
    }
    return b;
}

bool quadOutsideView(const DrawVertex quad[4], Size view) {
    const QuadBounds b = boundsOf(quad);
    // Touching an edge counts as outside. The test uses upright bounds, so a turned quad near a
    // corner may be drawn though none of it shows.
    return b.x1 <= 0 || b.y1 <= 0 || b.x0 >= view.width || b.y0 >= view.height;
}

void drawQuadInView(Renderer& r, const Texture* tex, const DrawVertex quad[4]) {
    if (!quadOutsideView(quad, Director::instance().getWinSize())) r.drawQuad(tex, quad);
}

}  // namespace eng
