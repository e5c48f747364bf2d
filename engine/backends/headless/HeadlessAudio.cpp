#include "headless/HeadlessAudio.h"

#include <engine/Log.h>

#include <fstream>

namespace eng {

void HeadlessAudio::checkFile(const char* what, const std::string& path) {
    if (checked_.count(path)) return;
    std::ifstream in(path, std::ios::binary);
    const bool readable = in && in.peek() != std::ifstream::traits_type::eof();
    if (!readable) logError("cannot read %s \"%s\": missing or empty", what, path.c_str());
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
