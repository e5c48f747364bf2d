/*
 * Hands p the addresses of this object's own three members.
 */
#include "headless/HeadlessPlatform.h"

namespace eng {

void HeadlessPlatform::install(Platform& p, const std::string& assetRoot) {
    p.images = &images;
    p.text = &text;
    p.audio = &audio;
    p.assetRoot = assetRoot;
}

}  // namespace eng
