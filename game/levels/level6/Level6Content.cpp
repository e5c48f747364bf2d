/*
 * Describes level 6's four hidden-object scenes as compile-time rows, which Level6.h binds to
 * their scene classes. All four share the inventory tables, and the three clue scenes also share
 * one set of thumbnail columns, so an edit to a shared table changes several scenes at once.
 * Fields that a row leaves out keep the defaults of SceneContent. A static_assert after each row
 * checks it during the build.
 */
#include "levels/level6/Level6.h"

// Every level 6 scene shows the same inventory popup: level 1's panel and
// level 6's clue slots 1 to 3.
constexpr std::array<const char*, INVENTORY_SLOTS> INVENTORY_PICTURES = {
    "level1_invetory_label.png", "level6_invetory_clue-1.png", "level6_invetory_clue-2.png",
    "level6_invetory_clue-3.png"};
// Runs parallel to INVENTORY_PICTURES: index 0 is the panel at the window's centre, and indexes 1
// to 3 are the clue slots from left to right. Reorder both tables together, or a clue picture
// lands in another slot.
constexpr std::array<DesignPoint, INVENTORY_SLOTS> INVENTORY_POSITIONS = {
    WINDOW_CENTRE, DesignPoint{330.254578, 413.831543}, DesignPoint{512, 412.858765},
    DesignPoint{692.772644, 413.831543}};
// The thumbnails of the three clue scenes, both rows alike.
constexpr std::array<double, ROW_SIZE> CLUE_SCENE_THUMBS_X = {190.50032, 345.332489, 478.115265,
                                                              592.901855, 703.797363};

// The object pictures, positions and thumbnails are parallel lists: the third entries are
// "L6_objects03.png", {23, 317} and "L6_thumb03.png". Number 1 in frameFormat gives
// "Level_6_1.png", the same file as scenePicture. This scene has its own thumbnail columns because
// its two rows differ slightly, as with 168.6 and 167.6 in the first column. It names no clue, and
// its tickCount of 0 rises by one in each later row.
constexpr SceneContent LevelScene6Content{
    .scenePicture = "Level_6_1.png",
    .frameFormat = "Level_6_%d.png",
    .objectPictures = {"L6_objects01.png", "L6_objects02.png", "L6_objects03.png",
                       "L6_objects04.png", "L6_objects05.png", "L6_objects06.png",
                       "L6_objects07.png", "L6_objects08.png", "L6_objects09.png",
                       "L6_objects10.png"},
    .objectPositions = {{{184, 177},
                         {916, 278},
                         {23, 317},
                         {306, 136},
                         {967, 200},
                         {655, 341},
                         {615, 287},
                         {167, 304},
                         {230, 380},
                         {570, 194}}},
    .thumbPictures = {"L6_thumb01.png", "L6_thumb02.png", "L6_thumb03.png", "L6_thumb04.png",
                      "L6_thumb05.png", "L6_thumb06.png", "L6_thumb07.png", "L6_thumb08.png",
                      "L6_thumb09.png", "L6_thumb10.png"},
    .thumbRow1X = {168.613052, 288.425598, 405.157684, 524.970215, 677.856873},
    .thumbRow2X = {167.640274, 291.343903, 408.238129, 528.050659, 677.856873},
    .inventoryDelay = 3.9f,
    .inventoryPictures = INVENTORY_PICTURES,
    .inventoryPositions = INVENTORY_POSITIONS,
    .tickCount = 0,
};
// IsCompleteRow() runs in the compiler, so the row has to stay constexpr; a row it rejects stops
// the build.
static_assert(IsCompleteRow(LevelScene6Content));

// The first of the three clue scenes: hasClue, cluePicture, cluePosition and clueZ are set
// together, while the first scene leaves all four out. Designated initializers must follow the
// order in which SceneContent declares its fields, so a new field cannot simply be put at the end.
constexpr SceneContent LevelScene6_2Content{
    .scenePicture = "level-06_01_bg.png",
    .objectPictures = {"L6_01_object_01.png", "L6_01_object_02.png", "L6_01_object_03.png",
                       "L6_01_object_04.png", "L6_01_object_05.png", "L6_01_object_06.png",
                       "L6_01_object_07.png", "L6_01_object_08.png", "L6_01_object_09.png",
                       "L6_01_object_10.png"},
    .objectPositions = {{{601, 140},
                         {862, 148},
                         {342, 149},
                         {328, 330},
                         {694, 327},
                         {962, 298},
                         {144, 180},
                         {51, 374},
                         {95, 493},
                         {454, 288}}},
    .thumbPictures = {"L6_01_thumb_01.png", "L6_01_thumb_02.png", "L6_01_thumb_03.png",
                      "L6_01_thumb_04.png", "L6_01_thumb_05.png", "L6_01_thumb_06.png",
                      "L6_01_thumb_07.png", "L6_01_thumb_08.png", "L6_01_thumb_09.png",
                      "L6_01_thumb_10.png"},
    .thumbRow1X = CLUE_SCENE_THUMBS_X,
    .thumbRow2X = CLUE_SCENE_THUMBS_X,
    .hasClue = true,
    .cluePicture = "level-06_01_clue 01.png",
    .cluePosition = {711.741638, 458.822052},
    .clueZ = 21,
    .inventoryPictures = INVENTORY_PICTURES,
    .inventoryPositions = INVENTORY_POSITIONS,
    .tickCount = 1,
    .findDelay = 0.1f,
};
static_assert(IsCompleteRow(LevelScene6_2Content));

