#pragma once
#include <engine/Platform.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "sdl/TextLines.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class SdlFonts;

// Draws the engine's quads: an upright rectangle of one colour as a copy
// (SDL's blitter), anything else with SDL_RenderGeometry (per-vertex colour,
// any affine shape), consecutive quads of one texture in one call. Pictures
// whose every pixel is opaque are kept in the target's format and drawn
// without blending when not faded. Drawing coordinates (origin bottom left)
// are flipped to SDL's top left.
class SdlRenderer : public Renderer {
public:
    // Both not owned; they outlive this renderer. targetFormat: the pixel
    // format drawn into (SDL_PIXELFORMAT_UNKNOWN: pictures keep their own).
    SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts, uint32_t targetFormat = 0);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(const Size& drawingSize) override;
    void drawQuad(const Texture* tex, const DrawVertex quad[4]) override;
    void drawText(const std::string& text, const std::string& font, float size,
                  const DrawVertex quad[4]) override;
    void endFrame() override;
    void dropDeviceObjects() override;
    void textureLoaded(Texture& tex) override;
    void textureReleased(const Texture& tex) override;

    // Writes what the last frame drew as a PNG; false + error text on failure.
    // Call before the frame is presented.
    bool savePng(const std::string& file, std::string& error);

    SDL_Renderer* sdl() const { return renderer_; }
    // Drawing calls (geometry batches and copies) made by the last frame.
    int drawCalls() const { return lastCalls_; }

private:
    // Blended or not, tinted or not, faded or not, scaled or not.
    static constexpr int kCopyStates = 16;
    // A part of a picture at one drawn size (whole pixels).
    struct ScaledKey {
        int x = 0, y = 0, w = 0, h = 0;  // the part, picture pixels
        int toW = 0, toH = 0;            // its drawn size
        bool operator==(const ScaledKey&) const = default;
    };
    struct DeviceTexture {
        SDL_Texture* texture = nullptr;
        unsigned generation = 0;
        bool opaque = false;  // every pixel's alpha is 255
        int width = 0, height = 0;
        // Blended pictures drawn scaled at one size frame after frame (popup
        // backdrops) are scaled once: blending unscaled is many times faster.
        SDL_Texture* scaled = nullptr;
        ScaledKey scaledKey, lastKey;
        long lastFrame = 0;    // the frame lastKey was drawn in
        long drawnFrame = 0;   // the last frame it was drawn in
        int steadyFrames = 0;  // frames in a row drawn at lastKey
        bool many = false;     // drawn more than once a frame (particles): never cached
        // SDL sets its blitter up again, allocating, whenever a picture's
        // blending, tint or scaling switches on or off. A picture drawn many times a
        // frame in several such states (fading particles) keeps a copy per
        // state instead; firstState is the one drawn from texture itself.
        int firstState = -1;
        SDL_Texture* twins[kCopyStates] = {};
    };
    DeviceTexture* deviceTexture(const Texture& tex);
    void upload(const Texture& tex, SDL_Surface* surface, DeviceTexture& device);
    SDL_Surface* decode(const std::string& path);
    SDL_Texture* textLine(const std::string& text, const std::string& font, float size);
    void draw(SDL_Texture* texture, DeviceTexture* device, const DrawVertex quad[4]);
    bool copy(SDL_Texture* texture, DeviceTexture* device, const DrawVertex quad[4]);
    SDL_Texture* prescaled(SDL_Texture* texture, DeviceTexture& device, const ScaledKey& key);
    SDL_Texture* forState(SDL_Texture* texture, DeviceTexture& device, int state);
    SDL_Texture* copyOf(SDL_Texture* texture);
    static void destroy(DeviceTexture& device);
    void push(SDL_Texture* texture, const DrawVertex quad[4]);
    void flush();

    SDL_Renderer* renderer_;
    SdlFonts& fonts_;
    float height_ = 0;             // drawing height, for the flip
    float viewW_ = 0, viewH_ = 0;  // the drawing area, pixels
    long frame_ = 0;
    int calls_ = 0, lastCalls_ = 0;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchOpen_ = false;
    struct Batch;  // the vertices of the open batch, capacity kept across frames
    std::unique_ptr<Batch> batch_;
    uint32_t targetFormat_;
    std::unordered_map<const Texture*, DeviceTexture> textures_;
    std::unordered_set<std::string> undecodable_;  // reported once each
    TextLines<SDL_Texture*> lines_;                // null: nothing to draw (empty or failed)
};

}  // namespace eng
