#include "sdl/PixmanRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/Log.h"
#include "engine/Texture.h"
#include "sdl/SdlFonts.h"
#include "sdl/SdlImageLoader.h"

namespace eng {

namespace {

// Frames a blended picture keeps its drawn size before it is scaled once.
constexpr int kSteadyFrames = 10;
// A scale or shear this close to 1 or 0 is taken as exact (a picture drawn
// at its own size, upright).
constexpr double kExact = 1e-5;
constexpr Uint32 kOpaqueBlack = 0xff000000u;
// Changes smaller than this many pixels are composed on one core: handing
// them out would cost more than it saves.
constexpr long kBandedArea = 512 * 512;

// Where a quad's picture pixels come from for a view pixel: source =
// m * (view x + 0.5, view y + 0.5) + t, in picture pixels.
struct Mapping {
    double m00 = 1, m01 = 0, m10 = 0, m11 = 1, t0 = 0, t1 = 0;
    bool upright() const { return std::abs(m01) < kExact && std::abs(m10) < kExact; }
    bool unscaled() const {
        return upright() && std::abs(m00 - 1) < kExact && std::abs(m11 - 1) < kExact;
    }
};

// The view-to-picture mapping of a quad drawn into a view `height` high from
// a picture of w x h pixels; false when the quad has no area.
bool mappingOf(const DrawVertex q[4], float height, int w, int h, Mapping& out) {
    // Corners 0 bottom left, 2 top right, 3 top left; view y runs down.
    const double px[3] = {q[3].x, q[2].x, q[0].x},
                 py[3] = {height - q[3].y, height - q[2].y, height - q[0].y};
    const double sx[3] = {q[3].u * double(w), q[2].u * double(w), q[0].u * double(w)};
    const double sy[3] = {q[3].v * double(h), q[2].v * double(h), q[0].v * double(h)};
    const double ax = px[1] - px[0], ay = py[1] - py[0], bx = px[2] - px[0], by = py[2] - py[0];
    const double det = ax * by - bx * ay;
    if (std::abs(det) < 1e-9 || !std::isfinite(det)) return false;
    const double sax = sx[1] - sx[0], say = sy[1] - sy[0], sbx = sx[2] - sx[0], sby = sy[2] - sy[0];
    out.m00 = (sax * by - sbx * ay) / det;
    out.m01 = (sbx * ax - sax * bx) / det;
    out.m10 = (say * by - sby * ay) / det;
    out.m11 = (sby * ax - say * bx) / det;
    out.t0 = sx[0] - out.m00 * px[0] - out.m01 * py[0];
    out.t1 = sy[0] - out.m10 * px[0] - out.m11 * py[0];
    return std::isfinite(out.t0) && std::isfinite(out.t1);
}

pixman_transform_t transformOf(const Mapping& m) {
    pixman_transform_t t;
    t.matrix[0][0] = pixman_double_to_fixed(m.m00);
    t.matrix[0][1] = pixman_double_to_fixed(m.m01);
    t.matrix[0][2] = pixman_double_to_fixed(m.t0);
    t.matrix[1][0] = pixman_double_to_fixed(m.m10);
    t.matrix[1][1] = pixman_double_to_fixed(m.m11);
    t.matrix[1][2] = pixman_double_to_fixed(m.t1);
    t.matrix[2][0] = t.matrix[2][1] = 0;
    t.matrix[2][2] = pixman_fixed_1;
    return t;
}

// The same corners in the same places of the same picture part.
bool samePlace(const DrawVertex a[4], const DrawVertex b[4]) {
    for (int i = 0; i < 4; ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].u != b[i].u || a[i].v != b[i].v)
            return false;
    return true;
}

bool isUpright(const DrawVertex q[4]) {
    return q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[3].x && q[1].x == q[2].x;
}

Uint32 scaled(Uint32 channel, Uint32 alpha) {
    return (channel * alpha + 127) / 255;
}

Uint32 premultiplied(const Color4& c) {
    return Uint32(c.a) << 24 | scaled(c.r, c.a) << 16 | scaled(c.g, c.a) << 8 | scaled(c.b, c.a);
}

bool isWhite(const Color4& c) {
    return c.r == 255 && c.g == 255 && c.b == 255;
}

// A view's destroy function: lets go of the image whose pixels it borrowed.
void unrefData(pixman_image_t*, void* image) {
    pixman_image_unref(static_cast<pixman_image_t*>(image));
}

pixman_image_t* onePixel(pixman_format_code_t format, uint32_t* pixel, bool componentAlpha) {
    pixman_image_t* image = pixman_image_create_bits(format, 1, 1, pixel, 4);
    pixman_image_set_repeat(image, PIXMAN_REPEAT_NORMAL);
    if (componentAlpha) pixman_image_set_component_alpha(image, 1);
    return image;
}

}  // namespace

