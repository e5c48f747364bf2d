/*
 * Builds the third scene from LevelScene1_3Content; the name string, the row and the scene()
 * pointer must all belong together.
 */
#include "levels/level1/LevelScene1_3.h"

#include "levels/level1/Level1Content.h"

LevelScene1_3::LevelScene1_3()
    : HiddenObjectScene("LevelScene1_3", LevelScene1_3Content, &LevelScene1_3::scene) {}

LevelScene1_3* LevelScene1_3::create() {
    return eng::createAndInit<LevelScene1_3>();
}

eng::Scene* LevelScene1_3::scene() {
    return makeScene<LevelScene1_3>("LevelScene1_3");
}
