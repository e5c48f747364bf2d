#pragma once
// What a frame drew, quad by quad, kept to tell what the next frame changes:
// a compositor redraws only the pixels whose stack of quads differs, so a
// frame in which nothing visible changed draws nothing.
#include <cstdint>
#include <vector>

#include "engine/Platform.h"

namespace eng {

// Whole view pixels, origin top left; x1 and y1 exclusive.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
    PixelBox unite(const PixelBox& b) const;
    PixelBox intersect(const PixelBox& b) const;
    // Overlapping or sharing an edge.
    bool touches(const PixelBox& b) const;
    bool operator==(const PixelBox&) const = default;
};

struct DrawnQuad {
    const void* source = nullptr;  // the picture or text line drawn; null: a solid quad
    uint64_t serial = 0;           // tells apart sources made at one address in turn
    DrawVertex quad[4]{};          // drawing coordinates, origin bottom left
    PixelBox box;                  // the view pixels whose centres it may cover
};

class DrawList {
public:
    // Up to this many separate boxes a frame; past it the nearest merge.
    static constexpr size_t kMaxBoxes = 16;

    // A frame drawn into a view of width x height pixels.
    void begin(int width, int height);
    void add(const void* source, uint64_t serial, const DrawVertex quad[4]);
    // Ends the frame and returns the boxes to redraw, apart from each other:
    // wherever a quad came, went or changed since the last frame (or a quad
    // under which the order changed), the whole view after redrawAll, none
    // when the frame drew what the last one did.
    const std::vector<PixelBox>& finish();
    // The next frame redraws the whole view (its pixels were lost or are new).
    void redrawAll() { whole_ = true; }

    const std::vector<DrawnQuad>& quads() const { return now_; }
    const std::vector<PixelBox>& damage() const { return damage_; }

private:
    void matchFrames();
    void changed(const std::vector<DrawnQuad>& list, size_t from, size_t to);
    void mark(PixelBox b);
    void mergeNearest();

    std::vector<DrawnQuad> now_, before_;
    std::vector<PixelBox> damage_;
    int width_ = 0, height_ = 0;
    bool whole_ = true;
};

}  // namespace eng
