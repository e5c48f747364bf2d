/*
 * Turns each audio call into one line of text in calls_. The two play calls first pass their file
 * through checkFile, which logs an unusable one, but they are recorded either way, so the list
 * shows what was asked for.
 */
#include "headless/HeadlessAudio.h"

#include <engine/Log.h>
#include <engine/SoundHeader.h>

namespace eng {

void HeadlessAudio::checkFile(const char* what, const std::string& path) {
    if (checked_.count(path)) return;
    std::string bytes, error;
    const bool readable = SoundHeader::checkFile(path, bytes, error);
    if (!readable) logError("cannot play %s \"%s\": %s", what, path.c_str(), error.c_str());
    // Failures are remembered as well as successes, so a file is read once, however often it is
    // played.
    checked_.emplace(path, readable);
}

std::string HeadlessAudio::withFile(const char* call, const std::string& path, bool loop) {
    return std::string(call) + " " + path + (loop ? " loop" : "");
}

void HeadlessAudio::playMusic(const std::string& path, bool loop) {
    checkFile("music", path);
    record(withFile("playMusic", path, loop));
}

void HeadlessAudio::stopMusic() {
    record("stopMusic");
}

void HeadlessAudio::pauseMusic() {
    record("pauseMusic");
}

void HeadlessAudio::resumeMusic() {
    record("resumeMusic");
}

void HeadlessAudio::playEffect(const std::string& path, bool loop) {
    checkFile("sound", path);
    record(withFile("playEffect", path, loop));
}

void HeadlessAudio::stopAllEffects() {
    record("stopAllEffects");
}

void HeadlessAudio::pauseAllEffects() {
    record("pauseAllEffects");
}

void HeadlessAudio::resumeAllEffects() {
    record("resumeAllEffects");
}

}  // namespace eng
