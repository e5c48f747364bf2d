/*
 * Describes the four hidden-object scenes of level 1 as compile-time data, with no code that runs.
 * Each row gives a scene's pictures, positions, clue and inventory settings, and its nextScene
 * leads on to the following one: LevelScene1, LevelScene1_2, LevelScene1_3, LevelScene1_4, then
 * Puzzle1. Road.cpp lists the same order, so adding or moving a scene means changing both places.
 * The inventory popup's pictures and positions are written once and used by the four rows.
 */
#include "levels/level1/Level1Content.h"

#include "levels/level1/LevelScene1.h"
#include "levels/level1/LevelScene1_2.h"
#include "levels/level1/LevelScene1_3.h"
#include "levels/level1/LevelScene1_4.h"
#include "levels/level1/Puzzle1.h"

// Every level 1 scene shows the same inventory popup: panel, clue slots 1 to 3.
constexpr std::array<const char*, INVENTORY_SLOTS> INVENTORY_PICTURES = {
    "level1_invetory_label.png", "level1_invetory_clue-1.png", "level1_invetory_clue-2.png",
    "level1_invetory_clue-3.png"};
// Entry i here belongs to entry i of INVENTORY_PICTURES, so reorder both together. The panel is
// first, at the window's centre, and the clues follow from left to right. A list longer than
// INVENTORY_SLOTS does not compile, but a shorter one does and leaves value-initialized entries at
// its end.
constexpr std::array<DesignPoint, INVENTORY_SLOTS> INVENTORY_POSITIONS = {
    WINDOW_CENTRE, DesignPoint{330.254578, 413.831543}, DesignPoint{512, 412.858765},
    DesignPoint{692.772644, 413.831543}};

// The opening scene is the only row here with a frameFormat and an inventoryDelay, and the only
// one that sets no clue. Filling the format with 1 gives "Level_1_1.png", the same picture as
// scenePicture. Ten objects have ten positions and ten thumbs, and the two thumb rows supply five
// x values each. The rows are not quite aligned: the first thumbs stand at 168.6 and 167.6, the
// last ones both at 677.9. Designated initializers must follow the order in which SceneContent
// declares its members, and a member left out takes its default.
constexpr SceneContent LevelScene1Content{
    .scenePicture = "Level_1_1.png",
    .frameFormat = "Level_1_%d.png",
    .objectPictures = {"L1_objects_1.png", "L1_objects_2.png", "L1_objects_3.png",
                       "L1_objects_4.png", "L1_objects_5.png", "L1_objects_6.png",
                       "L1_objects_7.png", "L1_objects_8.png", "L1_objects_9.png",
                       "L1_objects_10.png"},
    .objectPositions = {{{411.156433, 259.161499},
                         {1003.24762, 556.585205},
                         {23.832806, 311.042419},
                         {375.164032, 313.069031},
                         {99.708679, 434.827118},
                         {897.378113, 458.822052},
                         {653.861938, 307.070312},
                         {419.262817, 136.349594},
                         {566.961365, 175.260284},
                         {375.164032, 375.893616}}},
    .thumbPictures = {"L1_thumb_1.png", "L1_thumb_2.png", "L1_thumb_3.png", "L1_thumb_4.png",
                      "L1_thumb_5.png", "L1_thumb_6.png", "L1_thumb_7.png", "L1_thumb_8.png",
                      "L1_thumb_9.png", "L1_thumb_10.png"},
    .thumbRow1X = {168.613052, 288.425598, 405.157684, 524.970215, 677.856873},
    .thumbRow2X = {167.640274, 291.343903, 408.238129, 528.050659, 677.856873},
    .inventoryDelay = 3.9f,
    .inventoryPictures = INVENTORY_PICTURES,
    .inventoryPositions = INVENTORY_POSITIONS,
    .tickCount = 0,
    .nextScene = &LevelScene1_2::scene,
};
// Evaluated while compiling, which is possible because the row is constexpr. A row that
// IsCompleteRow rejects stops the build instead of showing up in play.
static_assert(IsCompleteRow(LevelScene1Content));

// First row with a clue: hasClue goes with the picture, position and z below it, so set or drop
// the four together. tickCount rises by one with each scene, from 0 in LevelScene1 to 3 in
// LevelScene1_4. Both thumb rows share one set of x values, and the next two scenes repeat it. The
// gaps shrink from about 155 to 111 units, so the values cannot be replaced by a fixed step. Only
// this row sets findDelay.
constexpr SceneContent LevelScene1_2Content{
    .scenePicture = "level-01_01_bg.png",
    .objectPictures = {"L1_01_object_01.png", "L1_01_object_02.png", "L1_01_object_03.png",
                       "L1_01_object_04.png", "L1_01_object_05.png", "L1_01_object_06.png",
                       "L1_01_object_07.png", "L1_01_object_08.png", "L1_01_object_09.png",
                       "L1_01_object_10.png"},
    .objectPositions = {{{565.015808, 140.321716},
                         {242.381256, 242.138062},
                         {394.132996, 348.007599},
                         {993.357849, 180.286255},
                         {545.884766, 421.856873},
                         {456.065857, 217.170364},
                         {669.750488, 134.322983},
                         {307.394562, 184.258392},
                         {720.65863, 224.222931},
                         {134.566177, 187.257751}}},
    .thumbPictures = {"L1_01_thumb_01.png", "L1_01_thumb_02.png", "L1_01_thumb_03.png",
                      "L1_01_thumb_04.png", "L1_01_thumb_05.png", "L1_01_thumb_06.png",
                      "L1_01_thumb_07.png", "L1_01_thumb_08.png", "L1_01_thumb_09.png",
                      "L1_01_thumb_10.png"},
    .thumbRow1X = {190.50032, 345.332489, 478.115265, 592.901855, 703.797363},
    .thumbRow2X = {190.50032, 345.332489, 478.115265, 592.901855, 703.797363},
    .hasClue = true,
    .cluePicture = "level-01_01_clue_1.png",
    .cluePosition = {711.741638, 458.822052},
    .clueZ = 21,
    .inventoryPictures = INVENTORY_PICTURES,
    .inventoryPositions = INVENTORY_POSITIONS,
    .tickCount = 1,
    .nextScene = &LevelScene1_3::scene,
    .findDelay = 0.1f,
};
static_assert(IsCompleteRow(LevelScene1_2Content));

