#pragma once
#include <string>

namespace eng {

// The audio facade: background music and sound effects. Stopped music is not
// paused music: resume leaves stopped music stopped.
class Audio {
public:
    static Audio& instance();
    enum class MusicState { Stopped, Playing, Paused };

    void playBackgroundMusic(const std::string& file, bool loop);
    // releaseData: accepted as the game passes it; the device drops stopped music anyway.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    MusicState musicState() const { return state_; }
    const std::string& musicFile() const { return file_; }

    void playEffect(const std::string& file, bool loop = false);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();

    void reset();  // tests: back to stopped

private:
    MusicState state_ = MusicState::Stopped;
    std::string file_;
    bool loop_ = false;
};

}  // namespace eng
