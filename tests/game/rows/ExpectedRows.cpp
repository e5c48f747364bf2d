/*
 * Collects pointers to scene rows in a list built on first use; rows aren't copied, so they must
 * outlive it.
 */
#include "game/rows/ExpectedRows.h"

namespace {

std::vector<const ExpectedScene*>& registry() {
    static std::vector<const ExpectedScene*> scenes;
    return scenes;
}

}  // namespace

bool RegisterExpectedScenes(std::span<const ExpectedScene> scenes) {
    for (const ExpectedScene& s : scenes) registry().push_back(&s);
    return true;
}

const std::vector<const ExpectedScene*>& ExpectedScenes() {
    return registry();
}
