#include "sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Texture.h"
#include "sdl/SdlFonts.h"
#include "sdl/SdlImageLoader.h"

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

// Two triangles per quad over the corners bottom left, bottom right, top
// right, top left, split along bottom right to top left: SDL 2.26's software
// renderer turns quads split along the other diagonal into scaled blits that
// read past the picture for some sizes (a crash).
constexpr int kQuadIndices[6] = {0, 1, 3, 1, 2, 3};
// Frames a scaled blended picture keeps its drawn size before it is scaled once.
constexpr int kSteadyFrames = 10;

// The target's pixel layout with an alpha channel; unknown when it has none.
Uint32 blendedFormat(Uint32 target) {
    switch (target) {
        case SDL_PIXELFORMAT_RGB888:
            return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_BGR888:
            return SDL_PIXELFORMAT_ABGR8888;
        default:
            return SDL_PIXELFORMAT_UNKNOWN;
    }
}

void destroyLine(SDL_Texture* line) {
    if (line) SDL_DestroyTexture(line);
}

// True when no pixel of the picture lets anything behind it show.
bool isOpaque(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (SDL_HasColorKey(const_cast<SDL_Surface*>(s))) return false;
    if (f->palette) {
        for (int i = 0; i < f->palette->ncolors; ++i)
            if (f->palette->colors[i].a != 255) return false;
        return true;
    }
    if (!SDL_ISPIXELFORMAT_ALPHA(f->format)) return true;
    if (f->BytesPerPixel != 4 || f->Amask == 0) return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          size_t(y) * size_t(s->pitch));
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) return false;
    }
    return true;
}

// One axis of a copy: source pixels [from.x, from.x + from.w) onto
// [to, to + toLength) of the target.
struct Span {
    struct {
        int x, w;
    } from;
    float to, toLength;
};

// The source pixels that land inside [0, view) when [s0, s1) (picture
// pixels) is drawn onto [d, d + length): whole pixels, the target part
// clamped to the view. SDL's software renderer would otherwise scale the
// whole picture into a temporary surface first whenever a scaled copy
// crosses the target's edge.
Span visiblePart(float s0, float s1, float d, float length, float view) {
    const float scale = length / (s1 - s0);
    const float first = s0 + std::max(0.0f, -d) / scale;
    const float last = s1 - std::max(0.0f, d + length - view) / scale;
    const int from = int(std::floor(first + 1e-3f));
    const int to = int(std::ceil(last - 1e-3f));
    const float start = std::max(0.0f, d + (float(from) - s0) * scale);
    const float end = std::min(view, d + (float(to) - s0) * scale);
    return {{from, to - from}, start, end - start};
}

// Corners bottom left, bottom right, top right, top left of an upright
// rectangle, not mirrored, showing an upright part of the picture in one colour.
bool isUprightRectangle(const DrawVertex q[4]) {
    const bool shape = q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x &&
                       q[1].x == q[2].x && q[1].x > q[0].x && q[3].y > q[0].y;
    const bool picture = q[0].u == q[3].u && q[1].u == q[2].u && q[0].v == q[1].v &&
                         q[2].v == q[3].v && q[1].u > q[0].u && q[0].v > q[3].v;
    const Color4& c = q[0].color;
    return shape && picture && q[1].color == c && q[2].color == c && q[3].color == c;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlFonts& fonts, uint32_t targetFormat)
    : renderer_(renderer),
      fonts_(fonts),
      batch_(std::make_unique<Batch>()),
      targetFormat_(targetFormat) {
    batch_->vertices.reserve(4 * 256);
    batch_->indices.reserve(6 * 256);
}

SdlRenderer::~SdlRenderer() {
    dropDeviceObjects();
}

