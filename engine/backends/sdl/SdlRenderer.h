#pragma once
#include <engine/Platform.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class SdlFonts;

// Draws the engine's quads with SDL_RenderGeometry: per-vertex colour, any
// affine shape (skew included), consecutive quads of one texture in one call.
// Drawing coordinates (origin bottom left) are flipped to SDL's top left.
class SdlRenderer : public Renderer {
public:
    // Both not owned; they outlive this renderer.
    SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(const Size& drawingSize) override;
    void drawQuad(const Texture* tex, const DrawVertex quad[4]) override;
    void drawText(const std::string& text, const std::string& font, float size,
                  const DrawVertex quad[4]) override;
    void endFrame() override;
    void dropDeviceObjects() override;

    // Writes what the last frame drew as a PNG; false + error text on failure.
    // Call before the frame is presented.
    bool savePng(const std::string& file, std::string& error);

    SDL_Renderer* sdl() const { return renderer_; }
    // SDL_RenderGeometry calls made by the last frame.
    int geometryCalls() const { return lastCalls_; }

private:
    struct DeviceTexture {
        SDL_Texture* texture = nullptr;
        std::string path;
        const void* data = nullptr;  // the loader's surface it was made from
        unsigned generation = 0;
    };
    struct TextKey {
        std::string text, font;
        int px;
    };
    struct TextKeyView {
        std::string_view text, font;
        int px;
    };
    struct TextLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::tie(a.px, a.font, a.text) < std::tie(b.px, b.font, b.text);
        }
    };
    struct TextLine {
        SDL_Texture* texture = nullptr;  // null: nothing to draw (empty or failed)
        long lastFrame = 0;
    };

    SDL_Texture* deviceTexture(const Texture& tex);
    SDL_Surface* decodedByPath(const std::string& path);
    SDL_Texture* textLine(const std::string& text, const std::string& font, float size);
    void trimTextLines();
    void push(SDL_Texture* texture, const DrawVertex quad[4]);
    void flush();

    SDL_Renderer* renderer_;
    SdlFonts& fonts_;
    float height_ = 0;  // drawing height, for the flip
    long frame_ = 0;
    int calls_ = 0, lastCalls_ = 0;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchOpen_ = false;
    struct Batch;  // the vertices of the open batch, capacity kept across frames
    std::unique_ptr<Batch> batch_;
    std::unordered_map<const Texture*, DeviceTexture> textures_;
    std::unordered_map<std::string, SDL_Surface*> decoded_;  // null: failed, reported
    std::map<TextKey, TextLine, TextLess> lines_;
};

}  // namespace eng