PixmanRenderer::PixmanRenderer(SdlFonts& fonts) : fonts_(fonts) {
    laneCount_ = std::clamp(int(std::thread::hardware_concurrency()), 1, kMaxLanes);
    for (Lane& lane : lanes_) {
        lane.solid = onePixel(PIXMAN_a8r8g8b8, &lane.solidPixel, false);
        lane.alpha = onePixel(PIXMAN_a8r8g8b8, &lane.alphaPixel, false);
        lane.tint = onePixel(PIXMAN_a8r8g8b8, &lane.tintPixel, true);
    }
    for (int i = 1; i < laneCount_; ++i) workers_.emplace_back([this, i] { work(i); });
}

PixmanRenderer::~PixmanRenderer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    start_.notify_all();
    for (std::thread& t : workers_) t.join();
    dropDeviceObjects();
    setTarget(nullptr);
    for (Lane& lane : lanes_)
        for (pixman_image_t* image : {lane.solid, lane.alpha, lane.tint}) pixman_image_unref(image);
}

void PixmanRenderer::setTarget(SDL_Surface* surface) {
    for (Lane& lane : lanes_) {
        if (lane.target) pixman_image_unref(lane.target);
        lane.target = nullptr;
    }
    target_ = surface;
    width_ = height_ = 0;
    list_.redrawAll();
    if (!surface) return;
    if (surface->format->format != SDL_PIXELFORMAT_RGB888) {
        logError("cannot draw into a %s surface", SDL_GetPixelFormatName(surface->format->format));
        target_ = nullptr;
        return;
    }
    for (Lane& lane : lanes_)
        lane.target =
            pixman_image_create_bits(PIXMAN_x8r8g8b8, surface->w, surface->h,
                                     static_cast<uint32_t*>(surface->pixels), surface->pitch);
    width_ = surface->w;
    height_ = surface->h;
}

void PixmanRenderer::beginFrame(const Size& drawingSize) {
    ++frame_;
    // The drawing area is the target's; a larger view is cut to it.
    (void)drawingSize;
    list_.begin(width_, height_);
}

void PixmanRenderer::drawQuad(const Texture* tex, const DrawVertex quad[4]) {
    if (!tex) {
        list_.add(nullptr, 0, quad);
        return;
    }
    if (!tex->valid()) return;
    if (Picture* p = picture(*tex)) list_.add(&p->source, p->source.serial, quad);
}

void PixmanRenderer::drawText(const std::string& text, const std::string& font, float size,
                              const DrawVertex quad[4]) {
    const Source* line = textLine(text, font, size);
    if (line && line->image) list_.add(line, line->serial, quad);
}

void PixmanRenderer::endFrame() {
    noteSteadySizes();
    const std::vector<PixelBox>& boxes = list_.finish();
    for (Lane& lane : lanes_) lane.calls = 0;
    if (target_) composeAll(boxes);
    calls_ = 0;
    for (const Lane& lane : lanes_) calls_ += lane.calls;
    lines_.trim(frame_, [](Source& line) { destroy(line); });
}