void SdlRenderer::beginFrame(const Size& drawingSize) {
    height_ = drawingSize.height;
    viewW_ = drawingSize.width;
    viewH_ = drawingSize.height;
    ++frame_;
    calls_ = 0;
    batchOpen_ = false;
    batch_->clear();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawQuad(const Texture* tex, const DrawVertex quad[4]) {
    if (!tex) {
        draw(nullptr, nullptr, quad);
        return;
    }
    if (!tex->valid()) return;
    DeviceTexture* device = deviceTexture(*tex);
    if (device) draw(device->texture, device, quad);
}

void SdlRenderer::drawText(const std::string& text, const std::string& font, float size,
                           const DrawVertex quad[4]) {
    SDL_Texture* texture = textLine(text, font, size);
    if (texture) draw(texture, nullptr, quad);
}

void SdlRenderer::endFrame() {
    flush();
    lastCalls_ = calls_;
    lines_.trim(frame_, destroyLine);
}

void SdlRenderer::dropDeviceObjects() {
    batch_->clear();
    batchOpen_ = false;
    for (auto& [tex, device] : textures_) destroy(device);
    textures_.clear();
    undecodable_.clear();
    lines_.clear(destroyLine);
}

// Uploaded with its screen: the decoded pixels are not needed any more.
void SdlRenderer::textureLoaded(Texture& tex) {
    if (!tex.backendData) return;
    DeviceTexture& device = textures_[&tex];
    destroy(device);
    upload(tex, static_cast<SDL_Surface*>(tex.backendData.get()), device);
    if (device.texture) tex.backendData.reset();
}

void SdlRenderer::textureReleased(const Texture& tex) {
    auto found = textures_.find(&tex);
    if (found == textures_.end()) return;
    if (batchTexture_ == found->second.texture) flush();
    destroy(found->second);
    textures_.erase(found);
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

// Uploaded the first time it is drawn, unless its load did it (a picture
// from a loader that keeps no pixels, or loaded before this renderer).
SdlRenderer::DeviceTexture* SdlRenderer::deviceTexture(const Texture& tex) {
    auto found = textures_.find(&tex);
    if (found != textures_.end() && found->second.generation == tex.generation())
        return found->second.texture ? &found->second : nullptr;
    DeviceTexture& device = textures_[&tex];
    destroy(device);
    if (tex.backendData) {
        upload(tex, static_cast<SDL_Surface*>(tex.backendData.get()), device);
    } else if (SDL_Surface* decoded = decode(tex.path())) {
        upload(tex, decoded, device);
        SDL_FreeSurface(decoded);
    }
    device.generation = tex.generation();
    return device.texture ? &device : nullptr;
}

// An opaque picture goes up in the target's format, so that drawing it
// unscaled is a plain copy of rows; one with see-through pixels in the same
// layout with alpha, which SDL blends fastest onto it.
void SdlRenderer::upload(const Texture& tex, SDL_Surface* surface, DeviceTexture& device) {
    device.generation = tex.generation();
    device.opaque = isOpaque(surface);
    device.width = surface->w;
    device.height = surface->h;
    const Uint32 format = device.opaque ? targetFormat_ : blendedFormat(targetFormat_);
    SDL_Surface* converted = nullptr;
    if (format != SDL_PIXELFORMAT_UNKNOWN && surface->format->format != format)
        converted = SDL_ConvertSurfaceFormat(surface, format, 0);
    device.texture = SDL_CreateTextureFromSurface(renderer_, converted ? converted : surface);
    if (converted) SDL_FreeSurface(converted);
    if (!device.texture)
        logError("cannot upload picture \"%s\": %s", tex.file().c_str(), SDL_GetError());
}

SDL_Surface* SdlRenderer::decode(const std::string& path) {
    if (undecodable_.count(path)) return nullptr;
    std::string error;
    SDL_Surface* surface = SdlImageLoader::decodeFile(path, error);
    if (!surface) {
        logError("cannot decode picture \"%s\": %s", path.c_str(), error.c_str());
        undecodable_.insert(path);
    }
    return surface;
}

SDL_Texture* SdlRenderer::textLine(const std::string& text, const std::string& font, float size) {
    return lines_.get(text, font, size, frame_, [&](SDL_Texture*& line) {
        SDL_Surface* surface = fonts_.renderWhite(text, font, size);
        if (!surface) return;
        line = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (line) SDL_SetTextureBlendMode(line, SDL_BLENDMODE_BLEND);
    });
}

void SdlRenderer::draw(SDL_Texture* texture, DeviceTexture* device, const DrawVertex quad[4]) {
    if (!copy(texture, device, quad)) push(texture, quad);
}

// An upright rectangle in one colour goes through SDL's blitter, which on the
// software renderer is many times faster than two textured triangles.
bool SdlRenderer::copy(SDL_Texture* texture, DeviceTexture* device, const DrawVertex quad[4]) {
    if (!isUprightRectangle(quad)) return false;
    flush();
    const Color4& c = quad[0].color;
    const SDL_FRect to{quad[0].x, height_ - quad[3].y, quad[1].x - quad[0].x,
                       quad[3].y - quad[0].y};
    if (device) {
        if (device->drawnFrame == frame_) device->many = true;
        device->drawnFrame = frame_;
    }
    const bool opaque = device && device->opaque && c.a == 255;
    const SDL_BlendMode blend = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (!texture) {
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : blend);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &to);
        ++calls_;
        return true;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const Span x = visiblePart(quad[0].u * float(w), quad[1].u * float(w), to.x, to.w, viewW_);
    const Span y = visiblePart(quad[3].v * float(h), quad[0].v * float(h), to.y, to.h, viewH_);
    if (x.from.w <= 0 || y.from.w <= 0) return true;
    SDL_Rect from{x.from.x, y.from.x, x.from.w, y.from.w};
    SDL_FRect onto{x.to, y.to, x.toLength, y.toLength};
    const ScaledKey key{from.x, from.y, from.w, from.h, int(onto.w), int(onto.h)};
    if (key.toW <= 0 || key.toH <= 0) return true;  // less than a pixel: nothing to draw
    const bool scaled = key.toW != from.w || key.toH != from.h;
    if (device && !opaque && scaled) {
        if (SDL_Texture* once = prescaled(texture, *device, key)) {
            texture = once;
            from = SDL_Rect{0, 0, key.toW, key.toH};
            onto.w = float(key.toW);
            onto.h = float(key.toH);
        }
    }
    if (device && device->many) {
        const bool tinted = c.r != 255 || c.g != 255 || c.b != 255;
        const bool stretched = from.w != int(onto.w) || from.h != int(onto.h);
        texture = forState(
            texture, *device,
            (opaque ? 0 : 1) | (tinted ? 2 : 0) | (c.a != 255 ? 4 : 0) | (stretched ? 8 : 0));
    }
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyF(renderer_, texture, &from, &onto);
    ++calls_;
    return true;
}

// The picture part already scaled to the drawn size, made once it has been
// drawn at that size for kSteadyFrames frames in a row (a picture being
// scaled by an action is not cached, nor one drawn many times a frame).
// Null: draw it scaled.
SDL_Texture* SdlRenderer::prescaled(SDL_Texture* texture, DeviceTexture& device,
                                    const ScaledKey& key) {
    device.steadyFrames =
        device.lastKey == key && device.lastFrame == frame_ - 1 ? device.steadyFrames + 1 : 0;
    device.lastKey = key;
    device.lastFrame = frame_;
    if (device.many) return nullptr;
    if (device.scaled && device.scaledKey == key) return device.scaled;
    if (device.steadyFrames < kSteadyFrames) return nullptr;
    if (device.scaled) SDL_DestroyTexture(device.scaled);
    device.scaled = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      key.toW, key.toH);
    device.scaledKey = key;
    if (!device.scaled) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, device.scaled);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect part{key.x, key.y, key.w, key.h};
    SDL_RenderCopy(renderer_, texture, &part, nullptr);
    SDL_SetRenderTarget(renderer_, target);
    return device.scaled;
}

