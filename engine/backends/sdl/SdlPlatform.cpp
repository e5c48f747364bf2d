/*
 * Hands a Platform pointers into this object, which must outlive their use.
 */
#include "sdl/SdlPlatform.h"

namespace eng {

void SdlPlatform::install(Platform& p, const std::string& assetRoot) {
    p.images = &images;
    p.text = &text;
    p.audio = &audio;
    p.assetRoot = assetRoot;
}

}  // namespace eng
