/*
 * Runs one hidden-object search, with pictures, places and delays taken from the scene's content
 * row. init builds a pannable picture holding ten tappable objects, and a fixed HUD with their
 * thumbnails. Taps go through Click_Object, which counts the finds of objects 1 to 5 and 6 to 10
 * separately; the first count opens the second row, the second leads to the clue or inventory and
 * then to the level-complete popup. Meanwhile a repeating clock can end the search with the
 * time-up popup. Most follow-ups are named timers, so the callees check the counts themselves
 * before acting.
 */
#include "scenes/HiddenObjectScene.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/PanZoomLayer.h"
#include "levels/Road.h"
#include "shell/Advert.h"
#include "shell/GameState.h"
#include "shell/HelloWorld.h"
#include "shell/LevelScene.h"

namespace {

// Window sizes (pixels) that the scenes were laid out for.
constexpr int WINDOW_SIZES[][2] = {
    {320, 240},   {400, 240},   {480, 320},   {800, 400},   {800, 480},   {854, 480},
    {960, 540},   {1024, 600},  {960, 640},   {1136, 640},  {1280, 720},  {1334, 750},
    {1024, 768},  {1280, 768},  {1366, 768},  {1280, 800},  {1800, 1080}, {1920, 1080},
    {1920, 1152}, {1920, 1200}, {2560, 1440}, {2048, 1535}, {2560, 1600},
};
static_assert(std::size(WINDOW_SIZES) == 23);

// The same distance below the edge as THUMB_SHOWN_Y is above it.
constexpr double THUMB_HIDDEN_Y = -48.47625;  // below the window's lower edge
constexpr double THUMB_SHOWN_Y = 48.47625;
constexpr uint8_t THUMB_FOUND_OPACITY = 80;
constexpr DesignPoint FAR_AWAY{1000000, 1000000};  // out of the picture: no longer tappable
constexpr eng::Color3 YELLOW{255, 255, 0};
constexpr eng::Color3 BLACK{0, 0, 0};
constexpr const char* FONT = "Arial";

// Ticks over clue slots 1 to 3; stars of the level-complete popup.
constexpr DesignPoint TICK_POSITIONS[3] = {
    {330.254578, 413.831543}, {512, 413.831543}, {692.772644, 413.831543}};
constexpr DesignPoint STAR_POSITIONS[3] = {
    {344.197601, 492.706787}, {515.891052, 491.734009}, {685.639038, 491.734009}};
constexpr float STAR_DELAYS[3] = {0.1f, 0.5f, 0.9f};

using Op = void (HiddenObjectScene::*)();
using Step = TimedStep<HiddenObjectScene>;
// The name is the timer's key: unschedule takes it to stop the clock.
constexpr Step CLOCK_TICK = {"Timer", 1.0f, &HiddenObjectScene::Timer};  // repeating
// Counted from the fifth find; until it fires, objects 6 to 10 ignore taps.
constexpr Step NEXT_FIVE = {"ShowNextFive", 2.5f, &HiddenObjectScene::ShowNextFive};
constexpr Step TIME_UP = {"GameOver", 1.0f, &HiddenObjectScene::GameOver};
constexpr Step CLUE = {"ClueFind", 0, &HiddenObjectScene::ClueFind};
constexpr NumberedStep<HiddenObjectScene> FIND_SHOWN = {"OpacityAnimation%d",
                                                        &HiddenObjectScene::OpacityAnimation};
constexpr NumberedStep<HiddenObjectScene> STAR = {"Star%dEffect", &HiddenObjectScene::StarEffect};

// The steps lie at 36 and 76: a score of 35 gives one star, 36 two and 76 three. A score of 0, or
// one above 100, gives none.
int StarsForScore(int score) {
    if (score >= 1 && score <= 35) return 1;
    if (score >= 36 && score <= 75) return 2;
    if (score >= 76 && score <= 100) return 3;
    return 0;
}

}  // namespace

