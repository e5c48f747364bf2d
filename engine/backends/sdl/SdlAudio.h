#pragma once
#include <engine/Platform.h>

#include <map>
#include <string>
#include <vector>

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace eng {

// Sound through SDL2_mixer: one music stream, effects on channels of their
// own. Files are recognised by their contents, not their names, and checked
// (SoundHeader) before the mixer sees them; music goes to the decoder of the
// format checked. Without an audio device every call does nothing (one log
// line at start).
class SdlAudio : public AudioDevice {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasDevice() const { return open_; }

    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

private:
    void freeMusic();
    Mix_Chunk* effect(const std::string& path);

    bool open_ = false;
    Mix_Music* music_ = nullptr;
    std::string musicBytes_;                     // the stream reads from these while it plays
    std::map<std::string, Mix_Chunk*> effects_;  // decoded once; null: failed, reported
};

}  // namespace eng
