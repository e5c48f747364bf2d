/*
 * Plays one music stream and a set of short effects through SDL2_mixer, once the constructor has
 * opened the device and set open_. The public calls test open_ first, so with no device they
 * return without touching the mixer. Music and effects both pass SoundHeader::checkFile before
 * decoding, but they hold memory differently: music streams from musicBytes_, which must stay in
 * place as long as music_ exists, while effects are decoded whole and cached by path until the
 * destructor.
 */
#include "sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include "engine/Log.h"
#include "engine/SoundHeader.h"

namespace eng {

namespace {

constexpr int kRate = 44100;  // Hz
constexpr int kChunkBytes = 2048;
constexpr int kChannels = 16;  // effects that can sound at once

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes each failed step of its device search to stderr, eight lines
// before the one that matters ("no audio device"). Its error hook takes them
// when ALSA is installed; the library stays loaded so that SDL, which opens
// the same one, finds the hook set.
void quietAlsa() {
    // The static's initialiser runs once per process, however many SdlAudio objects are built. It
    // has to come before SDL opens the audio device, or the search has already printed its lines.
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!alsa) return false;
        auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set) set(ignoreAlsaError);
        return set != nullptr;
    }();
    (void)done;
}

// The decoder of the format checked: the mixer guesses nothing.
Mix_MusicType musicType(SoundHeader::Format format) {
    switch (format) {
        case SoundHeader::Format::OggVorbis:
            return MUS_OGG;
        case SoundHeader::Format::Mp3:
            return MUS_MP3;
        case SoundHeader::Format::Wav:
            break;
    }
    return MUS_WAV;
}

}  // namespace

SdlAudio::SdlAudio() {
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("no audio device (%s): the game runs silent", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kChunkBytes) != 0) {
        log("no audio device (%s): the game runs silent", Mix_GetError());
        // Undone here because open_ stays false, and the destructor then returns before its own
        // SDL_QuitSubSystem.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    // Music and chunks are given back while the mixer is still open; the mixer closes next and
    // SDL's audio subsystem last.
    freeMusic();
    for (auto& [path, chunk] : effects_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::freeMusic() {
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
    // Cleared only after the stream is freed, since the stream reads straight from this buffer.
    musicBytes_.clear();
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    if (!open_) return;
    freeMusic();
    std::string error;
    SoundHeader::Format format = SoundHeader::Format::Wav;
    if (!SoundHeader::checkFile(path, musicBytes_, error, &format)) {
        logError("cannot play music \"%s\": %s", path.c_str(), error.c_str());
        musicBytes_.clear();
        return;
    }
    // The mixer gets a view of the bytes, not a copy. The final 1 in the load call hands it the
    // SDL_RWops to close.
    SDL_RWops* rw = SDL_RWFromConstMem(musicBytes_.data(), int(musicBytes_.size()));
    music_ = rw ? Mix_LoadMUSType_RW(rw, musicType(format), 1) : nullptr;
    if (!music_) {
        logError("cannot decode music \"%s\": %s", path.c_str(), Mix_GetError());
        musicBytes_.clear();
        return;
    }
    // This count is the number of times to play: 1 plays once, -1 repeats until stopped.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
        logError("cannot play music \"%s\": %s", path.c_str(), Mix_GetError());
}

void SdlAudio::stopMusic() {
    if (open_) freeMusic();
}

void SdlAudio::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

Mix_Chunk* SdlAudio::effect(const std::string& path) {
    auto found = effects_.find(path);
    if (found != effects_.end()) return found->second;
    std::string bytes, error;
    Mix_Chunk* chunk = nullptr;
    if (!SoundHeader::checkFile(path, bytes, error)) {
        logError("cannot play sound \"%s\": %s", path.c_str(), error.c_str());
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) logError("cannot decode sound \"%s\": %s", path.c_str(), Mix_GetError());
    }
    // A failure is stored as null too, so a bad file is read and logged once and later plays of
    // that path do nothing.
    effects_.emplace(path, chunk);
    return chunk;
}

void SdlAudio::playEffect(const std::string& path, bool loop) {
    if (!open_) return;
    Mix_Chunk* chunk = effect(path);
    // Here the count is of extra repeats, so 0 plays once. Channel -1 takes a free one; with all
    // 16 busy the call returns -1 and the sound is dropped with a log line.
    if (chunk && Mix_PlayChannel(-1, chunk, loop ? -1 : 0) < 0)
        log("sound \"%s\" not played: %s", path.c_str(), Mix_GetError());
}

void SdlAudio::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudio::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

}  // namespace eng