// Differs from its neighbours in more than pictures: it sets starSoundCount, findSparkleZ and
// hintTapClick, which the other three rows leave at their defaults. It sets no findDelay, so the
// 0.1 of the scene before does not carry over; each row stands alone.
constexpr SceneContent LevelScene6_3Content{
    .scenePicture = "level-06_02_bg.png",
    .objectPictures = {"L6_02_object_01.png", "L6_02_object_02.png", "L6_02_object_03.png",
                       "L6_02_object_04.png", "L6_02_object_05.png", "L6_02_object_06.png",
                       "L6_02_object_07.png", "L6_02_object_08.png", "L6_02_object_09.png",
                       "L6_02_object_10.png"},
    .objectPositions = {{{189, 175},
                         {737, 142},
                         {375, 295},
                         {889, 476},
                         {994, 487},
                         {419, 179},
                         {214, 396},
                         {684, 215},
                         {339, 184},
                         {1007, 353}}},
    .thumbPictures = {"L6_02_thumb_01.png", "L6_02_thumb_02.png", "L6_02_thumb_03.png",
                      "L6_02_thumb_04.png", "L6_02_thumb_05.png", "L6_02_thumb_06.png",
                      "L6_02_thumb_07.png", "L6_02_thumb_08.png", "L6_02_thumb_09.png",
                      "L6_02_thumb_10.png"},
    .thumbRow1X = CLUE_SCENE_THUMBS_X,
    .thumbRow2X = CLUE_SCENE_THUMBS_X,
    .hasClue = true,
    .cluePicture = "level-06_02_clue 02.png",
    .cluePosition = {978.279907, 244.164658},
    .clueZ = 25,
    .inventoryPictures = INVENTORY_PICTURES,
    .inventoryPositions = INVENTORY_POSITIONS,
    .tickCount = 2,
    .starSoundCount = 2,
    .findSparkleZ = 0,  // under the object panel and the thumbnails
    .hintTapClick = false,
};
static_assert(IsCompleteRow(LevelScene6_3Content));

// Apart from its pictures and places, this row follows the common clue-scene pattern, with the
// same clueZ of 25 as the scene before and the highest tickCount, 3. It is therefore the plainest
// model for another clue scene.
constexpr SceneContent LevelScene6_4Content{
    .scenePicture = "level-06_03_bg.png",
    .objectPictures = {"L6_03_object_01.png", "L6_03_object_02.png", "L6_03_object_03.png",
                       "L6_03_object_04.png", "L6_03_object_05.png", "L6_03_object_06.png",
                       "L6_03_object_07.png", "L6_03_object_08.png", "L6_03_object_09.png",
                       "L6_03_object_10.png"},
    .objectPositions = {{{480, 425},
                         {883, 277},
                         {154, 227},
                         {904, 453},
                         {155, 407},
                         {360, 243},
                         {447, 224},
                         {716, 424},
                         {830, 534},
                         {20, 222}}},
    .thumbPictures = {"L6_03_thumb_01.png", "L6_03_thumb_02.png", "L6_03_thumb_03.png",
                      "L6_03_thumb_04.png", "L6_03_thumb_05.png", "L6_03_thumb_06.png",
                      "L6_03_thumb_07.png", "L6_03_thumb_08.png", "L6_03_thumb_09.png",
                      "L6_03_thumb_10.png"},
    .thumbRow1X = CLUE_SCENE_THUMBS_X,
    .thumbRow2X = CLUE_SCENE_THUMBS_X,
    .hasClue = true,
    .cluePicture = "level-01_03_clue 3.png",  // level 1's clue file, at level 1's place
    .cluePosition = {829.446472, 627.516174},
    .clueZ = 25,
    .inventoryPictures = INVENTORY_PICTURES,
    .inventoryPositions = INVENTORY_POSITIONS,
    .tickCount = 3,
};
// Each assertion sees just the row it names, so a new row needs its own.
static_assert(IsCompleteRow(LevelScene6_4Content));