// Has the same shape as the row before, with the second clue and tickCount 2. It is the only row
// here to set starSoundCount, and it leaves findDelay at its default. Naming LevelScene1_4::scene
// needs only that scene's declaration, so a row may point to a scene whose content is defined
// further down.
constexpr SceneContent LevelScene1_3Content{
    .scenePicture = "level-01_02_bg.png",
    .objectPictures = {"L1_02_object_01.png", "L1_02_object_02.png", "L1_02_object_03.png",
                       "L1_02_object_04.png", "L1_02_object_05.png", "L1_02_object_06.png",
                       "L1_02_object_07.png", "L1_02_object_08.png", "L1_02_object_09.png",
                       "L1_02_object_10.png"},
    .objectPositions = {{{752.597839, 153.291962},
                         {470.008881, 339.009491},
                         {215.468018, 170.315384},
                         {770.594055, 237.193161},
                         {986.224182, 365.922729},
                         {82.685242, 472.765045},
                         {286.317932, 338.036743},
                         {307.394562, 184.258392},
                         {923.318542, 383.918945},
                         {488.005066, 428.828369}}},
    .thumbPictures = {"L1_02_thumb_01.png", "L1_02_thumb_02.png", "L1_02_thumb_03.png",
                      "L1_02_thumb_04.png", "L1_02_thumb_05.png", "L1_02_thumb_06.png",
                      "L1_02_thumb_07.png", "L1_02_thumb_08.png", "L1_02_thumb_09.png",
                      "L1_02_thumb_10.png"},
    .thumbRow1X = {190.50032, 345.332489, 478.115265, 592.901855, 703.797363},
    .thumbRow2X = {190.50032, 345.332489, 478.115265, 592.901855, 703.797363},
    .hasClue = true,
    .cluePicture = "level-01_02_clue 2.png",
    .cluePosition = {978.279907, 244.164658},
    .clueZ = 25,
    .inventoryPictures = INVENTORY_PICTURES,
    .inventoryPositions = INVENTORY_POSITIONS,
    .tickCount = 2,
    .nextScene = &LevelScene1_4::scene,
    .starSoundCount = 2,
};
static_assert(IsCompleteRow(LevelScene1_3Content));

// Last hidden-object scene of the level, with the third clue and tickCount 3. Its nextScene leaves
// the hidden-object scenes for the puzzle, matching the closing step that NextOnRoad takes after a
// level's last scene.
constexpr SceneContent LevelScene1_4Content{
    .scenePicture = "level-01_03_bg.png",
    .objectPictures = {"L1_03_object_01.png", "L1_03_object_02.png", "L1_03_object_03.png",
                       "L1_03_object_04.png", "L1_03_object_05.png", "L1_03_object_06.png",
                       "L1_03_object_07.png", "L1_03_object_08.png", "L1_03_object_09.png",
                       "L1_03_object_10.png"},
    .objectPositions = {{{667.804932, 250.163391},
                         {581.877136, 410.832184},
                         {210.442047, 410.832184},
                         {917.319824, 607.493347},
                         {455.093109, 251.136169},
                         {619.815063, 546.614319},
                         {466.117798, 410.832184},
                         {66.634583, 568.582642},
                         {442.122864, 605.547791},
                         {864.466125, 223.169098}}},
    .thumbPictures = {"L1_03_thumb_01.png", "L1_03_thumb_02.png", "L1_03_thumb_03.png",
                      "L1_03_thumb_04.png", "L1_03_thumb_05.png", "L1_03_thumb_06.png",
                      "L1_03_thumb_07.png", "L1_03_thumb_08.png", "L1_03_thumb_09.png",
                      "L1_03_thumb_10.png"},
    .thumbRow1X = {190.50032, 345.332489, 478.115265, 592.901855, 703.797363},
    .thumbRow2X = {190.50032, 345.332489, 478.115265, 592.901855, 703.797363},
    .hasClue = true,
    .cluePicture = "level-01_03_clue 3.png",
    .cluePosition = {829.446472, 627.516174},
    .clueZ = 25,
    .inventoryPictures = INVENTORY_PICTURES,
    .inventoryPositions = INVENTORY_POSITIONS,
    .tickCount = 3,
    .nextScene = &Puzzle1::scene,
};
static_assert(IsCompleteRow(LevelScene1_4Content));
