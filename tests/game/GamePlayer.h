#pragma once
// Plays the game as a player would, reading each screen from the trace and
// the node tree it shows: the title's play button, a level on the map and a
// partner, every object of a hidden-object scene with its clue and popups,
// the closing scene's task and the arrest, the closing screen's home button.
// Nothing is read from the game's own rows; what a player is told (which
// closing scene asks what, which Arrest button is right) is written here.
#include <string>

#include "support/LiveRun.h"

class GamePlayer {
public:
    explicit GamePlayer(LiveRun& run) : run_(run) {}

    // The screen on the stage: the last one entered.
    std::string screen() const;

    // The title's play button, to the level map.
    void toLevelMap();
    // On the level map: a level, then Bella and ok, to its first scene.
    void startLevel(int level);
    // A hidden-object scene from its start to the next button, and on.
    void playScene();
    // The closing scene's task, then the right or the wrong Arrest button;
    // on until the next screen has entered.
    void playClosing(int level, bool rightArrest = true);
    // The whole level: start, four scenes, closing scene.
    void playLevel(int level);
    // The closing screen of the game: waits for the home button, taps it.
    void leaveClosingScreen();

private:
    void tapNode(const std::string& picture, int index = 0);
    // Taps, then plays short waits until a new screen has entered and past
    // its fade.
    void tapOnToNextScreen(const std::string& picture, int index, double atMostSeconds);
    void solveDragPuzzle();
    void uncoverShirtClue();
    void finishSearch();
    std::string view(double x, double y) const;

    LiveRun& run_;
};
