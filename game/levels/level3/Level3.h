#pragma once
// Level 3: four hidden-object scenes, then a five-piece picture puzzle that
// ends in a new clue.
#include "scenes/DragPuzzleScene.h"
#include "scenes/HiddenObjectScene.h"

extern const SceneContent LevelScene3Content;
extern const SceneContent LevelScene3_2Content;
extern const SceneContent LevelScene3_3Content;
extern const SceneContent LevelScene3_4Content;

HIDDEN_OBJECT_SCENE(LevelScene3);
HIDDEN_OBJECT_SCENE(LevelScene3_2);
HIDDEN_OBJECT_SCENE(LevelScene3_3);
HIDDEN_OBJECT_SCENE(LevelScene3_4);

// Level 3's closing scene: the puzzle, then 2.0 s after it is solved the
// new-clue screen, and 3.0 s later the arrest popup over it.
class Puzzle3 : public DragPuzzleScene {
public:
    Puzzle3();
    SCREEN_FACTORIES(Puzzle3)

    // Shows the new-clue screen and starts the arrest popup's timer.
    void NewClueFound();

    eng::Sprite* newCluePic = nullptr;

protected:
    void afterSolved() override;
};
