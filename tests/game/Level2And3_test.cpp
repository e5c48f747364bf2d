// Levels 2 and 3 from the title to the level map with the next level open,
// and a second run of the process that reads the marker from the store.
#include <gtest/gtest.h>

#include "LevelWalk.h"
#include "game/rows/ExpectedPuzzles.h"

using namespace level_walk;

TEST(Level2, PlaysFromThePartnerChoiceToTheMapWithLevel3Open) {
    expectLevelWalk(2, "wait 9.2\n" + tap(LEFT_ARREST) + "wait 5.3\n");
}

TEST(Level3, PlaysFromThePartnerChoiceToTheMapWithLevel4Open) {
    expectLevelWalk(3, dragEach(PUZZLE3.starts, PUZZLE3.targets) + "wait 5.6\n" + tap(LEFT_ARREST) +
                           "wait 5.3\n");
}
