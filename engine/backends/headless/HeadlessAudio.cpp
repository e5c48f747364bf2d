#include "headless/HeadlessAudio.h"

namespace eng {

std::string HeadlessAudio::withFile(const char* call, const std::string& path, bool loop) {
    return std::string(call) + " " + path + (loop ? " loop" : "");
}

void HeadlessAudio::playMusic(const std::string& path, bool loop) {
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
