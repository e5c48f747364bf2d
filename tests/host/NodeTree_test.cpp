/*
 * Checks that NodeTree::inDrawingOrder flattens a small tree depth first: children with negative
 * z, then the node itself, then the others by rising z.
 */
#include "NodeTree.h"

#include <engine/Ref.h>
#include <gtest/gtest.h>

namespace {

TEST(NodeTree, ListsNodesAsTheyAreDrawnWithNegativeZBeneathTheParent) {
    eng::Node* root = eng::Node::create();
    eng::Node* above = eng::Node::create();
    eng::Node* below = eng::Node::create();
    eng::Node* deepBelow = eng::Node::create();
    eng::Node* level = eng::Node::create();
    root->addChild(above, 2);
    root->addChild(below, -1);
    root->addChild(level, 0);
    below->addChild(deepBelow, -5);
    const std::vector<eng::Node*> expected = {deepBelow, below, root, level, above};
    EXPECT_EQ(NodeTree::inDrawingOrder(root), expected);
    // Drained after the comparison, because both lists hold plain pointers to the nodes.
    eng::AutoreleasePool::instance().drain();
}

}  // namespace
