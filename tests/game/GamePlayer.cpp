#include "GamePlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using Node = TraceView::DumpNode;
using Tree = std::vector<Node>;

// What each closing scene asks of the player, and which Arrest button is
// the right one (index 0 the left, 1 the right).
enum class Task { DragPieces, Watch, MoveShirts };
struct Closing {
    Task task;
    int rightButton;
};
constexpr Closing CLOSINGS[] = {
    {Task::DragPieces, 0}, {Task::Watch, 0},      {Task::DragPieces, 0},
    {Task::DragPieces, 1}, {Task::MoveShirts, 0}, {Task::DragPieces, 1},
};

const char* const ARREST_BUTTON = "level 01_suspect areest_Arrest.png";
const char* const INVENTORY_OK = "level1_invetory_ok.png";
const char* const HIDDEN_CLUE = "clue-3.png";
constexpr int OBJECT_MENU_Z = 500;
constexpr double STEP = 0.25;  // seconds between looks at the screen

const Node* byId(const Tree& tree, int id) {
    for (const Node& n : tree)
        if (n.id == id) return &n;
    return nullptr;
}

bool shown(const Node& n) {
    return n.visible && n.sx != 0 && n.sy != 0;
}

std::vector<Node> showing(const Tree& tree, const std::string& picture) {
    std::vector<Node> out;
    for (const Node& n : tree)
        if (n.picture == picture && shown(n)) out.push_back(n);
    return out;
}

// The hidden objects: the buttons of the menus at z 500, object 1 first.
std::vector<Node> hiddenObjects(const Tree& tree) {
    std::vector<Node> out;
    for (const Node& n : tree) {
        const Node* menu = n.type == "MenuItemImage" ? byId(tree, n.parent) : nullptr;
        if (menu && menu->z == OBJECT_MENU_Z) out.push_back(n);
    }
    return out;
}

// The clue: a shown button outside the object menus that is not a popup's.
const Node* clue(const Tree& tree) {
    for (const Node& n : tree) {
        if (n.type != "MenuItemImage" || !shown(n) || n.picture == INVENTORY_OK) continue;
        const Node* menu = byId(tree, n.parent);
        if (menu && menu->z != OBJECT_MENU_Z && shown(*menu)) return &n;
    }
    return nullptr;
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

std::string GamePlayer::screen() const {
    const auto& screens = run_.screens();
    return screens.empty() ? "" : screens.back();
}

std::string GamePlayer::view(double x, double y) const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f %.4f", x, run_.options().height - y);
    return buf;
}

void GamePlayer::tapNode(const std::string& picture, int index) {
    run_.play("tap-node " + quoted(picture) + " " + std::to_string(index) + "\n");
}

void GamePlayer::tapOnToNextScreen(const std::string& picture, int index, double atMostSeconds) {
    const size_t before = run_.screens().size();
    tapNode(picture, index);
    for (double waited = 0; waited < atMostSeconds; waited += STEP) {
        run_.play("wait 0.25\n");
        if (run_.screens().size() > before) {
            run_.play("wait 1.1\n");  // touches reach no screen during the fade
            return;
        }
    }
    ADD_FAILURE() << "no new screen after " << screen() << " in " << atMostSeconds << " s";
}

void GamePlayer::toLevelMap() {
    run_.play("wait 2.5\n");  // the play button slides in
    tapOnToNextScreen("play.png", 0, 2);
}

void GamePlayer::startLevel(int level) {
    tapOnToNextScreen("Level-" + std::to_string(level) + ".png", 0, 2);
    tapNode("bella_01.png");
    tapOnToNextScreen("ok.png", 0, 2);
}

void GamePlayer::playScene() {
    const std::vector<Node> objects = hiddenObjects(run_.tree());
    EXPECT_EQ(objects.size(), 10u) << screen();
    for (size_t i = 0; i < objects.size(); ++i) {
        if (i == 5) run_.play("wait 2.6\n");  // the next five come in
        tapNode(objects[i].picture);
    }
    finishSearch();
    run_.play("wait 1.0\n");
    tapOnToNextScreen("level_next.png", 0, 2);
}

// The clue when the scene shows one, the inventory's OK when it opens.
void GamePlayer::finishSearch() {
    for (double waited = 0; waited < 10; waited += STEP) {
        run_.play("wait 0.25\n");
        const Tree tree = run_.tree();
        if (!showing(tree, INVENTORY_OK).empty()) {
            tapNode(INVENTORY_OK);
            return;
        }
        if (const Node* c = clue(tree)) tapNode(c->picture);
    }
    ADD_FAILURE() << screen() << ": no inventory after the tenth find";
}

void GamePlayer::playClosing(int level, bool rightArrest) {
    const Closing& c = CLOSINGS[level - 1];
    if (c.task == Task::DragPieces) solveDragPuzzle();
    if (c.task == Task::MoveShirts) uncoverShirtClue();
    for (double waited = 0; waited < 15; waited += STEP) {
        if (showing(run_.tree(), ARREST_BUTTON).size() == 2) break;
        run_.play("wait 0.25\n");
    }
    ASSERT_EQ(showing(run_.tree(), ARREST_BUTTON).size(), 2u) << screen() << ": no arrest popup";
    tapOnToNextScreen(ARREST_BUTTON, rightArrest ? c.rightButton : 1 - c.rightButton, 10);
}

// The target dots are the dots at z 2; the pieces, in number order, follow
// the dot under the finger (z 0) in the drawing order.
void GamePlayer::solveDragPuzzle() {
    const Tree tree = run_.tree();
    std::vector<Node> targets;
    size_t firstPiece = tree.size();
    for (size_t i = 0; i < tree.size(); ++i) {
        if (tree[i].picture != "dot.png") continue;
        if (tree[i].z == 0) firstPiece = i + 1;
        if (tree[i].z == 2) targets.push_back(tree[i]);
    }
    ASSERT_FALSE(targets.empty()) << screen() << ": no puzzle";
    ASSERT_LE(firstPiece + targets.size(), tree.size());
    for (size_t i = 0; i < targets.size(); ++i) {
        const Node& piece = tree[firstPiece + i];
        run_.play("drag " + view(piece.x, piece.y) + " " + view(targets[i].x, targets[i].y) +
                  " 1\n");
    }
}

// Every shirt of the pile (z 1 up) off to a corner, then a tap on the clue.
void GamePlayer::uncoverShirtClue() {
    Tree tree = run_.tree();
    std::vector<Node> shirts;
    for (const Node& n : tree)
        if (n.type == "Sprite" && n.z >= 1 && n.z < 50) shirts.push_back(n);
    std::sort(shirts.begin(), shirts.end(), [](const Node& a, const Node& b) { return a.z < b.z; });
    ASSERT_FALSE(shirts.empty()) << screen() << ": no shirts";
    for (const Node& s : shirts) run_.play("drag " + view(s.x, s.y) + " 20 20 1\n");
    tapNode(HIDDEN_CLUE);
}

void GamePlayer::playLevel(int level) {
    startLevel(level);
    for (int scene = 0; scene < 4; ++scene) playScene();
    playClosing(level);
}

void GamePlayer::leaveClosingScreen() {
    for (double waited = 0; waited < 15; waited += STEP) {
        const auto home = showing(run_.tree(), "Home.png");
        if (!home.empty() && home[0].sx >= 1) break;
        run_.play("wait 0.25\n");
    }
    tapOnToNextScreen("Home.png", 0, 2);
}
