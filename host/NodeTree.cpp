/*
 * Flattens the tree under a root into one vector, which dumpJson writes out as a JSON array and
 * findPicture searches. nodeJson gathers a node's fields, taking its position from worldAnchor and
 * its box from worldBox. The vector holds plain pointers and owns nothing, so it must not be used
 * after a node in it is destroyed.
 */
#include "NodeTree.h"

#include "JsonObject.h"

namespace {

// As Node::visit draws: children below z 0 first, then the node, then the rest.
void collect(eng::Node* node, std::vector<eng::Node*>& out) {
    const std::vector<eng::Node*>& kids = node->getChildren();
    size_t i = 0;
    // Stops at the first child with z 0 or more, so it relies on the children being sorted by z.
    // With z values -1, 0 and 2, the first is collected before the node and i stays at 1 for the
    // second loop.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collect(kids[i], out);
    out.push_back(node);
    for (; i < kids.size(); ++i) collect(kids[i], out);
}

// Where the anchor point sits in the world: the node's position taken
// through its parent's transform.
eng::Vec2 worldAnchor(const eng::Node* node) {
    const eng::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

std::string boxJson(const eng::Rect& r) {
    return "[" + JsonObject::number(r.minX()) + "," + JsonObject::number(r.minY()) + "," +
           JsonObject::number(r.maxX()) + "," + JsonObject::number(r.maxY()) + "]";
}

std::string nodeJson(const eng::Node* node) {
    JsonObject o;
    o.add("id", node->debugId());
    // A parent of 0 marks a node that has none.
    o.add("parent", node->getParent() ? node->getParent()->debugId() : 0);
    o.add("type", node->typeName());
    const std::string picture = node->pictureName();
    const std::string text = node->text();
    if (!picture.empty()) o.add("picture", picture);
    if (!text.empty()) o.add("text", text);
    const eng::Vec2 at = worldAnchor(node);
    o.add("x", at.x).add("y", at.y);
    o.add("sx", node->getScaleX()).add("sy", node->getScaleY());
    o.add("opacity", int(node->getOpacity()));
    o.add("z", node->getLocalZOrder());
    o.add("visible", node->isVisible());
    o.addRaw("bbox", boxJson(NodeTree::worldBox(node)));
    return o.str();
}

}  // namespace

std::vector<eng::Node*> NodeTree::inDrawingOrder(eng::Node* root) {
    std::vector<eng::Node*> out;
    // A null root gives an empty list, so dumpJson writes [] and findPicture returns null.
    if (root) collect(root, out);
    return out;
}

std::string NodeTree::dumpJson(eng::Node* root) {
    std::string out = "[";
    for (const eng::Node* node : inDrawingOrder(root)) {
        if (out.size() > 1) out += ',';
        out += nodeJson(node);
    }
    return out + "]";
}

eng::Node* NodeTree::findPicture(eng::Node* root, const std::string& picture, size_t index) {
    for (eng::Node* node : inDrawingOrder(root)) {
        // Nodes skipped here do not use up the index: with one hidden match followed by two
        // visible ones, index 1 gives the second visible one.
        if (node->pictureName() != picture || !node->isVisibleInTree() || node->isCollapsed()) {
            continue;
        }
        if (index == 0) return node;
        --index;
    }
    return nullptr;
}

eng::Rect NodeTree::worldBox(const eng::Node* node) {
    if (node->isCollapsed()) return {};
    const eng::Size& size = node->getContentSize();
    return node->nodeToWorldTransform().applyToRect(eng::Rect(0, 0, size.width, size.height));
}