SDL_Texture* SdlRenderer::forState(SDL_Texture* texture, DeviceTexture& device, int state) {
    if (device.firstState < 0) device.firstState = state;
    if (state == device.firstState) return texture;
    SDL_Texture*& twin = device.twins[state];
    if (!twin) twin = copyOf(texture);
    return twin ? twin : texture;
}

// A copy of the whole picture, alpha included.
SDL_Texture* SdlRenderer::copyOf(SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, copy);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, target);
    return copy;
}

void SdlRenderer::destroy(DeviceTexture& device) {
    if (device.texture) SDL_DestroyTexture(device.texture);
    if (device.scaled) SDL_DestroyTexture(device.scaled);
    for (SDL_Texture* twin : device.twins)
        if (twin) SDL_DestroyTexture(twin);
    device = DeviceTexture{};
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
        // The vertices carry the colour; a copy may have left its own on the texture.
        if (batchTexture_) {
            SDL_SetTextureBlendMode(batchTexture_, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
            SDL_SetTextureAlphaMod(batchTexture_, 255);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        SDL_RenderGeometry(renderer_, batchTexture_, batch_->vertices.data(),
                           int(batch_->vertices.size()), batch_->indices.data(),
                           int(batch_->indices.size()));
        ++calls_;
    }
    batchOpen_ = false;
    batch_->clear();
}

}  // namespace eng