// A window is listed only when both sides match an entry exactly; 1024x600 is, 1024x601 is not.
// Otherwise the window's own size is used, cut to whole pixels and never below 1, because
// inScenePicture divides by it.
WindowFit FitForWindow(eng::Size window) {
    for (const auto& e : WINDOW_SIZES) {
        if (float(e[1]) == window.height && float(e[0]) == window.width)
            return {1.0f, 1.0f, e[0], e[1], true};
    }
    const int w = window.width >= 1 ? int(window.width) : 1;
    const int h = window.height >= 1 ? int(window.height) : 1;
    return {1.0f, 1.0f, w, h, false};
}

// The factory identifies the scene: it finds the content row here, is started again by Restart and
// marks the place on the road for goNext.
HiddenObjectScene::HiddenObjectScene(const char* name, SceneFactory self)
    : ScreenLayer(name), content_(RowOfScene(self)), self_(self) {}

// ---------------------------------------------------------------- set-up

bool HiddenObjectScene::init() {
    // A scene that is not on the road has no row, and everything built below reads it.
    if (!content_) {
        eng::logError("%s is not a scene on the road", typeName().c_str());
        return false;
    }
    // Has to come before fitWindow, which reads winSize, and before anything placed through
    // design.
    if (!setUpScreen()) return false;
    HINTS = HINTS_PER_SCENE;
    fiveCount = nextFiveCount = clockSec = clockMin = score = 0;
    timeLeft = SCENE_TIME;
    // State, counters and clock are reset before the first object can be tapped.
    objectState.fill(OBJ_TO_FIND);
    fitWindow();

    // The order matters: SelectedObject hangs the objects on sceneBg, which buildScenePicture
    // creates, and the hint label set below is made by buildHud.
    buildScenePicture();
    buildHud();
    SelectedObject();
    buildThumbnails();
    hintLabel->setString(std::to_string(HINTS));
    repeatStep(CLOCK_TICK);
    return true;
}

void HiddenObjectScene::fitWindow() {
    const WindowFit fit = FitForWindow(winSize);
    if (!fit.listed) {
        eng::log("window %gx%g is not in the window-size table; the scene fills it as on %dx%d",
                 winSize.width, winSize.height, fit.width, fit.height);
    }
    fitScaleX = fit.scaleX;
    fitScaleY = fit.scaleY;
    fitWidth = fit.width;
    fitHeight = fit.height;
}

void HiddenObjectScene::buildScenePicture() {
    const float w = winSize.width, h = winSize.height;
    sceneBg = eng::Sprite::create(content_->scenePicture);
    // With a frame format the picture loops through five frames numbered from 1; without one it
    // stays still.
    if (content_->frameFormat) {
        std::vector<std::string> frames;
        for (int i = 1; i <= 5; ++i) frames.push_back(Numbered(content_->frameFormat, i));
        eng::Animation* animation = eng::Animation::create(std::move(frames), 0.3f, 2);
        sceneBg->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
    }
    sceneBg->setOpacity(255);
    sceneBg->setPosition(windowCentre());
    // Stretches the picture to the window, each axis by itself: at fit scale 1, a 2048 pixel wide
    // picture in a 1024 pixel wide window gets scale 0.5.
    const eng::Size picture = sceneBg->getContentSize();
    // A missing picture has no size: it stays unscaled rather than infinitely large.
    if (picture.width > 0 && picture.height > 0)
        sceneBg->setScale(w / picture.width * fitScaleY, h / picture.height * fitScaleY);

    // The picture goes into its own layer, so panning and zooming move it with the objects on it,
    // while the HUD is added to the scene and stays put.
    PanZoomLayer* panZoom = PanZoomLayer::create();
    addChild(panZoom, 0);
    panZoom->SetPanBoundsRect(
        eng::Rect(-w * fitScaleX, -h * fitScaleY, w * fitScaleX, h * fitScaleY));
    panZoom->setScale(0.5f);
    panZoom->addChild(sceneBg, -1);
}