// On this core, or in as many horizontal bands as there are lanes: the
// draw list and the pictures are only read meanwhile, each lane writes its
// own rows of the target.
void PixmanRenderer::composeAll(const std::vector<PixelBox>& boxes) {
    long area = 0;
    for (const PixelBox& b : boxes) area += b.area();
    bandBoxes_ = &boxes;
    if (area < kBandedArea) {
        for (const PixelBox& box : boxes) compose(box, lanes_[0]);
        return;
    }
    inBands(&PixmanRenderer::composeBand);
}

// job(lane) for every lane at once, lane 0 on this thread.
void PixmanRenderer::inBands(void (PixmanRenderer::*job)(int lane)) {
    if (laneCount_ == 1) {
        (this->*job)(0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = job;
        busy_ = laneCount_ - 1;
        ++round_;
    }
    start_.notify_all();
    (this->*job)(0);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
}

// The rows of box that fall to the lane.
PixelBox PixmanRenderer::bandOf(const PixelBox& box, int lane) const {
    const int h = box.y1 - box.y0;
    return {box.x0, box.y0 + h * lane / laneCount_, box.x1, box.y0 + h * (lane + 1) / laneCount_};
}

void PixmanRenderer::composeBand(int lane) {
    for (const PixelBox& box : *bandBoxes_) {
        const PixelBox band = bandOf(box, lane);
        if (!band.empty()) compose(band, lanes_[lane]);
    }
}

void PixmanRenderer::work(int lane) {
    unsigned seen = 0;
    for (;;) {
        void (PixmanRenderer::*job)(int) = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            start_.wait(lock, [&] { return stopping_ || round_ != seen; });
            if (stopping_) return;
            seen = round_;
            job = job_;
        }
        (this->*job)(lane);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --busy_;
        }
        done_.notify_one();
    }
}

void PixmanRenderer::dropDeviceObjects() {
    for (auto& [tex, p] : pictures_) destroy(p);
    pictures_.clear();
    undecodable_.clear();
    lines_.clear([](Source& line) { destroy(line); });
    list_.redrawAll();
}

// Taken up with its screen: the decoded pixels are not needed any more.
void PixmanRenderer::textureLoaded(Texture& tex) {
    if (!tex.backendData) return;
    Picture& p = pictures_[&tex];
    destroy(p);
    upload(tex, static_cast<SDL_Surface*>(tex.backendData.get()), p);
    if (p.source.image) tex.backendData.reset();
}

void PixmanRenderer::textureReleased(const Texture& tex) {
    auto found = pictures_.find(&tex);
    if (found == pictures_.end()) return;
    destroy(found->second);
    pictures_.erase(found);
}

bool PixmanRenderer::savePng(const std::string& file, std::string& error) const {
    if (!target_) {
        error = "no drawing surface";
        return false;
    }
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(target_, SDL_PIXELFORMAT_RGBA32, 0);
    if (!shot) {
        error = std::string("cannot make the picture: ") + SDL_GetError();
        return false;
    }
    bool ok = true;
    if (IMG_SavePNG(shot, file.c_str()) != 0) {
        ok = false;
        error = "cannot write \"" + file + "\": " + IMG_GetError();
    }
    SDL_FreeSurface(shot);
    return ok;
}

// Taken up the first time it is drawn, unless its load did it (a picture
// from a loader that keeps no pixels, or loaded before this renderer).
PixmanRenderer::Picture* PixmanRenderer::picture(const Texture& tex) {
    auto found = pictures_.find(&tex);
    if (found != pictures_.end() && found->second.generation == tex.generation())
        return found->second.source.image ? &found->second : nullptr;
    Picture& p = pictures_[&tex];
    destroy(p);
    if (tex.backendData) {
        upload(tex, static_cast<SDL_Surface*>(tex.backendData.get()), p);
    } else if (!undecodable_.count(tex.path())) {
        std::string error;
        if (SDL_Surface* decoded = SdlImageLoader::decodeFile(tex.path(), error)) {
            upload(tex, decoded, p);
            SDL_FreeSurface(decoded);
        } else {
            logError("cannot decode picture \"%s\": %s", tex.path().c_str(), error.c_str());
            undecodable_.insert(tex.path());
        }
    }
    p.generation = tex.generation();
    return p.source.image ? &p : nullptr;
}

