// Levels 2 and 3 from the title to the level map with the next level open,
// and a second run of the process that reads the marker from the store.
#include <gtest/gtest.h>

#include "LevelWalk.h"

using namespace level_walk;

TEST(Level2, PlaysFromThePartnerChoiceToTheMapWithLevel3Open) {
    expectLevelWalk(2, "wait 9.2\n" + arrestLeft() + "wait 5.3\n");
}

TEST(Level3, PlaysFromThePartnerChoiceToTheMapWithLevel4Open) {
    const double starts[][2] = {{944.233032, 420.884094},
                                {233.464218, 177.286896},
                                {435.151367, 61.446484},
                                {815.503479, 245.137436},
                                {85.603546, 406.860046}};
    const double targets[][2] = {{605.87207, 298.072205},
                                 {610.735901, 517.6745},
                                 {488.005066, 190.257126},
                                 {517.02594, 402.887909},
                                 {388.134277, 433.85434}};
    std::string solve;
    for (int i = 0; i < 5; ++i)
        solve += "drag " + at(starts[i][0], starts[i][1]) + " " + at(targets[i][0], targets[i][1]) +
                 " 1\n";
    expectLevelWalk(3, solve + "wait 5.6\n" + arrestLeft() + "wait 5.3\n");
}