void HiddenObjectScene::buildHud() {
    panel = addPicture("pannel.png", design(512, 94.439522), 1);
    homeBtn = addPicture("Home.png", design(44.747307, 35.506016), 1);
    pauseBtn = addPicture("Pause.png", design(44.747307, 88.440788), 1);
    soundBtn = addPicture("Sound_on.png", design(44.747307, 141.375549), 1);
    // The hint button shows the partner of the chosen officer: the female picture for Bella, the
    // male one for Max. For another value no button is made.
    if (Officer == OFFICER_BELLA || Officer == OFFICER_MAX) {
        const char* partner = Officer == OFFICER_BELLA ? "female-hint.png" : "male-hint.png";
        hintBtn = addPicture(partner, design(960.283752, 99.384422), 3);
    }
    // The text is provisional; init writes the real count once the HUD is built.
    hintLabel = addHudLabel("3", 40, {964.336914, 20.509184}, 3);
    timeLabel = addHudLabel("00:00", 20, {873.545288, 75.470551}, 3);
    scoreLabel = addHudLabel("0", 25, {870.464844, 36.559849}, 3);
}

// Yellow, skewed by the design factors in degrees and not scaled, so the
// text keeps its font size on every window.
eng::Label* HiddenObjectScene::addHudLabel(const char* text, float size, DesignPoint p, int z) {
    eng::Label* label = eng::Label::create(text, FONT, size);
    label->setPosition(design(p));
    label->setSkewX(ratioX);
    label->setSkewY(ratioY);
    label->setColor(YELLOW);
    addChild(label, z);
    return label;
}

// Maps a row's position to the picture's coordinates. For a listed window both factors are 1. A
// 1000.5 pixel wide window is fitted as 1000, so the factor is 1.0005 and x 500 becomes 500.25.
eng::Vec2 HiddenObjectScene::inScenePicture(DesignPoint p) const {
    const float kx = winSize.width / float(fitWidth);
    const float ky = winSize.height / float(fitHeight);
    return {float(double(kx) * p.x), float(double(ky) * p.y)};
}

// Makes each object a menu item on the scene picture. Its callback carries the number from 1 to
// 10, while the arrays are indexed from 0.
void HiddenObjectScene::SelectedObject() {
    for (int i = 0; i < OBJECT_COUNT; ++i) {
        const int n = i + 1;
        // n is captured by value, so each callback keeps its own object's number after the loop
        // has moved on.
        eng::MenuItemImage* item = eng::MenuItemImage::create(
            content_->objectPictures[i], "", [this, n](eng::MenuItemImage*) { Click_Object(n); });
        item->setPosition(inScenePicture(content_->objectPositions[i]));
        item->setScale(ratioX, ratioY);
        eng::Menu* menu = eng::Menu::create({item});
        menu->setPosition(0, 0);
        // As children of the picture the objects follow its scale and position, so their places
        // need no update when the player pans.
        sceneBg->addChild(menu, 500);
        objectItems[i] = item;
        objectMenus[i] = menu;
    }
}

// The first five bounce in at once. The other five wait below the window with opacity 0 until
// ShowNextFive brings them up.
void HiddenObjectScene::buildThumbnails() {
    for (int i = 0; i < ROW_SIZE; ++i) {
        const double x = content_->thumbRow1X[i];
        thumbs[i] = addPicture(content_->thumbPictures[i], design(x, THUMB_HIDDEN_Y), 3);
        thumbs[i]->runAction(
            eng::EaseBounceOut::create(eng::MoveTo::create(1.0f, design(x, THUMB_SHOWN_Y))));
    }
    for (int i = ROW_SIZE; i < OBJECT_COUNT; ++i) {
        const double x = content_->thumbRow2X[i - ROW_SIZE];
        thumbs[i] = addPicture(content_->thumbPictures[i], design(x, THUMB_HIDDEN_Y), 3);
    }
    for (int i = ROW_SIZE; i < OBJECT_COUNT; ++i) thumbs[i]->setOpacity(0);
}

// ---------------------------------------------------------------- the search

void HiddenObjectScene::onTouchesBegan(const eng::TouchSet& touches) {
    // Only the HUD is served here. Objects and popup buttons are menu items with callbacks of
    // their own, which is why Click_Object asks isSearchOpen itself.
    readTouch(touches);
    handleHudTouch();
}

