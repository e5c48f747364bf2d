#pragma once
// The hidden-object scene: search a scene picture for ten objects against a
// two-minute clock, with hints, a clue, the inventory and the level-complete
// popup. All twenty-four scene classes are this one behaviour; each derives
// from it, and the road gives it its SceneContent row.
#include <array>

#include "scenes/SceneContent.h"
#include "shell/ScreenLayer.h"

constexpr int SCENE_TIME = 120;  // seconds on the clock at set-up
constexpr int HINTS_PER_SCENE = 3;
constexpr int POINTS_PER_FIND = 10;
constexpr int OBJ_TO_FIND = 100;
constexpr int OBJ_FOUND = 101;
constexpr int NEXT_FIVE_SHOWN = 1000;  // fiveCount once objects 6 to 10 are on show

// The fit of a window: factors and fit size from the window-size table.
struct WindowFit {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int width = 0;
    int height = 0;
    bool listed = false;
};
// A listed window gets factors 1.0 and itself as fit size; any other plays
// the same way (the fit size is the window size, at least one pixel).
WindowFit FitForWindow(eng::Size window);

class HiddenObjectScene : public ScreenLayer {
public:
    bool init() override;
    void onTouchesBegan(const eng::TouchSet& touches) override;
    void onBackKey() override;

    // Set-up.
    void SelectedObject();

    // The search. n is the object number, 1 to 10; the find of object n is
    // its button's Click_Object_n, and its timer key "OpacityAnimation<n>".
    void Click_Object(int n);
    void OpacityAnimation(int n);
    void FiveCompleted();
    void ShowNextFive();
    void isScore();
    void ShowHints();
    void Timer();

    // Buttons and popups.
    void HomePopup();
    void PausePopup();
    void GameOver();
    void SoundBtnClicked();
    void PopUpSound();
    void clicked_Yes();
    void clicked_No();
    void ResumeBtnClicked();
    void Restart();
    void goHome();

    // End of the search.
    void ClueFind();
    void Inventory();
    void LevelCompleted();
    void goNext();
    // Star n, 1 to 3, under the timer key "Star<n>Effect".
    void StarEffect(int n);
    void StarSound();

    // Read by tests.
    bool isSearchOpen() const;

    // Fields, in the order of the scene's data model; touchPoint, winSize,
    // ratioX and ratioY come from ScreenLayer. Nodes are owned by the engine.
    float fitScaleX = 1.0f;
    float fitScaleY = 1.0f;
    int fitHeight = 0;
    int fitWidth = 0;
    std::array<eng::MenuItemImage*, OBJECT_COUNT> objectItems{};
    std::array<eng::Menu*, OBJECT_COUNT> objectMenus{};
    int fiveCount = 0;
    int nextFiveCount = 0;
    int timeLeft = 0;
    int clockSec = 0;
    int clockMin = 0;
    int score = 0;
    std::array<int, OBJECT_COUNT> objectState{};
    eng::Label* timeLabel = nullptr;
    eng::Label* scoreLabel = nullptr;
    eng::Label* plusTenLabel = nullptr;
    eng::Label* resultScoreLabel = nullptr;
    eng::Label* hintLabel = nullptr;
    eng::Sprite* popupTitle = nullptr;
    eng::Sprite* inventoryLabel = nullptr;
    eng::Sprite* inventoryClue1 = nullptr;
    eng::Sprite* inventoryClue2 = nullptr;
    eng::Sprite* inventoryClue3 = nullptr;
    eng::MenuItemImage* inventoryOk = nullptr;
    eng::Sprite* panel = nullptr;
    eng::Sprite* sceneBg = nullptr;
    eng::Sprite* homeBtn = nullptr;
    eng::Sprite* pauseBtn = nullptr;
    eng::Sprite* soundBtn = nullptr;
    eng::Sprite* hintBtn = nullptr;  // none without a chosen partner
    eng::Sprite* star1 = nullptr;
    eng::Sprite* star2 = nullptr;
    eng::Sprite* star3 = nullptr;
    std::array<eng::Sprite*, OBJECT_COUNT> thumbs{};
    eng::MenuItemImage* clueItem = nullptr;
    eng::Sprite* rightSign1 = nullptr;
    eng::Sprite* rightSign2 = nullptr;
    eng::Sprite* rightSign3 = nullptr;
    eng::Sprite* popupBg = nullptr;
    eng::Sprite* popupFrame = nullptr;
    eng::MenuItemImage* popupItem1 = nullptr;
    eng::MenuItemImage* popupItem2 = nullptr;
    eng::MenuItemImage* popupItem3 = nullptr;
    eng::Menu* popupMenu = nullptr;

protected:
    // name: the scene class (the screen's name); self: its scene factory, by
    // which the road gives the scene its row and its next scene, and Restart
    // builds it anew.
    HiddenObjectScene(const char* name, SceneFactory self);

private:
    void fitWindow();
    void buildScenePicture();
    void buildHud();
    void buildThumbnails();
    void handleHudTouch();
    void spendHint();
    void hideFoundObject(int n);
    void scheduleAfterLastFind();
    void ClueTapped();
    void scheduleStars();
    eng::Label* addHudLabel(const char* text, float size, DesignPoint at, int z);
    eng::Label* addResultScore(DesignPoint at);
    eng::MenuItemImage* addPopupButton(const char* file, DesignPoint at,
                                       void (HiddenObjectScene::*op)());
    void openPopupBackdrop(const char* title, eng::Vec2 titleAt, int titleZ, const char* frame,
                           eng::Vec2 frameAt, int frameZ);
    void addPopupMenu(std::initializer_list<eng::MenuItemImage*> items, int z);
    void closePopup();
    eng::Vec2 inScenePicture(DesignPoint p) const;

    const SceneContent* content_;  // the road's row; set-up fails without one
    SceneFactory self_;
};

// A hidden-object scene class by its name; its row is the road's.
#define HIDDEN_OBJECT_SCENE(Name)                          \
    class Name : public HiddenObjectScene {                \
    public:                                                \
        Name() : HiddenObjectScene(#Name, &Name::scene) {} \
        SCREEN_FACTORIES(Name)                             \
    }
