#pragma once
// Level 5's closing scene: a clue under a pile of eleven shirts. Shirts are
// dragged anywhere and stay where they are let go; a tap on the clue where
// no shirt lies completes the task and the arrest follows.
#include <array>

#include "scenes/ClosingScene.h"

extern const ArrestContent Puzzle5Arrest;

constexpr int SHIRT_COUNT = 11;

class Puzzle5 : public ClosingScene {
public:
    Puzzle5() : ClosingScene("Puzzle5", Puzzle5Arrest, LevelOfScreen(&Puzzle5::scene)) {}
    SCREEN_FACTORIES(Puzzle5)

    bool init() override;
    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onTouchesMoved(const eng::TouchSet& touches) override;
    void onTouchesEnded(const eng::TouchSet& touches) override;
    // The clue tapped: the solved picture, the arrest popup 2.0 s after the
    // first tap.
    void PuzzleCompleted();

protected:
    // The held shirt stays where it is, at z 0: at the touch's end, and when
    // the arrest popup opens while it is still held.
    void letGoOfDrag() override;

    int dragShirt = 0;  // 1-based number of the shirt being dragged; 0 none
    std::array<eng::Sprite*, SHIRT_COUNT> shirts{};  // shirt 1 first
    eng::Sprite* hiddenClue = nullptr;

private:
    // The lowest-numbered shirt whose box holds touchPoint; 0 none.
    int shirtUnderTouch() const;
};