// The first HUD button under the touch is handled, the rest not tested.
void HiddenObjectScene::handleHudTouch() {
    if (touched(homeBtn)) {
        clickedSound();
        TapPulse(homeBtn, fitScaleX, fitScaleY);
        HomePopup();
    } else if (touched(pauseBtn)) {
        clickedSound();
        TapPulse(pauseBtn, fitScaleX, fitScaleY);
        eng::Director::instance().pause();
        PausePopup();
    } else if (touched(soundBtn)) {
        clickedSound();
        TapPulse(soundBtn, fitScaleX, fitScaleY);
        SoundBtnClicked();
    } else if (touched(hintBtn)) {
        if (content_->hintTapClick) clickedSound();
        spendHint();
    }
}

void HiddenObjectScene::spendHint() {
    // With none left the tap changes nothing: no count, no store and no sparkle.
    if (HINTS < 1) return;
    HINTS -= 1;
    eng::Settings& store = eng::Settings::instance();
    store.setInteger(HINTS_KEY, HINTS);
    // Flushed at once, so a spent hint is saved before the scene goes on.
    store.flush();
    hintLabel->setString(std::to_string(HINTS));
    ShowHints();
}

// Objects are found only while the search is open: no popup (every popup
// turns the layer's touches off) and time left on the clock.
bool HiddenObjectScene::isSearchOpen() const {
    // Turning the layer's touches off doubles as the sign that a popup is open, so a popup that
    // leaves them on would let objects be found behind it.
    return isTouchEnabled() && timeLeft > 0;
}

// Order of a find: count it, hide the object, ask for the follow-up, score it, then mark it found.
// A number outside 1 to 10 is ignored.
void HiddenObjectScene::Click_Object(int n) {
    if (n < 1 || n > OBJECT_COUNT) return;
    const int i = n - 1;
    const bool firstFive = n <= ROW_SIZE;
    // fiveCount reaches this value only in ShowNextFive, so a tap on object 7 does nothing while
    // its thumbnail is still hidden.
    if (!firstFive && fiveCount != NEXT_FIVE_SHOWN) return;
    // A found object waits invisible for its OpacityAnimation; it never counts twice.
    if (objectState[i] == OBJ_FOUND || !isSearchOpen()) return;

    if (firstFive) {
        fiveCount += 1;
        FiveCompleted();
    } else {
        // Counted before scheduleAfterLastFind, so that the step it starts sees five once the last
        // object is found.
        nextFiveCount += 1;
    }
    clickedSound();
    hideFoundObject(n);
    if (!firstFive) scheduleAfterLastFind();
    isScore();
    objectState[i] = OBJ_FOUND;
}

// Makes the object invisible at once but leaves it in place; OpacityAnimation moves it away after
// the row's findDelay.
void HiddenObjectScene::hideFoundObject(int n) {
    eng::MenuItemImage* item = objectItems[n - 1];
    TapPulse(item, fitScaleX, fitScaleY);
    item->runAction(eng::FadeOut::create(0));
    // The number goes into the timer's name, such as "OpacityAnimation7", so two quick finds each
    // keep their own timer.
    playNumberedStep(FIND_SHOWN, n, content_->findDelay);
}

// Each find among 6 to 10 asks again; the pending one-shot keeps its first
// delay, and the callee acts only once all five are found.
void HiddenObjectScene::scheduleAfterLastFind() {
    // With a clue in the scene, the inventory waits for the player to tap it; without one it opens
    // by itself after the row's delay.
    if (content_->hasClue) {
        playStep(CLUE);
    } else {
        // Built here and not as a constant because the delay comes from the content row.
        playStep(Step{"Inventory", content_->inventoryDelay, &HiddenObjectScene::Inventory});
    }
}

