#pragma once
// What every screen layer shares: the design space (1024 x 768, origin at the
// bottom left), the last touch, the window size and the two design factors,
// the press feedback, the click and the screen switch.
#include <engine/Engine.h>

#include <cstddef>
#include <string>

#include "shell/RowTypes.h"

// A screen class's static create and scene; the class name is the screen's.
#define SCREEN_FACTORIES(Name)             \
    static Name* create() {                \
        return eng::createAndInit<Name>(); \
    }                                      \
    static eng::Scene* scene() {           \
        return makeScene<Name>(#Name);     \
    }

class ScreenLayer : public eng::Layer {
public:
    eng::Vec2 touchPoint;  // last touch, drawing coordinates
    eng::Size winSize;     // read from the director at set-up
    float ratioX = 0;      // window width x 1/1024
    float ratioY = 0;      // window height / 768

    // Builds a scene holding one new layer of T, named as the screen.
    template <class T>
    static eng::Scene* makeScene(const char* name) {
        eng::Scene* scene = eng::Scene::create(name);
        if (T* layer = eng::createAndInit<T>()) scene->addChild(layer, 0);
        return scene;
    }

    std::string typeName() const override { return screenName_; }

    // Every screen reads a moved touch into touchPoint, and an ended one too,
    // writing its position to the log; the dragging screens add to these.
    void onTouchesMoved(const eng::TouchSet& touches) override;
    void onTouchesEnded(const eng::TouchSet& touches) override;

protected:
    explicit ScreenLayer(const char* screenName) : screenName_(screenName) {}

    // The set-up every screen starts with: the engine layer, the back key,
    // touches and the window read. False when the engine layer fails.
    bool setUpScreen();
    // winSize, ratioX, ratioY from the director.
    void readWindow();

    // Timers named for their step: a one-shot step, every step of a chain
    // (each at its own delay), a repeating step (every delay seconds) and step
    // n of a numbered family.
    template <class L>
    void playStep(const TimedStep<L>& s) {
        L* self = static_cast<L*>(this);
        scheduleOnce(s.name, s.delay, [self, step = s.step](float) { (self->*step)(); });
    }
    template <class L, std::size_t N>
    void playSteps(const TimedStep<L> (&steps)[N]) {
        for (const TimedStep<L>& s : steps) playStep(s);
    }
    template <class L>
    void repeatStep(const TimedStep<L>& s) {
        L* self = static_cast<L*>(this);
        schedule(s.name, s.delay, [self, step = s.step](float) { (self->*step)(); });
    }
    template <class L>
    void playNumberedStep(const NumberedStep<L>& s, int n, float delay) {
        L* self = static_cast<L*>(this);
        scheduleOnce(Numbered(s.name, n), delay,
                     [self, step = s.step, n](float) { (self->*step)(n); });
    }
    // A design coordinate in window pixels: multiplied in double, narrowed to
    // float (identical to a float product for whole numbers).
    float designX(double x) const { return float(x * double(ratioX)); }
    float designY(double y) const { return float(y * double(ratioY)); }
    eng::Vec2 design(double x, double y) const { return {designX(x), designY(y)}; }
    eng::Vec2 design(DesignPoint p) const { return design(p.x, p.y); }
    eng::Vec2 windowCentre() const { return {winSize.width * 0.5f, winSize.height * 0.5f}; }
    // A numbered name (a picture file, a timer key): the pattern's one "%d"
    // replaced by n; a pattern without one is taken as it stands.
    static std::string Numbered(const char* pattern, int n);
    // A sprite at a window position, scaled (ratioX, ratioY), added at z.
    eng::Sprite* addPicture(const char* file, eng::Vec2 pos, int z = 0);

    // Touch reading: the first touch of the set into touchPoint.
    void readTouch(const eng::TouchSet& touches);
    // Touch ended's shared part: read and write the position log line.
    void readTouchAndLog(const eng::TouchSet& touches);
    // A tap target is hit when its bounding box holds touchPoint; a target
    // the screen does not have (null) is never hit.
    bool touched(const eng::Node* target) const {
        return target && target->getBoundingBox().containsPoint(touchPoint);
    }

    // Plays a sound effect once, only while MUSIC is 1.
    static void playEffect(const char* file);
    // Plays "Button Tap.wav" when MUSIC is 1.
    void clickedSound();
    // The sound as MUSIC says: on (1), the effects and the music resume and
    // "BGM.mp3" plays looped; off, every effect and the music stop.
    static void applySoundSetting();
    // A pulse's two scales about the base b = (a + c) / 2: the peak b x factor,
    // formed as (a + c) x factor x 0.5 in double and narrowed, and b in float.
    struct PulseScales {
        float peak;
        float base;
    };
    static PulseScales Pulse(float a, float c, double factor);
    // Scale to b x 1.2 over 0.2 s, then to b over 0.2 s; b = (a + c) / 2.
    static void TapPulse(eng::Node* node, float a, float c);
    // The play and home buttons' pulse, forever: to the absolute scale 1.2
    // over 0.5 s, then to 1.0 over 1.0 s. Returns the running action.
    static eng::Action* PulseForever(eng::Node* node);

    // Screen switches; nothing is built when a switch is already under way.
    static void switchWithFade(SceneFactory target, float seconds = 1.0f);
    static void switchNow(SceneFactory target);

private:
    std::string screenName_;
};