void PixmanRenderer::upload(const Texture& tex, SDL_Surface* surface, Picture& p) {
    p.generation = tex.generation();
    if (!makeSource(surface, p.source))
        logError("cannot take up picture \"%s\": %s", tex.file().c_str(), SDL_GetError());
    p.source.picture = &p;
}

// The surface's pixels premultiplied into an image of their own; an opaque
// picture becomes XRGB so that it is copied, not blended.
bool PixmanRenderer::makeSource(SDL_Surface* surface, Source& out) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    const int w = argb->w, h = argb->h;
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0);
    if (!image) {
        SDL_FreeSurface(argb);
        return false;
    }
    uint32_t* to = pixman_image_get_data(image);
    const int toStride = pixman_image_get_stride(image) / 4;
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < w; ++x) {
            const Uint32 p = row[x], a = p >> 24;
            opaque = opaque && a == 255;
            to[y * toStride + x] = a == 255
                                       ? p
                                       : a << 24 | scaled(p >> 16 & 0xff, a) << 16 |
                                             scaled(p >> 8 & 0xff, a) << 8 | scaled(p & 0xff, a);
        }
    }
    SDL_FreeSurface(argb);
    if (opaque) {
        pixman_image_t* xrgb = pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, to, toStride * 4);
        // The XRGB view borrows the pixels: they live as long as it does.
        pixman_image_set_destroy_function(xrgb, unrefData, image);
        image = xrgb;
    }
    out.image = image;
    for (pixman_image_t*& view : out.scaledViews) {
        view =
            pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h,
                                     pixman_image_get_data(image), pixman_image_get_stride(image));
        pixman_image_ref(image);
        pixman_image_set_destroy_function(view, unrefData, image);
        pixman_image_set_filter(view, PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
    out.opaque = opaque;
    out.width = w;
    out.height = h;
    out.serial = nextSerial_++;
    return true;
}

void PixmanRenderer::destroy(Source& source) {
    if (source.image) pixman_image_unref(source.image);
    for (pixman_image_t* view : source.scaledViews)
        if (view) pixman_image_unref(view);
    source = Source{};
}

void PixmanRenderer::destroy(Picture& p) {
    destroy(p.source);
    if (p.scaled) pixman_image_unref(p.scaled);
    p = Picture{};
}

const PixmanRenderer::Source* PixmanRenderer::textLine(const std::string& text,
                                                       const std::string& font, float size) {
    return &lines_.get(text, font, size, frame_, [&](Source& line) {
        SDL_Surface* surface = fonts_.renderWhite(text, font, size);
        if (!surface) return;
        if (!makeSource(surface, line))
            logError("cannot take up text \"%s\": %s", text.c_str(), SDL_GetError());
        SDL_FreeSurface(surface);
    });
}

// Counts the frames each blended picture has been drawn at one scaled size
// in a row, and scales it once when that has lasted.
void PixmanRenderer::noteSteadySizes() {
    bool copied = false;  // one copy a frame at most: each costs a scaled drawing
    for (const DrawnQuad& q : list_.quads()) {
        const auto* source = static_cast<const Source*>(q.source);
        if (!source || !source->picture || source->opaque) continue;
        Picture& p = *source->picture;
        if (p.drawnFrame == frame_) p.many = true;
        p.drawnFrame = frame_;
        if (p.many) continue;
        const bool same = p.lastFrame == frame_ - 1 && samePlace(q.quad, p.lastDrawn.quad);
        p.steadyFrames = same ? p.steadyFrames + 1 : 0;
        p.lastDrawn = q;
        p.lastFrame = frame_;
        if (p.steadyFrames >= kSteadyFrames && !copied && !hasCopyFor(p, q))
            copied = makeScaledCopy(p, q);
    }
}