void HiddenObjectScene::OpacityAnimation(int n) {
    if (n < 1 || n > OBJECT_COUNT) return;
    eng::Sprite* thumb = thumbs[n - 1];
    // Dims the thumbnail to 80 of 255. For objects 1 to 5 this has to run before ShowNextFive, 2.5
    // s after the fifth find; a longer findDelay would make a thumbnail of the hidden row visible
    // again.
    thumb->setOpacity(THUMB_FOUND_OPACITY);
    objectItems[n - 1]->setPosition(design(FAR_AWAY));
    eng::ParticleSystem* sparkle = eng::ParticleSystem::create("right.plist");
    addChild(sparkle, content_->findSparkleZ);
    sparkle->setPosition(thumb->getPosition());
}

void HiddenObjectScene::FiveCompleted() {
    // Equality holds only on the fifth find of the first row, so the switch to the second row is
    // asked for once.
    if (fiveCount == ROW_SIZE) playStep(NEXT_FIVE);
}

void HiddenObjectScene::ShowNextFive() {
    for (int i = 0; i < ROW_SIZE; ++i) thumbs[i]->setOpacity(0);
    for (int i = ROW_SIZE; i < OBJECT_COUNT; ++i) thumbs[i]->setOpacity(255);
    for (int i = ROW_SIZE; i < OBJECT_COUNT; ++i) {
        const eng::Vec2 to = design(content_->thumbRow2X[i - ROW_SIZE], THUMB_SHOWN_Y);
        thumbs[i]->runAction(eng::EaseBounceOut::create(eng::MoveTo::create(1.0f, to)));
    }
    // Doubles as the switch that makes objects 6 to 10 tappable. It has to differ from the counts
    // 0 to ROW_SIZE, or they would open too early.
    fiveCount = NEXT_FIVE_SHOWN;
    playEffect("fire.mp3");
}

// Not a test but the scoring of a find: it adds the points, plays the sound and floats a "+10"
// towards the score before it vanishes. Each find makes a new label, and plusTenLabel points to
// the latest.
void HiddenObjectScene::isScore() {
    score += POINTS_PER_FIND;
    playEffect("Correct_tap.wav");
    plusTenLabel = addHudLabel("+10", 30, {869, 188}, 2);
    plusTenLabel->runAction(eng::Sequence::create(
        {eng::MoveTo::create(0.6f, design(870, 35)), eng::FadeOut::create(0)}));
    scoreLabel->setString(std::to_string(score));
}

// Marks the lowest-numbered object not yet found and stops there; when all are found only the
// sound plays.
void HiddenObjectScene::ShowHints() {
    playEffect("magical_stars.mp3");
    for (int i = 0; i < OBJECT_COUNT; ++i) {
        if (objectState[i] != OBJ_TO_FIND) continue;
        eng::ParticleSystem* sparkle =
            eng::ParticleSystem::create("hideen_obj_hint_partical.plist");
        // Sparkle and item share the picture's coordinates, because the objects' menus sit at its
        // origin, so the position is used unchanged.
        sparkle->setPosition(objectItems[i]->getPosition());
        sparkle->setScale(ratioX, ratioY);
        sparkle->setDuration(1.0f);
        sceneBg->addChild(sparkle, 30);
        return;
    }
}

// The clock stands at 00:00 once it gets there; the time-up popup follows
// 1.0 s later.
void HiddenObjectScene::Timer() {
    // With 125 seconds left, 125 % 60 gives 5 and 125 / 60 gives 2, shown as 02:05.
    timeLeft -= 1;
    clockSec = timeLeft % 60;
    clockMin = timeLeft / 60 % 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", clockMin, clockSec);
    timeLabel->setString(text);
    // Stopping the clock here keeps it from going below zero. isSearchOpen is already false, so no
    // find slips in during the second before the time-up popup.
    if (timeLeft < 1) {
        unschedule(CLOCK_TICK.name);
        playStep(TIME_UP);
    }
}

// ---------------------------------------------------------------- popups

void HiddenObjectScene::PopUpSound() {
    playEffect("PopUp.mp3");
}

