#include "shell/SelectOfficer.h"

#include <iterator>

#include "levels/level1/LevelScene1.h"
#include "shell/GameState.h"
#include "shell/LevelScene.h"

namespace {

constexpr uint8_t kOkDimmed = 100;
constexpr uint8_t kOkReady = 255;

// The first scene of each level. Levels without their scenes yet have no
// factory: the ok button then writes one log line and stays here.
struct FirstSceneRow {
    int level;
    SceneFactory scene;
    const char* name;
};
constexpr FirstSceneRow kFirstScenes[] = {
    {1, &LevelScene1::scene, "LevelScene1"},
    {2, nullptr, "LevelScene2"},
    {3, nullptr, "LevelScene3"},
    {4, nullptr, "LevelScene4"},
    {5, nullptr, "LevelScene5"},
    {6, nullptr, "LevelScene6"},
};
static_assert(std::size(kFirstScenes) == 6);

const FirstSceneRow* firstSceneOf(int level) {
    for (const FirstSceneRow& row : kFirstScenes) {
        if (row.level == level) return &row;
    }
    return nullptr;
}

}  // namespace

SelectOfficer* SelectOfficer::create() {
    return eng::createAndInit<SelectOfficer>();
}

eng::Scene* SelectOfficer::scene() {
    return makeScene<SelectOfficer>("SelectOfficer");
}

bool SelectOfficer::init() {
    if (!eng::Layer::init()) return false;
    setBackKeyEnabled(true);
    setTouchEnabled(true);
    readWindow();
    blurBg = addPicture("BlureBg.png", windowCentre());
    choiceFrame = addPicture("choose your partner_frame.png", windowCentre());
    maxPortrait = addPicture("max_01.png", design(814.530701, 519.70105));
    bellaPortrait = addPicture("bella_01.png", design(202.497787, 519.70105));
    okBtn = addPicture("ok.png", design(517.02594, 145.347687));
    okBtn->setOpacity(kOkDimmed);
    return true;
}

void SelectOfficer::Select_Bella() {
    bellaPortrait->setTexture("bella_02.png");
    maxPortrait->setTexture("max_01.png");
}

void SelectOfficer::Select_Max() {
    maxPortrait->setTexture("max_02.png");
    bellaPortrait->setTexture("bella_01.png");
}

void SelectOfficer::onTouchesBegan(const eng::TouchSet& touches) {
    readTouch(touches);
    // Every target under the touch fires, in this order.
    if (touched(bellaPortrait)) choose(OFFICER_BELLA);
    if (touched(maxPortrait)) choose(OFFICER_MAX);
    if (touched(okBtn)) tapOk();
}

void SelectOfficer::choose(int officer) {
    clickedSound();
    if (officer == OFFICER_BELLA) {
        Select_Bella();
    } else {
        Select_Max();
    }
    Officer = officer;
    okBtn->setOpacity(kOkReady);
}

void SelectOfficer::tapOk() {
    clickedSound();
    if (Officer == OFFICER_NONE) return;
    TapPulse(okBtn, ratioX, ratioY);
    const FirstSceneRow* row = firstSceneOf(Level);
    if (!row) return;
    if (!row->scene) {
        eng::log("%s is not in this build yet", row->name);
        return;
    }
    switchWithFade(row->scene);
}

void SelectOfficer::onBackKey() {
    switchNow(&LevelScene::scene);
}
