/*
 * Sets up level 1's last hidden-object scene by passing its name, LevelScene1_4Content and its own
 * scene() to the base class.
 */
#include "levels/level1/LevelScene1_4.h"

#include "levels/level1/Level1Content.h"

LevelScene1_4::LevelScene1_4()
    : HiddenObjectScene("LevelScene1_4", LevelScene1_4Content, &LevelScene1_4::scene) {}

LevelScene1_4* LevelScene1_4::create() {
    return eng::createAndInit<LevelScene1_4>();
}

eng::Scene* LevelScene1_4::scene() {
    return makeScene<LevelScene1_4>("LevelScene1_4");
}
