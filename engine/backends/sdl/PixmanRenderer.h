#pragma once
#include <engine/DrawList.h>
#include <engine/Platform.h>

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "sdl/TextLines.h"

struct SDL_Surface;
typedef union pixman_image pixman_image_t;

namespace eng {

class SdlFonts;

// The drawing path for machines without a graphics card: the frame is
// composed on the processor with pixman's SIMD paths into a 32-bit XRGB
// surface whose pixels stay from frame to frame. Only the boxes where the
// frame's quads differ from the last frame's are composed again (the rest of
// the surface already shows them), so a frame in which nothing changed
// composes nothing and has nothing to present. Pictures are kept
// premultiplied; an opaque one is copied, a blended one drawn at one scaled
// size frame after frame is scaled once. A large change is composed in
// horizontal bands on several cores at once. Drawing coordinates (origin
// bottom left) are flipped to the surface's top left.
class PixmanRenderer : public Renderer {
public:
    // fonts not owned; it outlives this renderer.
    explicit PixmanRenderer(SdlFonts& fonts);
    ~PixmanRenderer() override;

    // The surface drawn into, not owned (SDL_PIXELFORMAT_RGB888): drawn whole
    // at the next frame. Null: nothing is drawn.
    void setTarget(SDL_Surface* surface);
    // The next frame is drawn whole (the target's pixels were changed by others).
    void redrawAll() { list_.redrawAll(); }

    void beginFrame(const Size& drawingSize) override;
    void drawQuad(const Texture* tex, const DrawVertex quad[4]) override;
    void drawText(const std::string& text, const std::string& font, float size,
                  const DrawVertex quad[4]) override;
    void endFrame() override;
    void dropDeviceObjects() override;
    void textureLoaded(Texture& tex) override;
    void textureReleased(const Texture& tex) override;

    // The boxes the last frame composed (view pixels, apart): what to present.
    const std::vector<PixelBox>& damage() const { return list_.damage(); }
    // Compositing calls made by the last frame.
    int drawCalls() const { return calls_; }
    // Writes what the target shows as a PNG; false + error text on failure.
    bool savePng(const std::string& file, std::string& error) const;

private:
    // Bands composed at once, at most.
    static constexpr int kMaxLanes = 4;
    // Premultiplied ARGB pixels (XRGB when opaque), and the same pixels as
    // images only ever drawn scaled, one per band lane (each lane sets its
    // transform; an image keeps its transform allocated while it is not the
    // identity).
    struct Picture;
    struct Source {
        pixman_image_t* image = nullptr;
        pixman_image_t* scaledViews[kMaxLanes] = {};
        bool opaque = false;
        int width = 0, height = 0;
        uint64_t serial = 0;
        Picture* picture = nullptr;  // null for a text line
    };
    struct Picture {
        Source source;
        unsigned generation = 0;
        // The picture at one drawn size, as composed from it there: the quad
        // it was made for and its pixels. Made once the picture has been
        // drawn there for several frames in a row (not by one drawn many
        // times a frame, as particles are).
        pixman_image_t* scaled = nullptr;
        DrawnQuad scaledFor, lastDrawn;
        long lastFrame = 0, drawnFrame = 0;
        int steadyFrames = 0;
        bool many = false;
    };
    Picture* picture(const Texture& tex);
    void upload(const Texture& tex, SDL_Surface* surface, Picture& picture);
    bool makeSource(SDL_Surface* surface, Source& out);
    static void destroy(Source& source);
    static void destroy(Picture& picture);
    const Source* textLine(const std::string& text, const std::string& font, float size);
    void noteSteadySizes();
    // What one band lane composes with: the target and 1 x 1 repeating
    // images whose one pixel is set before each use (a solid colour, an
    // alpha and a per-channel tint mask).
    struct Lane {
        pixman_image_t* target = nullptr;
        uint32_t solidPixel = 0, alphaPixel = 0, tintPixel = 0;
        pixman_image_t *solid = nullptr, *alpha = nullptr, *tint = nullptr;
        int calls = 0;
    };
    void composeAll(const std::vector<PixelBox>& boxes);
    void inBands(void (PixmanRenderer::*job)(int lane));
    PixelBox bandOf(const PixelBox& box, int lane) const;
    void composeBand(int lane);
    void scaleBand(int lane);
    void work(int lane);
    static bool hides(const DrawnQuad& q, const PixelBox& box);
    void compose(const PixelBox& box, Lane& lane);
    void composeQuad(const DrawnQuad& q, const PixelBox& part, Lane& lane);
    void fillSolid(const DrawnQuad& q, const PixelBox& part, Lane& lane);
    void blend(pixman_image_t* image, bool opaque, const Color4& c, int srcX, int srcY,
               const PixelBox& part, Lane& lane);
    static bool hasCopyFor(const Picture& p, const DrawnQuad& q);
    bool makeScaledCopy(Picture& p, const DrawnQuad& q);

    SdlFonts& fonts_;
    SDL_Surface* target_ = nullptr;
    int width_ = 0, height_ = 0;  // the target's
    Lane lanes_[kMaxLanes];
    int laneCount_ = 1;
    // The band workers (lanes 1 and up) and the frame they compose.
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable start_, done_;
    void (PixmanRenderer::*job_)(int lane) = nullptr;
    const std::vector<PixelBox>* bandBoxes_ = nullptr;
    Picture* copying_ = nullptr;        // the scaled copy being made, and how
    int32_t copyTransform_[3][3] = {};  // pixman's 16.16 fixed point
    unsigned round_ = 0;                // bumped for each frame composed in bands
    int busy_ = 0;                      // workers still composing this round
    bool stopping_ = false;
    DrawList list_;
    long frame_ = 0;
    int calls_ = 0;
    uint64_t nextSerial_ = 1;
    std::unordered_map<const Texture*, Picture> pictures_;
    std::unordered_set<std::string> undecodable_;  // reported once each
    TextLines<Source> lines_;                      // image null: nothing to draw (empty or failed)
};

}  // namespace eng