// Replaces the popup pointers with new pictures. closePopup hides what they point to at that
// moment, so one popup has to be closed before the next is opened over it.
void HiddenObjectScene::openPopupBackdrop(const char* title, eng::Vec2 titleAt, int titleZ,
                                          const char* frame, eng::Vec2 frameAt, int frameZ) {
    popupBg = addPicture("popup_bg.png", windowCentre(), 50);
    popupTitle = addPicture(title, titleAt, titleZ);
    popupFrame = addPicture(frame, frameAt, frameZ);
}

// Popup buttons: one picture for both states, not scaled.
eng::MenuItemImage* HiddenObjectScene::addPopupButton(const char* file, DesignPoint p, Op op) {
    // op is captured by value and called on this scene, so one helper serves all the popups'
    // handlers.
    eng::MenuItemImage* item =
        eng::MenuItemImage::create(file, file, [this, op](eng::MenuItemImage*) { (this->*op)(); });
    item->setPosition(design(p));
    return item;
}

void HiddenObjectScene::addPopupMenu(std::initializer_list<eng::MenuItemImage*> items, int z) {
    // The clue's menu is made here as well. A popup opened later takes over the pointer, and
    // closing that popup leaves the clue in place.
    popupMenu = eng::Menu::create(items);
    popupMenu->setPosition(0, 0);
    addChild(popupMenu, z);
}

eng::Label* HiddenObjectScene::addResultScore(DesignPoint p) {
    resultScoreLabel = eng::Label::create(std::to_string(score), FONT, 60);
    resultScoreLabel->setPosition(design(p));
    resultScoreLabel->setScale(ratioX, ratioY);
    resultScoreLabel->setColor(BLACK);
    addChild(resultScoreLabel, 51);
    return resultScoreLabel;
}

void HiddenObjectScene::closePopup() {
    // The casts give the list one element type, without which the loop would not compile.
    for (eng::Node* n : {static_cast<eng::Node*>(popupBg), static_cast<eng::Node*>(popupTitle),
                         static_cast<eng::Node*>(popupFrame), static_cast<eng::Node*>(popupMenu)}) {
        // Hidden with scale 0 and not removed; the next popup creates its own nodes.
        if (n) n->setScale(0);
    }
    // Also reopens the search, since isSearchOpen looks at this setting.
    setTouchEnabled(true);
}

// The same picture serves as title and frame, both centred, with the title copy one z higher.
void HiddenObjectScene::HomePopup() {
    PopUpSound();
    openPopupBackdrop("are u sure_frame.png", windowCentre(), 51, "are u sure_frame.png",
                      windowCentre(), 50);
    popupItem1 =
        addPopupButton("yes.png", {273.347687, 145.347687}, &HiddenObjectScene::clicked_Yes);
    popupItem2 = addPopupButton("no.png", {746.76123, 145.347687}, &HiddenObjectScene::clicked_No);
    addPopupMenu({popupItem1, popupItem2}, 51);
    // Holds the clock while the question is open. Both answers resume the director, and so must a
    // button added later.
    eng::Director::instance().pause();
    setTouchEnabled(false);
}

void HiddenObjectScene::PausePopup() {
    if (content_->pauseOpenSound) PopUpSound();
    openPopupBackdrop("pause_pop.png", design(521.889832, 465.793549), 51, "pause frame.png",
                      windowCentre(), 50);
    popupItem1 = addPopupButton("pause_Continue.png", {515.080444, 145.347687},
                                &HiddenObjectScene::ResumeBtnClicked);
    addPopupMenu({popupItem1}, 50);
    eng::Director::instance().pause();
    setTouchEnabled(false);
}

// Time-up. A player who has found all ten objects is not sent here.
void HiddenObjectScene::GameOver() {
    // Time can run out while the last find still waits for its clue or inventory; that player goes
    // on to the level-complete popup instead.
    if (nextFiveCount == ROW_SIZE) return;
    PopUpSound();
    openPopupBackdrop("gameover.png", design(528.861328, 592.577576), 51, "score_frame.png",
                      design(512.972778, 323.039886), 50);
    addResultScore({557.882202, 320.040527});
    popupItem1 =
        addPopupButton("gameover_home.png", {344.359711, 173.314758}, &HiddenObjectScene::goHome);
    popupItem2 =
        addPopupButton("restart.png", {687.746704, 173.314758}, &HiddenObjectScene::Restart);
    addPopupMenu({popupItem1, popupItem2}, 50);
    unschedule(CLOCK_TICK.name);
    // The director is not paused here, only the touches are off, so Restart and goHome can leave
    // without a resume.
    setTouchEnabled(false);
}

