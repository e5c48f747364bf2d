/*
 * Ties the second content row to a HiddenObjectScene; the row passed to the constructor is what
 * sets this scene apart.
 */
#include "levels/level1/LevelScene1_2.h"

#include "levels/level1/Level1Content.h"

LevelScene1_2::LevelScene1_2()
    : HiddenObjectScene("LevelScene1_2", LevelScene1_2Content, &LevelScene1_2::scene) {}

LevelScene1_2* LevelScene1_2::create() {
    return eng::createAndInit<LevelScene1_2>();
}

eng::Scene* LevelScene1_2::scene() {
    return makeScene<LevelScene1_2>("LevelScene1_2");
}