bool PixmanRenderer::hasCopyFor(const Picture& p, const DrawnQuad& q) {
    return p.scaled && p.scaledFor.box == q.box && samePlace(q.quad, p.scaledFor.quad);
}

// The picture as the quad shows it, at its box, made in bands: drawing from
// the copy gives the same pixels as drawing the picture scaled. False when
// the quad is not drawn scaled and upright.
bool PixmanRenderer::makeScaledCopy(Picture& p, const DrawnQuad& q) {
    Mapping m;
    if (q.box.empty() || !isUpright(q.quad) ||
        !mappingOf(q.quad, float(height_), p.source.width, p.source.height, m) || m.unscaled())
        return false;
    if (p.scaled) pixman_image_unref(p.scaled);
    p.scaledFor = q;
    const int w = q.box.x1 - q.box.x0, h = q.box.y1 - q.box.y0;
    // Pixels left as they come: every one is written below, on the lane
    // that composes it.
    auto* bits = static_cast<uint32_t*>(std::malloc(size_t(w) * size_t(h) * 4));
    p.scaled = bits ? pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, bits, w * 4) : nullptr;
    if (!p.scaled) {
        std::free(bits);
        return false;
    }
    pixman_image_set_destroy_function(
        p.scaled, [](pixman_image_t*, void* data) { std::free(data); }, bits);
    m.t0 += m.m00 * q.box.x0;
    m.t1 += m.m11 * q.box.y0;
    const pixman_transform_t t = transformOf(m);
    std::memcpy(copyTransform_, t.matrix, sizeof copyTransform_);
    copying_ = &p;
    inBands(&PixmanRenderer::scaleBand);
    copying_ = nullptr;
    return true;
}

void PixmanRenderer::scaleBand(int lane) {
    Picture& p = *copying_;
    const PixelBox rows =
        bandOf({0, 0, pixman_image_get_width(p.scaled), pixman_image_get_height(p.scaled)}, lane);
    if (rows.empty()) return;
    pixman_transform_t t;
    std::memcpy(t.matrix, copyTransform_, sizeof copyTransform_);
    pixman_image_t* view = p.source.scaledViews[lane];
    pixman_image_set_transform(view, &t);
    pixman_image_set_repeat(view, PIXMAN_REPEAT_PAD);
    pixman_image_composite32(PIXMAN_OP_SRC, view, nullptr, p.scaled, 0, rows.y0, 0, 0, 0, rows.y0,
                             rows.x1, rows.y1 - rows.y0);
}

// True when the quad paints every pixel of box over whatever lies under it.
bool PixmanRenderer::hides(const DrawnQuad& q, const PixelBox& box) {
    if (q.box.intersect(box) != box || !isUpright(q.quad)) return false;
    const Color4& c = q.quad[0].color;
    const auto* source = static_cast<const Source*>(q.source);
    return c.a == 255 && (!source || (source->opaque && isWhite(c)));
}

// From the last quad that hides the whole box on (black when none).
void PixmanRenderer::compose(const PixelBox& box, Lane& lane) {
    const std::vector<DrawnQuad>& quads = list_.quads();
    size_t first = quads.size();
    while (first > 0 && !hides(quads[first - 1], box)) --first;
    if (first == 0) {
        pixman_fill(static_cast<uint32_t*>(target_->pixels), target_->pitch / 4, 32, box.x0, box.y0,
                    box.x1 - box.x0, box.y1 - box.y0, kOpaqueBlack);
        ++lane.calls;
    } else {
        --first;
    }
    for (size_t i = first; i < quads.size(); ++i) {
        const PixelBox part = quads[i].box.intersect(box);
        if (!part.empty()) composeQuad(quads[i], part, lane);
    }
}

