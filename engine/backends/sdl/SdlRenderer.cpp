#include "sdl/SdlRenderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/Texture.h"
#include "sdl/SdlFonts.h"

namespace eng {

struct SdlRenderer::Batch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void clear() {
        vertices.clear();
        indices.clear();
    }
};

namespace {

// Rendered text lines kept for reuse; past this, lines not drawn in the
// current frame are dropped (counters and timers change text every second).
constexpr size_t kMaxTextLines = 256;
// Two triangles per quad over the corners bottom left, bottom right, top
// right, top left, split along bottom right to top left: SDL 2.26's software
// renderer turns quads split along the other diagonal into scaled blits that
// read past the picture for some sizes (a crash).
constexpr int kQuadIndices[6] = {0, 1, 3, 1, 2, 3};

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts)
    : renderer_(renderer), fonts_(fonts), batch_(std::make_unique<Batch>()) {
    batch_->vertices.reserve(4 * 256);
    batch_->indices.reserve(6 * 256);
}

SdlRenderer::~SdlRenderer() {
    dropDeviceObjects();
}

void SdlRenderer::beginFrame(const Size& drawingSize) {
    height_ = drawingSize.height;
    ++frame_;
    calls_ = 0;
    batchOpen_ = false;
    batch_->clear();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawQuad(const Texture* tex, const DrawVertex quad[4]) {
    SDL_Texture* texture = nullptr;
    if (tex) {
        if (!tex->valid()) return;
        texture = deviceTexture(*tex);
        if (!texture) return;
    }
    push(texture, quad);
}

void SdlRenderer::drawText(const std::string& text, const std::string& font, float size,
                           const DrawVertex quad[4]) {
    SDL_Texture* texture = textLine(text, font, size);
    if (texture) push(texture, quad);
}

void SdlRenderer::endFrame() {
    flush();
    lastCalls_ = calls_;
    trimTextLines();
}

void SdlRenderer::dropDeviceObjects() {
    batch_->clear();
    batchOpen_ = false;
    for (auto& [tex, device] : textures_)
        if (device.texture) SDL_DestroyTexture(device.texture);
    textures_.clear();
    for (auto& [path, surface] : decoded_)
        if (surface) SDL_FreeSurface(surface);
    decoded_.clear();
    for (auto& [key, line] : lines_)
        if (line.texture) SDL_DestroyTexture(line.texture);
    lines_.clear();
}

bool SdlRenderer::savePng(const std::string& file, std::string& error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        error = std::string("no drawing surface: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        error = std::string("cannot make the picture: ") + SDL_GetError();
        return false;
    }
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                   shot->pitch) == 0;
    if (!ok) error = std::string("cannot read the screen: ") + SDL_GetError();
    if (ok && IMG_SavePNG(shot, file.c_str()) != 0) {
        ok = false;
        error = "cannot write \"" + file + "\": " + IMG_GetError();
    }
    SDL_FreeSurface(shot);
    return ok;
}

SDL_Texture* SdlRenderer::deviceTexture(const Texture& tex) {
    DeviceTexture& device = textures_[&tex];
    const void* data = tex.backendData.get();
    if (device.texture && device.generation == tex.generation() && device.data == data &&
        device.path == tex.path())
        return device.texture;
    // Drawn before with other contents (reloaded, or a new texture in an old
    // texture's memory): upload again.
    if (device.texture) SDL_DestroyTexture(device.texture);
    device = DeviceTexture{nullptr, tex.path(), data, tex.generation()};
    SDL_Surface* surface =
        data ? static_cast<SDL_Surface*>(tex.backendData.get()) : decodedByPath(tex.path());
    if (!surface) return nullptr;
    device.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!device.texture) {
        logError("cannot upload picture \"%s\": %s", tex.file().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(device.texture, SDL_BLENDMODE_BLEND);
    return device.texture;
}

SDL_Surface* SdlRenderer::decodedByPath(const std::string& path) {
    auto found = decoded_.find(path);
    if (found != decoded_.end()) return found->second;
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) logError("cannot decode picture \"%s\": %s", path.c_str(), IMG_GetError());
    decoded_.emplace(path, surface);
    return surface;
}

SDL_Texture* SdlRenderer::textLine(const std::string& text, const std::string& font, float size) {
    const int px = std::max(1, int(std::lround(size)));
    auto found = lines_.find(TextKeyView{text, font, px});
    if (found != lines_.end()) {
        found->second.lastFrame = frame_;
        return found->second.texture;
    }
    TextLine line{nullptr, frame_};
    TTF_Font* f = fonts_.font(font, size);
    SDL_Surface* surface =
        f && !text.empty() ? TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})
                           : nullptr;
    if (surface) {
        line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    } else if (f && !text.empty()) {
        logError("cannot render text \"%s\": %s", text.c_str(), TTF_GetError());
    }
    lines_.emplace(TextKey{text, font, px}, line);
    return line.texture;
}

void SdlRenderer::trimTextLines() {
    if (lines_.size() <= kMaxTextLines) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (it->second.lastFrame == frame_) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = lines_.erase(it);
    }
}

void SdlRenderer::push(SDL_Texture* texture, const DrawVertex quad[4]) {
    if (batchOpen_ && texture != batchTexture_) flush();
    batchOpen_ = true;
    batchTexture_ = texture;
    const int base = int(batch_->vertices.size());
    for (int i = 0; i < 4; ++i) {
        const DrawVertex& v = quad[i];
        batch_->vertices.push_back(SDL_Vertex{SDL_FPoint{v.x, height_ - v.y},
                                              SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                              SDL_FPoint{v.u, v.v}});
    }
    for (int i : kQuadIndices) batch_->indices.push_back(base + i);
}

void SdlRenderer::flush() {
    if (batchOpen_ && !batch_->indices.empty()) {
        SDL_RenderGeometry(renderer_, batchTexture_, batch_->vertices.data(),
                           int(batch_->vertices.size()), batch_->indices.data(),
                           int(batch_->indices.size()));
        ++calls_;
    }
    batchOpen_ = false;
    batch_->clear();
}

}  // namespace eng
