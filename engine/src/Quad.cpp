#include "Quad.h"

namespace eng {

void makeQuad(DrawVertex out[4], const Affine& world, Size size, const Rect& uv, Color4 color) {
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
    const float us[4] = {uv.minX(), uv.maxX(), uv.maxX(), uv.minX()};
    const float vs[4] = {uv.maxY(), uv.maxY(), uv.minY(), uv.minY()};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = world.apply(corners[i]);
        out[i] = {p.x, p.y, us[i], vs[i], color};
    }
}

}  // namespace eng
