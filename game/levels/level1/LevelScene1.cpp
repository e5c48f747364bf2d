/*
 * Hands HiddenObjectScene the first scene's content row and its own scene() as a function pointer,
 * adding no behaviour itself.
 */
#include "levels/level1/LevelScene1.h"

#include "levels/level1/Level1Content.h"

LevelScene1::LevelScene1()
    : HiddenObjectScene("LevelScene1", LevelScene1Content, &LevelScene1::scene) {}

LevelScene1* LevelScene1::create() {
    return eng::createAndInit<LevelScene1>();
}

eng::Scene* LevelScene1::scene() {
    return makeScene<LevelScene1>("LevelScene1");
}
