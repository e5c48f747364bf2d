#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace eng {

// A picture known to the engine: its file, pixel size and whatever the
// backend keeps for drawing it (decoded pixels, a device texture). A texture
// that failed to load has size 0 and draws nothing.
class Texture : public Ref {
public:
    const std::string& file() const { return file_; }  // as named by the game
    const std::string& path() const { return path_; }  // resolved in the asset folder
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return Size(float(width_), float(height_)); }
    bool valid() const { return width_ > 0 && height_ > 0; }
    // Backend data, owned by the backend that made it. Bumped generation means
    // "reloaded": a renderer recreates its device objects.
    std::shared_ptr<void> backendData;
    unsigned generation() const { return generation_; }

protected:
    ~Texture() override;

private:
    friend class TextureCache;
    Texture() = default;
    std::string file_, path_;
    int width_ = 0, height_ = 0;
    unsigned generation_ = 0;
};

// One texture per file, loaded once and shared while anything uses it; after
// a screen switch the pictures nobody holds are let go. Owned by the director.
class TextureCache {
public:
    // Never null: a missing or damaged file gives an invalid texture and one
    // error line naming the file (once per file).
    Texture* addImage(const std::string& file);
    // Reloads every texture in place (after the drawing surface was lost).
    void reloadAllTextures();
    void removeAllTextures();
    // Lets go of every picture that only the cache holds. A picture that
    // failed to load is kept, so that it is reported once per run.
    void removeUnusedTextures();
    // A fresh run: no textures, no loads counted.
    void purge();
    size_t count() const { return textures_.size(); }
    // Pixels of the pictures held, at 4 bytes each (benchmarks).
    size_t bytesHeld() const;
    // Number of file loads performed since start (tests and benchmarks).
    size_t loadsPerformed() const { return loads_; }
    ~TextureCache();

private:
    // false + the reason when the file cannot be loaded (the texture is then invalid).
    bool load(Texture& t, std::string& error);
    std::map<std::string, Texture*> textures_;
    size_t loads_ = 0;
};

}  // namespace eng
