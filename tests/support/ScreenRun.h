#pragma once
// A run that starts directly on one screen, and the questions the screen
// tests ask of its dumps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// The z of a node's parent in the last dump (an image button's menu); -1 when
// it has none there.
inline int ParentZ(const TraceView& tv, const TraceView::DumpNode& node) {
    for (const auto& n : tv.lastTree())
        if (n.id == node.parent) return n.z;
    return -1;
}

// When a sound effect was played, in order.
inline std::vector<double> EffectTimes(const TraceView& tv, const std::string& file) {
    std::vector<double> out;
    for (const auto& e : tv.all("effect", "file", file)) out.push_back(e.t);
    return out;
}

// The one node showing a picture in a dump; a failure when there is not one.
inline TraceView::DumpNode NodeIn(const TraceEvent& dump, const std::string& picture) {
    const auto nodes = NodesIn(dump, picture);
    EXPECT_EQ(nodes.size(), 1u) << picture;
    return nodes.empty() ? TraceView::DumpNode{} : nodes.front();
}

// One dump's nodes, in drawing order.
inline std::vector<TraceView::DumpNode> TreeIn(const TraceEvent& dump) {
    return TraceView(std::vector<std::string>{dump.raw}).lastTree();
}

// Where a picture's first node comes in a dump's drawing order; -1 when absent.
inline int DrawnAt(const TraceEvent& dump, const std::string& picture) {
    const auto tree = TreeIn(dump);
    for (size_t i = 0; i < tree.size(); ++i)
        if (tree[i].picture == picture) return int(i);
    return -1;
}

// The pictures come in this order in the dump's drawing order, others maybe
// between them; a picture listed twice is matched by two of its nodes.
inline testing::AssertionResult DrawnInOrder(const TraceEvent& dump,
                                             const std::vector<std::string>& pictures) {
    const auto tree = TreeIn(dump);
    size_t at = 0;
    for (const std::string& picture : pictures) {
        while (at < tree.size() && tree[at].picture != picture) ++at;
        if (at == tree.size()) {
            std::string drawn;
            for (const auto& n : tree)
                if (!n.picture.empty()) drawn += "\n  " + n.picture;
            return testing::AssertionFailure()
                   << "\"" << picture << "\" not drawn where listed; drawn:" << drawn;
        }
        ++at;
    }
    return testing::AssertionSuccess();
}

// Two world boxes share some area (a box scaled to zero shares none).
inline bool BoxesOverlap(const TraceView::DumpNode& a, const TraceView::DumpNode& b) {
    return a.bbox[0] < b.bbox[2] && b.bbox[0] < a.bbox[2] && a.bbox[1] < b.bbox[3] &&
           b.bbox[1] < a.bbox[3];
}

// The first node of `upper` covers part of the first node of `lower`: it is
// drawn later and their boxes overlap.
inline testing::AssertionResult DrawnOver(const TraceEvent& dump, const std::string& upper,
                                          const std::string& lower) {
    const auto tree = TreeIn(dump);
    const int up = DrawnAt(dump, upper), low = DrawnAt(dump, lower);
    if (up < 0 || low < 0)
        return testing::AssertionFailure() << "\"" << (up < 0 ? upper : lower) << "\" not drawn";
    if (up < low) return testing::AssertionFailure() << upper << " is drawn under " << lower;
    if (!BoxesOverlap(tree[size_t(up)], tree[size_t(low)]))
        return testing::AssertionFailure() << upper << " lies beside " << lower;
    return testing::AssertionSuccess();
}
