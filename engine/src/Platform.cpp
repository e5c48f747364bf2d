/*
 * Turns asset names into paths below the asset root and refuses names that would lead out of it.
 * It also keeps a list of live renderers, which join and leave it in their constructor and
 * destructor, so that texture loads and releases reach each of them.
 */
#include "engine/Platform.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"

namespace eng {

namespace {

// File names come from game data: they must stay inside the asset folder.
bool staysInAssetFolder(const std::string& file) {
    if (file[0] == '/') return false;
    size_t start = 0;
    while (start <= file.size()) {
        size_t end = file.find('/', start);
        if (end == std::string::npos) end = file.size();
        // Only a whole part of ".." is refused: "a/../b" fails, "a..b" passes.
        if (file.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::vector<Renderer*>& liveRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

}  // namespace

Renderer::Renderer() {
    liveRenderers().push_back(this);
}

Renderer::~Renderer() {
    std::erase(liveRenderers(), this);
}

void Renderer::announceLoaded(Texture& tex) {
    // Walks the live list, so a renderer must not be created or destroyed inside the callback.
    for (Renderer* r : liveRenderers()) r->textureLoaded(tex);
}

void Renderer::announceReleased(const Texture& tex) {
    for (Renderer* r : liveRenderers()) r->textureReleased(tex);
}

Platform& Platform::current() {
    static Platform platform;
    return platform;
}

std::string Platform::resolve(const std::string& file) const {
    // An empty result means refused, and the reason is already logged.
    if (file.empty()) {
        logError("refused an empty file name");
        return {};
    }
    if (!staysInAssetFolder(file)) {
        logError("refused file name \"%s\": not inside the asset folder", file.c_str());
        return {};
    }
    if (assetRoot.empty()) return file;
    return assetRoot + "/" + file;
}

}  // namespace eng
