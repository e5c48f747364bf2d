#include "sdl/SdlImageLoader.h"

#include <SDL_image.h>

namespace eng {

bool SdlImageLoader::load(const std::string& path, ImageInfo& out, std::string& error) {
    SDL_Surface* surface = IMG_Load(path.c_str());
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
