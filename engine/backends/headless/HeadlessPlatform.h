#pragma once
#include "headless/HeadlessAudio.h"
#include "headless/HeadlessImageLoader.h"
#include "headless/HeadlessTextMeasurer.h"

namespace eng {

// The machine without a window or a sound device: picture sizes from the
// files, fixed text metrics, recorded audio, no renderer.
struct HeadlessPlatform {
    HeadlessImageLoader images;
    HeadlessTextMeasurer text;
    HeadlessAudio audio;

    // Plugs the three into p and sets its asset folder; p.renderer and p.host
    // are left as they are. This object must outlive the use of p.
    void install(Platform& p, const std::string& assetRoot);
};

}  // namespace eng
