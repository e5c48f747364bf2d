/*
 * Keeps one texture per file name and loads it on first request. A reload refills the same object,
 * so pointers held elsewhere stay good, and a failed load stays cached with zero size, so asking
 * again neither retries nor logs. The renderer is told of each successful load and of each
 * texture's destruction.
 */
#include "engine/Texture.h"

#include "engine/Log.h"
#include "engine/Platform.h"

namespace eng {

Texture::~Texture() {
    Renderer::announceReleased(*this);
}

Texture* TextureCache::addImage(const std::string& file) {
    auto found = textures_.find(file);
    if (found != textures_.end()) return found->second;
    auto* t = new Texture();  // the cache owns the creation reference
    t->file_ = file;
    t->path_ = Platform::current().resolve(file);
    std::string error;
    if (!t->path_.empty() && !load(*t, error))
        logError("cannot load picture \"%s\": %s", file.c_str(), error.c_str());
    textures_.emplace(file, t);
    return t;
}

bool TextureCache::load(Texture& t, std::string& error) {
    ImageInfo info;
    ImageLoader* images = Platform::current().images;
    bool ok = false;
    if (!images) {
        error = "no picture loader";
    } else {
        ++loads_;
        ok = images->load(t.path_, info, error) && info.width > 0 && info.height > 0;
        if (!ok && error.empty()) error = "empty picture";
    }
    t.width_ = ok ? info.width : 0;
    t.height_ = ok ? info.height : 0;
    t.backendData = ok ? info.backendData : nullptr;
    if (ok) Renderer::announceLoaded(t);
    return ok;
}

size_t TextureCache::bytesHeld() const {
    size_t bytes = 0;
    // Counts four bytes a pixel: a 256 x 128 picture adds 131072.
    for (const auto& [file, t] : textures_) bytes += size_t(t->width()) * size_t(t->height()) * 4;
    return bytes;
}

void TextureCache::reloadAllTextures() {
    for (auto& [file, t] : textures_) {
        if (t->path_.empty()) continue;
        const bool wasValid = t->valid();
        // The generation rises even when the load then fails.
        ++t->generation_;
        std::string error;
        // A picture that failed before was reported then; only a new failure is.
        if (!load(*t, error) && wasValid)
            logError("cannot reload picture \"%s\": %s", file.c_str(), error.c_str());
    }
}

void TextureCache::removeAllTextures() {
    // Drops only the cache's reference: a texture a sprite still retains lives on, but the next
    // addImage of its name creates a new one.
    for (auto& [file, t] : textures_) t->release();
    textures_.clear();
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) {
        Texture* t = entry.second;
        // A count of 1 is the cache's own reference. Textures that are not valid stay, so their
        // failure is not met and logged again.
        if (t->referenceCount() > 1 || !t->valid()) return false;
        t->release();
        return true;
    });
}

void TextureCache::purge() {
    removeAllTextures();
    loads_ = 0;
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

}  // namespace eng
