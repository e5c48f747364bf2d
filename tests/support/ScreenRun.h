#pragma once
// A run that starts directly on one screen, and the questions the screen
// tests ask of its dumps.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/TraceView.h"

// The screen is entered at frame 0, with a fresh store.
inline RunResult RunScreen(std::function<eng::Scene*()> start, const std::string& script,
                           int width = 1024, int height = 768) {
    RunOptions options;
    options.width = width;
    options.height = height;
    options.store = TempStorePath();
    options.startScene = std::move(start);
    return runScript(options, script);
}

// The nodes showing a picture in one dump.
inline std::vector<TraceView::DumpNode> NodesIn(const TraceEvent& dump,
                                                const std::string& picture) {
    return TraceView(std::vector<std::string>{dump.raw}).nodesWithPicture(picture);
}

inline size_t CountIn(const TraceEvent& dump, const std::string& picture) {
    return NodesIn(dump, picture).size();
}

// The one node showing a picture in a dump; a failure when there is not one.
inline TraceView::DumpNode NodeIn(const TraceEvent& dump, const std::string& picture) {
    const auto nodes = NodesIn(dump, picture);
    EXPECT_EQ(nodes.size(), 1u) << picture;
    return nodes.empty() ? TraceView::DumpNode{} : nodes.front();
}
