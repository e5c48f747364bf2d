#pragma once
// Level 2: four hidden-object scenes, then the laboratory scan.
#include "scenes/ClosingScene.h"
#include "scenes/HiddenObjectScene.h"

extern const SceneContent LevelScene2Content;
extern const SceneContent LevelScene2_2Content;
extern const SceneContent LevelScene2_3Content;
extern const SceneContent LevelScene2_4Content;

HIDDEN_OBJECT_SCENE(LevelScene2);
HIDDEN_OBJECT_SCENE(LevelScene2_2);
HIDDEN_OBJECT_SCENE(LevelScene2_3);
HIDDEN_OBJECT_SCENE(LevelScene2_4);

// Level 2's closing scene: a scanner runs over the laboratory picture and the
// arrest popup opens 9.0 s after the scene enters the stage. Touches do
// nothing but the arrest buttons.
class Puzzle2 : public ClosingScene {
public:
    Puzzle2();
    SCREEN_FACTORIES(Puzzle2)

    bool init() override;
    void onTouchesBegan(const eng::TouchSet& touches) override;

    eng::Sprite* scannerSprite = nullptr;
};
