#pragma once
// The real screens the benchmarks measure, one row each: how the run starts
// and the script that brings the screen into the state measured. A screen is
// one row to add.
#include <engine/Scene.h>

#include <functional>
#include <string>
#include <vector>

struct BenchScreen {
    const char* name;
    std::function<eng::Scene*()> start;  // null: the title, as the game starts
    // Runner commands for a window of w x h pixels.
    std::function<std::string(int w, int h)> script;
};

const std::vector<BenchScreen>& BenchScreens();
