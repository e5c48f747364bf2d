/*
 * Passes music and effect calls to the platform's audio device, if there is one, and reports them
 * to the observer. The music state, file name and loop flag are kept here and change without a
 * device too, so pause and resume follow the same rules when there is no sound.
 */
#include "engine/Audio.h"

#include "engine/Observer.h"
#include "engine/Platform.h"

namespace eng {

namespace {

AudioDevice* device() {
    return Platform::current().audio;
}

void reportMusic(const char* op, const std::string& file, bool loop) {
    if (EngineObserver* o = observer()) o->music(op, file, loop);
}

void reportEffects(const char* op) {
    if (EngineObserver* o = observer()) o->effects(op);
}

}  // namespace

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    const std::string path = Platform::current().resolve(file);
    // A file that does not resolve leaves the current music and its state as they were.
    if (path.empty()) return;
    if (AudioDevice* d = device()) d->playMusic(path, loop);
    state_ = MusicState::Playing;
    // The name as the caller gave it, not the resolved path: later stop, pause and resume reports
    // repeat it.
    file_ = file;
    loop_ = loop;
    reportMusic("play", file, loop);
}

// Works in any state and reports each time. The file name is kept, so the report names the last
// track.
void Audio::stopBackgroundMusic(bool /*releaseData*/) {
    if (AudioDevice* d = device()) d->stopMusic();
    state_ = MusicState::Stopped;
    reportMusic("stop", file_, loop_);
}

void Audio::pauseBackgroundMusic() {
    // A second pause, or one after a stop, reaches neither the device nor the observer.
    if (state_ != MusicState::Playing) return;
    if (AudioDevice* d = device()) d->pauseMusic();
    state_ = MusicState::Paused;
    reportMusic("pause", file_, loop_);
}

void Audio::resumeBackgroundMusic() {
    // Stopped music stays stopped.
    if (state_ != MusicState::Paused) return;
    if (AudioDevice* d = device()) d->resumeMusic();
    state_ = MusicState::Playing;
    reportMusic("resume", file_, loop_);
}

void Audio::playEffect(const std::string& file, bool loop) {
    const std::string path = Platform::current().resolve(file);
    if (path.empty()) return;
    if (AudioDevice* d = device()) d->playEffect(path, loop);
    if (EngineObserver* o = observer()) o->effect(file);
}

void Audio::stopAllEffects() {
    if (AudioDevice* d = device()) d->stopAllEffects();
    reportEffects("stop-all");
}

void Audio::pauseAllEffects() {
    if (AudioDevice* d = device()) d->pauseAllEffects();
    reportEffects("pause-all");
}

void Audio::resumeAllEffects() {
    if (AudioDevice* d = device()) d->resumeAllEffects();
    reportEffects("resume-all");
}

// Only forgets the state: the device is not told to stop and nothing is reported.
void Audio::reset() {
    state_ = MusicState::Stopped;
    file_.clear();
    loop_ = false;
}

}  // namespace eng