void HiddenObjectScene::SoundBtnClicked() {
    // A value other than 1 counts as off and turns to 1.
    MUSIC = MUSIC == 1 ? 0 : 1;
    soundBtn->setTexture(MUSIC == 1 ? "Sound_on.png" : "Sound_off.png");
    applySoundSetting();
}

void HiddenObjectScene::clicked_Yes() {
    clickedSound();
    // Resumed before the switch, since HomePopup paused the director and the title screen has to
    // run.
    eng::Director::instance().resume();
    switchWithFade(&HelloWorld::scene);
}

void HiddenObjectScene::clicked_No() {
    clickedSound();
    eng::Director::instance().resume();
    closePopup();
}

// Undoes both halves of PausePopup: the paused director and the disabled touches.
void HiddenObjectScene::ResumeBtnClicked() {
    if (content_->navClick) clickedSound();
    eng::Director::instance().resume();
    closePopup();
}

void HiddenObjectScene::Restart() {
    if (content_->navClick) clickedSound();
    setTouchEnabled(true);
    // Its own factory builds a new scene, so clock, score and finds start over in init.
    switchWithFade(self_);
}

void HiddenObjectScene::goHome() {
    clickedSound();
    setTouchEnabled(true);
    switchWithFade(&HelloWorld::scene);
}

// A popup may have paused the director; the level map must run.
void HiddenObjectScene::onBackKey() {
    eng::Director::instance().resume();
    switchNow(&LevelScene::scene);
}

// ---------------------------------------------------------------- end of the search

void HiddenObjectScene::ClueFind() {
    // Asked for after each find among objects 6 to 10; the first four calls end here.
    if (nextFiveCount != ROW_SIZE) return;
    PopUpSound();
    const eng::Vec2 where = design(content_->cluePosition);
    clueItem = eng::MenuItemImage::create(content_->cluePicture, content_->cluePicture,
                                          [this](eng::MenuItemImage*) { ClueTapped(); });
    clueItem->setPosition(where);
    // One pulse takes 2.2 s: up to 1.5 times the size in 1.1 s, then back to 1.
    clueItem->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(1.1f, 1.5f), eng::ScaleTo::create(1.1f, 1.0f)})));
    // Touches stay on and the director keeps running, so the home and pause buttons still work
    // while the clue waits.
    addPopupMenu({clueItem}, content_->clueZ);
    eng::ParticleSystem* sparkle = eng::ParticleSystem::create("ClueFind.plist");
    addChild(sparkle, 10);
    sparkle->setPosition(where);
}

// The clue takes one tap, and none while a popup is open.
void HiddenObjectScene::ClueTapped() {
    if (!isTouchEnabled() || !clueItem->isEnabled()) return;
    // Disabled before the inventory opens, so a second tap can't build a second set of pictures.
    clueItem->setEnabled(false);
    Inventory();
}

// Also the clue's tap; the timer of an earlier find waits for the fifth.
void HiddenObjectScene::Inventory() {
    if (nextFiveCount != ROW_SIZE) return;
    PopUpSound();
    // Pointers to the members let the loop fill them in the row's order, while LevelCompleted can
    // still hide them by name.
    eng::Sprite** slots[INVENTORY_SLOTS] = {&inventoryLabel, &inventoryClue1, &inventoryClue2,
                                            &inventoryClue3};
    for (int i = 0; i < INVENTORY_SLOTS; ++i)
        *slots[i] =
            addPicture(content_->inventoryPictures[i], design(content_->inventoryPositions[i]), 51);
    eng::Sprite** ticks[3] = {&rightSign1, &rightSign2, &rightSign3};
    // At most three ticks, whatever the row says. Those not made stay null, and LevelCompleted
    // skips them.
    for (int k = 0; k < content_->tickCount && k < 3; ++k)
        *ticks[k] = addPicture("RightSign.png", design(TICK_POSITIONS[k]), 51);
    inventoryOk = addPopupButton("level1_invetory_ok.png", {510.054474, 227.22229},
                                 &HiddenObjectScene::LevelCompleted);
    addPopupMenu({inventoryOk}, 51);
    // LevelCompleted, reached through the OK button, resumes the director.
    eng::Director::instance().pause();
    setTouchEnabled(false);
}

