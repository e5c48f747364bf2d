#pragma once
#include <engine/Platform.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// An audio device without sound: every call is recorded as one line
// ("playMusic BGM.mp3 loop", "stopAllEffects", ...), oldest first. A sound
// file the window's mixer would refuse (SoundHeader) gets one error line, the
// first time it is played, as that device would give.
class HeadlessAudio : public AudioDevice {
public:
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    const std::vector<std::string>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    void record(std::string call) { calls_.push_back(std::move(call)); }
    void checkFile(const char* what, const std::string& path);
    std::map<std::string, bool> checked_;  // path -> readable
    static std::string withFile(const char* call, const std::string& path, bool loop);
    std::vector<std::string> calls_;
};

}  // namespace eng
