#pragma once
// The drag-and-snap puzzle of the closing scenes: loose pieces dragged over
// their places snap in as soon as the invisible dot under the finger meets
// the piece's own invisible target dot; once all are in, the solved picture
// shows and the arrest follows. Driven by the scene's PuzzleContent row.
#include <vector>

#include "scenes/ClosingScene.h"
#include "scenes/PuzzleContent.h"

class DragPuzzleScene : public ClosingScene {
public:
    bool init() override;
    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onTouchesMoved(const eng::TouchSet& touches) override;
    void onTouchesEnded(const eng::TouchSet& touches) override;
    // Shows the solved picture when every piece is placed.
    void PuzzleCompleted();

protected:
    DragPuzzleScene(const char* screenName, const PuzzleContent& puzzle,
                    const ArrestContent& arrest, int level)
        : ClosingScene(screenName, arrest, level), puzzle_(puzzle) {}

    // What follows the solved picture: the arrest popup 2.0 s later.
    virtual void afterSolved();

    int dragPiece = 0;                     // 1-based number of the piece being dragged; 0 none
    eng::Sprite* puzzleOutline = nullptr;  // null when the puzzle has none
    std::vector<eng::Sprite*> targetDots;
    std::vector<eng::Sprite*> pieces;
    eng::Sprite* dragDot = nullptr;
    std::vector<bool> placed;  // set on the snap, never cleared

private:
    void snap(int index);

    const PuzzleContent& puzzle_;
};

// A drag-and-snap closing scene class: its name and its puzzle and arrest
// rows; the level it closes is its place on the road.
#define DRAG_PUZZLE_SCENE(Name, Puzzle, Arrest)                                         \
    class Name : public DragPuzzleScene {                                               \
    public:                                                                             \
        Name() : DragPuzzleScene(#Name, Puzzle, Arrest, LevelOfScreen(&Name::scene)) {} \
        SCREEN_FACTORIES(Name)                                                          \
    }
