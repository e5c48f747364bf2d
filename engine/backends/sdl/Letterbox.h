#pragma once
#include <engine/DrawList.h>
#include <engine/Types.h>

struct SDL_Surface;
typedef union pixman_image pixman_image_t;

namespace eng {

// A frame of a fixed size shown in a window of any size: scaled by the
// largest factor that fits, both axes alike, and centred between black bars.
class Letterbox {
public:
    Letterbox() = default;
    ~Letterbox();
    Letterbox(const Letterbox&) = delete;
    Letterbox& operator=(const Letterbox&) = delete;

    // Sizes in pixels, at least 1 each.
    void fit(int frameW, int frameH, int windowW, int windowH);
    // The frame's place in the window, window pixels.
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return w_; }
    int height() const { return h_; }
    // A window point as a point of the frame (outside it in the bars).
    Vec2 toFrame(Vec2 window) const;
    // The window pixels showing the frame pixels of box.
    PixelBox toWindow(const PixelBox& box) const;

    // Fits the frame surface into the window surface, both 32-bit XRGB and
    // not owned; they stay until the next attach or detach.
    void attach(SDL_Surface* frame, SDL_Surface* window);
    void detach();
    bool isAttached() const { return from_ != nullptr; }
    // Shows the frame pixels of box in the window: each window pixel shows
    // the frame pixel under its centre.
    void show(const PixelBox& box) const;
    // Paints the bars of the window black.
    void clearBars(SDL_Surface* window) const;

private:
    int frameW_ = 1, frameH_ = 1, windowW_ = 1, windowH_ = 1;
    int x_ = 0, y_ = 0, w_ = 1, h_ = 1;
    pixman_image_t *from_ = nullptr, *onto_ = nullptr;
};

}  // namespace eng
