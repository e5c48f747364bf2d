#pragma once
// Building the four corners of a drawn rectangle (engine internal).
#include "engine/Platform.h"
#include "engine/Types.h"

namespace eng {

// A rectangle of `size` at the node's origin through `world`; uv is the part
// of the picture shown as fractions (v = 0 at the picture's top).
void makeQuad(DrawVertex out[4], const Affine& world, Size size, const Rect& uv, Color4 color);

// The smallest upright rectangle holding the quad's corners.
struct QuadBounds {
    float x0, y0, x1, y1;
};
QuadBounds boundsOf(const DrawVertex quad[4]);

// True when the quad lies wholly outside the drawing area (0, 0)-(view):
// such a quad is not handed to the renderer.
bool quadOutsideView(const DrawVertex quad[4], Size view);

// Hands the quad to the renderer unless it lies outside the window.
void drawQuadInView(Renderer& r, const Texture* tex, const DrawVertex quad[4]);

// The node colour with the drawn opacity.
inline Color4 tint(const Color3& c, uint8_t opacity) {
    return {c.r, c.g, c.b, opacity};
}

}  // namespace eng
