#pragma once
// What a backend implements: picture loading, text measuring, an audio
// device, optionally a renderer, and the host's services. The engine core
// talks to the machine only through these.
#include <memory>
#include <string>

#include "engine/Types.h"

namespace eng {

class Texture;

struct ImageInfo {
    int width = 0;
    int height = 0;
    std::shared_ptr<void> backendData;  // e.g. decoded pixels; may stay null
};

class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    // path is resolved in the asset folder. false + error text on failure.
    virtual bool load(const std::string& path, ImageInfo& out, std::string& error) = 0;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // false when the font cannot be found (the label then draws nothing); each
    // missing font is reported once, with one error line.
    virtual bool measure(const std::string& font, float size, const std::string& text,
                         Size& out) = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void playEffect(const std::string& path, bool loop) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

// One corner of a drawn quad, in drawing coordinates (origin bottom left).
struct DrawVertex {
    float x, y;  // pixels
    float u, v;  // texture fraction, v = 0 at the picture's top
    Color4 color;
};

// Every live renderer hears of pictures loaded and released, so that it can
// upload a picture when its screen is built and let it go with the picture.
class Renderer {
public:
    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual void beginFrame(const Size& drawingSize) = 0;
    // tex null: a solid quad of the vertex colours. Corners: bottom left,
    // bottom right, top right, top left.
    virtual void drawQuad(const Texture* tex, const DrawVertex quad[4]) = 0;
    // A text line filling the quad (corners as for drawQuad).
    virtual void drawText(const std::string& text, const std::string& font, float size,
                          const DrawVertex quad[4]) = 0;
    virtual void endFrame() = 0;
    // The drawing surface was lost: drop every device object.
    virtual void dropDeviceObjects() = 0;
    // A picture was (re)loaded: a renderer may upload it now and drop the
    // decoded pixels it no longer needs.
    virtual void textureLoaded(Texture& /*tex*/) {}
    // A picture is about to be freed: let go of what was made from it.
    virtual void textureReleased(const Texture& /*tex*/) {}

    // Tells every live renderer.
    static void announceLoaded(Texture& tex);
    static void announceReleased(const Texture& tex);
};

class HostServices {
public:
    virtual ~HostServices() = default;
    // The host's open-a-URL service.
    virtual void openURL(const std::string& url) = 0;
};

// Set once by the host before the game starts; the backends outlive the run.
struct Platform {
    ImageLoader* images = nullptr;
    TextMeasurer* text = nullptr;
    AudioDevice* audio = nullptr;
    Renderer* renderer = nullptr;  // null: nothing is drawn
    HostServices* host = nullptr;
    std::string assetRoot;  // folder that file names are resolved in

    static Platform& current();
    std::string resolve(const std::string& file) const;
};

}  // namespace eng
