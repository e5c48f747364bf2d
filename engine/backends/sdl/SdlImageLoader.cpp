#include "sdl/SdlImageLoader.h"

#include <SDL.h>
#include <engine/PngHeader.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace eng {

namespace {

// What a decode works on and makes. libpng leaves an error by a long jump,
// so every object with a destructor lives here, outside the jumping frame.
struct PngDecode {
    explicit PngDecode(const std::string& b) : bytes(b) {}
    const std::string& bytes;
    size_t at = 0;
    std::string error;  // libpng's reason
    SDL_Surface* surface = nullptr;
    std::vector<png_bytep> rows;
};

// The reason goes into the one line that reports the picture, not to stderr.
[[noreturn]] void keepError(png_structp png, png_const_charp message) {
    static_cast<PngDecode*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

// Damage that libpng decodes past (an ancillary chunk, extra data) is no fault.
void ignoreWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep out, size_t n) {
    auto* d = static_cast<PngDecode*>(png_get_io_ptr(png));
    if (n > d->bytes.size() - d->at) png_error(png, "truncated PNG file");
    std::memcpy(out, d->bytes.data() + d->at, n);
    d->at += n;
}

// Every colour type and depth as 8-bit RGBA, as the picture's bytes say:
// no gamma applied.
bool decodeRgba(png_structp png, png_infop info, PngDecode& d) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &d, readBytes);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int w = int(png_get_image_width(png, info)), h = int(png_get_image_height(png, info));
    d.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!d.surface) png_error(png, SDL_GetError());
    d.rows.resize(size_t(h));
    for (int y = 0; y < h; ++y)
        d.rows[size_t(y)] = static_cast<png_bytep>(d.surface->pixels) + y * d.surface->pitch;
    png_read_image(png, d.rows.data());
    png_read_end(png, nullptr);
    return true;
}

SDL_Surface* decode(const std::string& bytes, std::string& error) {
    PngDecode d{bytes};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, keepError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = info && decodeRgba(png, info, d);
    png_destroy_read_struct(&png, &info, nullptr);
    if (ok) return d.surface;
    if (d.surface) SDL_FreeSurface(d.surface);
    error = "cannot decode: " + (d.error.empty() ? std::string("out of memory") : d.error);
    return nullptr;
}

}  // namespace

// The header is checked first: a picture larger than a texture may be is
// never decoded, and a bad file is refused as the headless loader refuses it.
SDL_Surface* SdlImageLoader::decodeFile(const std::string& path, std::string& error) {
    PngHeader header;
    std::string bytes;
    if (!PngHeader::readFile(path, header, error, &bytes)) return nullptr;
    return decode(bytes, error);
}

bool SdlImageLoader::load(const std::string& path, ImageInfo& out, std::string& error) {
    SDL_Surface* surface = decodeFile(path, error);
    if (!surface) return false;
    out.width = surface->w;
    out.height = surface->h;
    out.backendData = std::shared_ptr<void>(
        surface, [](void* s) { SDL_FreeSurface(static_cast<SDL_Surface*>(s)); });
    return true;
}

}  // namespace eng
