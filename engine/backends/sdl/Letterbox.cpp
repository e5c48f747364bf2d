/*
 * Places a frame in a window and copies parts of it there through pixman. The conversions and
 * copies rely on the place fit computes; attach calls it, then gives the frame image a matching
 * window-to-frame transform. Calling fit alone after attach would leave that transform stale.
 */
#include "sdl/Letterbox.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>

namespace eng {

namespace {

pixman_image_t* imageOf(SDL_Surface* s) {
    return pixman_image_create_bits(PIXMAN_x8r8g8b8, s->w, s->h, static_cast<uint32_t*>(s->pixels),
                                    s->pitch);
}

// floor(a * b / c) and ceil(a * b / c), for a, b >= 0 and c > 0.
int scaledDown(int a, int b, int c) {
    return int(int64_t(a) * b / c);
}
int scaledUp(int a, int b, int c) {
    return int((int64_t(a) * b + c - 1) / c);
}

}  // namespace

Letterbox::~Letterbox() {
    detach();
}

// The ratios are compared by cross-multiplying in 64 bits. A 1280 x 720 frame in a 1024 x 768
// window: 737280 <= 983040, so w_ = 1024, h_ = 576 and y_ = 96.
void Letterbox::fit(int frameW, int frameH, int windowW, int windowH) {
    frameW_ = std::max(1, frameW);
    frameH_ = std::max(1, frameH);
    windowW_ = std::max(1, windowW);
    windowH_ = std::max(1, windowH);
    // The axis that fills the window sets the factor; the other is rounded.
    if (int64_t(windowW_) * frameH_ <= int64_t(windowH_) * frameW_) {
        w_ = windowW_;
        h_ = std::max(1, int((int64_t(frameH_) * windowW_ + frameW_ / 2) / frameW_));
    } else {
        h_ = windowH_;
        w_ = std::max(1, int((int64_t(frameW_) * windowH_ + frameH_ / 2) / frameH_));
    }
    x_ = (windowW_ - w_) / 2;
    y_ = (windowH_ - h_) / 2;
}

Vec2 Letterbox::toFrame(Vec2 window) const {
    return Vec2((window.x - float(x_)) * float(frameW_) / float(w_),
                (window.y - float(y_)) * float(frameH_) / float(h_));
}

// Rounds outward so that partly covered window pixels are included: at 1280 to 1024, a box from 1
// to 2 becomes 0 to 2 before x_ is added.
PixelBox Letterbox::toWindow(const PixelBox& b) const {
    return {x_ + scaledDown(b.x0, w_, frameW_), y_ + scaledDown(b.y0, h_, frameH_),
            x_ + scaledUp(b.x1, w_, frameW_), y_ + scaledUp(b.y1, h_, frameH_)};
}

void Letterbox::attach(SDL_Surface* frame, SDL_Surface* window) {
    detach();
    fit(frame->w, frame->h, window->w, window->h);
    from_ = imageOf(frame);
    onto_ = imageOf(window);
    // Window pixel centre x + 0.5 falls on frame (x + 0.5 - x_) * frameW / w.
    pixman_transform_t t;
    pixman_transform_init_identity(&t);
    t.matrix[0][0] = pixman_double_to_fixed(double(frameW_) / double(w_));
    t.matrix[0][2] = pixman_double_to_fixed(-double(x_) * double(frameW_) / double(w_));
    t.matrix[1][1] = pixman_double_to_fixed(double(frameH_) / double(h_));
    t.matrix[1][2] = pixman_double_to_fixed(-double(y_) * double(frameH_) / double(h_));
    pixman_image_set_transform(from_, &t);
    pixman_image_set_filter(from_, PIXMAN_FILTER_NEAREST, nullptr, 0);
    // A sample that rounding puts just outside the frame takes the nearest edge pixel instead of a
    // transparent one.
    pixman_image_set_repeat(from_, PIXMAN_REPEAT_PAD);
}

void Letterbox::detach() {
    if (from_) pixman_image_unref(from_);
    if (onto_) pixman_image_unref(onto_);
    from_ = onto_ = nullptr;
}

void Letterbox::show(const PixelBox& box) const {
    if (!from_) return;
    const PixelBox to = toWindow(box).intersect({x_, y_, x_ + w_, y_ + h_});
    if (to.empty()) return;
    // Source and target positions are both window pixels: the transform turns the former into
    // frame pixels.
    pixman_image_composite32(PIXMAN_OP_SRC, from_, nullptr, onto_, to.x0, to.y0, 0, 0, to.x0, to.y0,
                             to.x1 - to.x0, to.y1 - to.y0);
}

// The side bars span only the frame's rows, so no bars overlap; an odd leftover pixel goes to the
// right or bottom.
void Letterbox::clearBars(SDL_Surface* window) const {
    const SDL_Rect bars[4] = {{0, 0, window->w, y_},
                              {0, y_ + h_, window->w, window->h - y_ - h_},
                              {0, y_, x_, h_},
                              {x_ + w_, y_, window->w - x_ - w_, h_}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(window, &bar, SDL_MapRGB(window->format, 0, 0, 0));
}

}  // namespace eng
