#include "sdl/SdlImageLoader.h"

#include <SDL_image.h>
#include <engine/PngHeader.h>

namespace eng {

// The header is checked first: a picture larger than a texture may be is
// never decoded, and a bad file is refused as the headless loader refuses it.
bool SdlImageLoader::load(const std::string& path, ImageInfo& out, std::string& error) {
    PngHeader header;
    std::string bytes;
    if (!PngHeader::readFile(path, header, error, &bytes)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        error = std::string("cannot decode \"") + path + "\": " + IMG_GetError();
        return false;
    }
    out.width = surface->w;
    out.height = surface->h;
    out.backendData = std::shared_ptr<void>(
        surface, [](void* s) { SDL_FreeSurface(static_cast<SDL_Surface*>(s)); });
    return true;
}

}  // namespace eng
