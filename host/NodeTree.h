#pragma once
// Reading the scene graph for the runner: nodes in drawing order (children
// below z 0, the node, its other children; by z), their dump and finding a
// node by its picture.
#include <engine/Node.h>

#include <string>
#include <vector>

class NodeTree {
public:
    static std::vector<eng::Node*> inDrawingOrder(eng::Node* root);
    // The `tree` event's node array.
    static std::string dumpJson(eng::Node* root);
    // The index-th node showing picture that a finger could touch: visible
    // with its ancestors and not collapsed by a zero scale. Null when none.
    static eng::Node* findPicture(eng::Node* root, const std::string& picture, size_t index);
    // World axis-aligned box of the node's content rectangle; empty when
    // collapsed. Drawing coordinates.
    static eng::Rect worldBox(const eng::Node* node);
};
