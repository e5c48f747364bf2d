#pragma once
// Level 1's closing scene: a five-piece picture puzzle, then the arrest.
#include "levels/level1/DragPuzzleScene.h"

class Puzzle1 : public DragPuzzleScene {
public:
    Puzzle1();
    static Puzzle1* create();
    static eng::Scene* scene();
};
