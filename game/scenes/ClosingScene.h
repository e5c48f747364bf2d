#pragma once
// The end every closing scene shares: the two-button arrest popup, the
// restart after a wrong pick and the jail sequence after the right one,
// driven by the scene's ArrestContent row. Timers are keyed by the methods'
// names, so a pending restart or step keeps its first delay when asked again.
#include "levels/Road.h"
#include "scenes/ArrestContent.h"
#include "shell/ScreenLayer.h"

class ClosingScene : public ScreenLayer {
public:
    // Opens the arrest popup; the scene's own logic schedules it.
    void ArrestSuspect();
    // The wrong Arrest button.
    void WrongMatch();
    // Restarts the level at its first scene.
    void Repeat();
    // The right Arrest button: starts the jail sequence.
    void JailSuspect();
    void SuspectCame();
    void SuspectJail();
    void SuspectArrest();
    void ArrestSound();
    void StempSound();
    // Stores the next level's marker and leaves for the next screen.
    void goNext();

    // The level map at once, whatever state the scene is in.
    void onBackKey() override;

protected:
    // level: the level the scene closes on the road (its first scene is the
    // restart; the next level's marker and the screen after come from it),
    // LevelOfScreen of the scene's own factory.
    ClosingScene(const char* screenName, const ArrestContent& arrest, int level)
        : ScreenLayer(screenName), arrest_(arrest), level_(level) {}

    // The set-up every closing scene starts with: the screen's, then the
    // advertisement request. False, with an error line, for a scene that
    // closes no level on the road.
    bool setUpClosingScene();
    // ArrestSuspect, delay seconds from now.
    void scheduleArrest(float delay);
    // The arrest popup takes the scene's touches for good, so a drag still
    // under way never gets its touch end: it ends here instead. Nothing by
    // default.
    virtual void letGoOfDrag() {}

    eng::Sprite* puzzleBg = nullptr;   // the scene's background; later the jail background
    eng::Sprite* resultPic = nullptr;  // the scene's result picture; later the wrong-match stamp
    eng::Sprite* arrestPic = nullptr;
    eng::MenuItemImage* arrestCorrectItem = nullptr;
    eng::MenuItemImage* arrestWrongItem = nullptr;
    eng::Sprite* popupBg = nullptr;
    eng::Menu* arrestMenu = nullptr;
    eng::Sprite* jailSuspect = nullptr;
    eng::Sprite* jailBars = nullptr;
    eng::Sprite* arrestedStamp = nullptr;

private:
    // Scale 0, then to 3 over 0.3 s and to 1 over 0.1 s (absolute, uniform).
    static void popStamp(eng::Node* stamp);

    const ArrestContent& arrest_;
    int level_;
};