void PixmanRenderer::composeQuad(const DrawnQuad& q, const PixelBox& part, Lane& lane) {
    const auto* source = static_cast<const Source*>(q.source);
    if (!source) {
        fillSolid(q, part, lane);
        return;
    }
    const Color4& c = q.quad[0].color;
    const Picture* p = source->picture;
    if (p && hasCopyFor(*p, q)) {
        blend(p->scaled, false, c, part.x0 - q.box.x0, part.y0 - q.box.y0, part, lane);
        return;
    }
    Mapping m;
    if (!mappingOf(q.quad, float(height_), source->width, source->height, m)) return;
    if (m.unscaled()) {
        const int dx = int(std::floor(m.t0 + 0.5)), dy = int(std::floor(m.t1 + 0.5));
        blend(source->image, source->opaque, c, part.x0 + dx, part.y0 + dy, part, lane);
        return;
    }
    const pixman_transform_t t = transformOf(m);
    pixman_image_t* view = source->scaledViews[&lane - lanes_];
    pixman_image_set_transform(view, &t);
    // Upright, the view box holds only pixels the picture covers: its edge
    // pixels stand in for rounding. Sheared, what lies outside it is clear.
    pixman_image_set_repeat(view, m.upright() ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE);
    blend(view, source->opaque && m.upright(), c, part.x0, part.y0, part, lane);
}

// A picture's pixels at (srcX, srcY) onwards over the part, in colour c: an
// opaque one unfaded is copied; a tinted one is two steps, the part under it
// darkened by its alpha and then its tinted colour added.
void PixmanRenderer::blend(pixman_image_t* image, bool opaque, const Color4& c, int srcX, int srcY,
                           const PixelBox& part, Lane& lane) {
    const int w = part.x1 - part.x0, h = part.y1 - part.y0;
    lane.alphaPixel = Uint32(c.a) << 24;
    pixman_image_t* mask = c.a == 255 ? nullptr : lane.alpha;
    ++lane.calls;
    if (isWhite(c)) {
        pixman_image_composite32(opaque && c.a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, image, mask,
                                 lane.target, srcX, srcY, 0, 0, part.x0, part.y0, w, h);
        return;
    }
    pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, image, mask, lane.target, srcX, srcY, 0, 0,
                             part.x0, part.y0, w, h);
    if (c.r == 0 && c.g == 0 && c.b == 0) return;
    lane.tintPixel = premultiplied(c);
    pixman_image_composite32(PIXMAN_OP_ADD, image, lane.tint, lane.target, srcX, srcY, 0, 0,
                             part.x0, part.y0, w, h);
    ++lane.calls;
}

void PixmanRenderer::fillSolid(const DrawnQuad& q, const PixelBox& part, Lane& lane) {
    const Color4& c = q.quad[0].color;
    const int w = part.x1 - part.x0, h = part.y1 - part.y0;
    ++lane.calls;
    if (isUpright(q.quad)) {
        if (c.a == 255) {
            pixman_fill(static_cast<uint32_t*>(target_->pixels), target_->pitch / 4, 32, part.x0,
                        part.y0, w, h, premultiplied(c));
        } else if (c.a > 0) {
            lane.solidPixel = premultiplied(c);
            pixman_image_composite32(PIXMAN_OP_OVER, lane.solid, nullptr, lane.target, 0, 0, 0, 0,
                                     part.x0, part.y0, w, h);
        }
        return;
    }
    // A sheared solid quad: its two triangles, cut to the part.
    lane.solidPixel = premultiplied(c);
    auto corner = [&](int i) {
        return pixman_point_fixed_t{pixman_double_to_fixed(q.quad[i].x),
                                    pixman_double_to_fixed(double(height_) - q.quad[i].y)};
    };
    const pixman_triangle_t triangles[2] = {{corner(0), corner(1), corner(3)},
                                            {corner(1), corner(2), corner(3)}};
    pixman_region32_t clip;
    pixman_region32_init_rect(&clip, part.x0, part.y0, unsigned(w), unsigned(h));
    pixman_image_set_clip_region32(lane.target, &clip);
    pixman_composite_triangles(PIXMAN_OP_OVER, lane.solid, lane.target, PIXMAN_a8, 0, 0, 0, 0, 2,
                               triangles);
    pixman_image_set_clip_region32(lane.target, nullptr);
    pixman_region32_fini(&clip);
}

}  // namespace eng