void HiddenObjectScene::LevelCompleted() {
    RequestAdvert();
    // Needed before the stars are scheduled: their timers and scale actions would stand still
    // under the inventory's pause.
    eng::Director::instance().resume();
    PopUpSound();
    for (eng::Node* n : std::initializer_list<eng::Node*>{
             inventoryLabel, inventoryClue1, inventoryClue2, inventoryClue3, rightSign1, rightSign2,
             rightSign3, inventoryOk}) {
        if (n) n->setScale(0);
    }
    if (content_->finishSoundOnComplete) playEffect("Level_Finish.mp3");

    openPopupBackdrop("level_label.png", design(528.861328, 602.548462), 51,
                      "levelcomplete_score_frame.png", design(512.972778, 380.919556), 51);
    addResultScore({545.884766, 343.954407});
    scheduleStars();

    popupItem1 =
        addPopupButton("level_home.png", {303.34137, 217.170364}, &HiddenObjectScene::goHome);
    popupItem3 = addPopupButton("level_next.png", {512, 217.170364}, &HiddenObjectScene::goNext);
    popupItem2 =
        addPopupButton("level_Restart.png", {721.631409, 217.170364}, &HiddenObjectScene::Restart);
    addPopupMenu({popupItem1, popupItem2, popupItem3}, 51);
    // The clock has been allowed to run until now; stopped here, it can no longer reach zero
    // behind this popup.
    unschedule(CLOCK_TICK.name);
    setTouchEnabled(false);
}

// All stars are made, placed and hidden before any of their timers is set.
void HiddenObjectScene::scheduleStars() {
    const int count = StarsForScore(score);
    eng::Sprite** stars[3] = {&star1, &star2, &star3};
    for (int i = 0; i < count; ++i) {
        *stars[i] = addPicture("star.png", design(STAR_POSITIONS[i]), 51);
        (*stars[i])->setScale(0);
    }
    // The numbers give separate timer names: "Star1Effect" fires at 0.1 s, "Star2Effect" at 0.5 s
    // and "Star3Effect" at 0.9 s.
    for (int i = 0; i < count; ++i) playNumberedStep(STAR, i + 1, STAR_DELAYS[i]);
}

void HiddenObjectScene::StarEffect(int n) {
    eng::Sprite* const stars[3] = {star1, star2, star3};
    // Null for a number outside 1 to 3 and for a star the score didn't earn.
    eng::Sprite* star = n >= 1 && n <= 3 ? stars[n - 1] : nullptr;
    if (!star) return;
    // With a count of 2 the sound is started here and again below; with another value it plays
    // once.
    if (content_->starSoundCount == 2) StarSound();
    // Grows to twice its size in 0.2 s and settles at 1 in 0.4 s, with the bounce easing laid over
    // the whole 0.6 s.
    star->runAction(eng::EaseBounceInOut::create(eng::Sequence::create(
        {eng::ScaleTo::create(0.2f, 2.0f), eng::ScaleTo::create(0.4f, 1.0f)})));
    StarSound();
}

void HiddenObjectScene::StarSound() {
    playEffect("Level_Finish.mp3");
}

void HiddenObjectScene::goNext() {
    if (content_->navClick) clickedSound();
    const SceneFactory next = NextOnRoad(self_);
    // Without a next scene the popup simply stays open, and its home and restart buttons still
    // lead out.
    if (!next) {
        eng::logError("%s: no next scene on the road", typeName().c_str());
        return;
    }
    switchWithFade(next);
}
