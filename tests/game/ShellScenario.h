#pragma once
// Shared by the shell's scenario tests: runs with a clean or preset store
// and picks nodes out of a run's dumps.
#include <engine/Engine.h>
#include <gtest/gtest.h>
#include <headless/HeadlessPlatform.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "shell/GameState.h"
#include "support/TraceView.h"
#include "support/Units.h"

namespace shell_test {

// The engine on the headless backend without the runner, for what a script
// cannot set up (the sound off, a layer's own fields).
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::instance().purge();
        eng::Audio::instance().reset();
        platform_.install(eng::Platform::current(), CLUELINE_DEFAULT_ASSETS);
        eng::Settings::instance().open(TempStorePath());
    }
    void TearDown() override {
        eng::Director::instance().purge();
        eng::AutoreleasePool::instance().drain();
        eng::Platform& p = eng::Platform::current();
        p.images = nullptr;
        p.text = nullptr;
        p.audio = nullptr;
        eng::Audio::instance().reset();
        eng::Settings::instance().closeForTests();
        ResetGameState();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) eng::Director::instance().mainLoop(float(FRAME));
    }
    // Runs T's screen on a window of this size and returns its layer.
    template <class T>
    static T* runScreen(eng::Size window = {1024, 768}) {
        eng::Director& director = eng::Director::instance();
        director.setFrameSize(window);
        director.runWithScene(T::scene());
        frames(1);
        eng::Scene* scene = director.getRunningScene();
        return scene ? static_cast<T*>(scene->getChildren().front()) : nullptr;
    }
    // A finger down and up at a point in drawing coordinates, one frame each.
    static void tapAt(eng::Vec2 p) {
        eng::Director& director = eng::Director::instance();
        const eng::Vec2 view(p.x, director.getWinSize().height - p.y);
        director.queueTouch(eng::TouchPhase::Began, 1, view);
        frames(1);
        director.queueTouch(eng::TouchPhase::Ended, 1, view);
        frames(1);
    }
    size_t effectsPlayed() const {
        size_t n = 0;
        for (const std::string& call : platform_.audio.calls())
            n += call.rfind("playEffect", 0) == 0;
        return n;
    }
    eng::HeadlessPlatform platform_;
};

using Markers = std::vector<std::pair<std::string, int>>;

// A fresh store holding these keys (the settings file: "key<TAB>value" lines).
inline std::string storeWith(const Markers& markers) {
    const std::string path = TempStorePath();
    std::ofstream out(path);
    for (const auto& [key, value] : markers) out << key << '\t' << value << '\n';
    return path;
}

inline RunResult play(const std::string& script, const Markers& markers = {}, int width = 1024,
                      int height = 768) {
    RunOptions options;
    options.width = width;
    options.height = height;
    options.store = storeWith(markers);
    return runScript(options, script);
}

// The dumps of a run, in order.
inline std::vector<TraceEvent> dumps(const TraceView& trace) {
    return trace.all("tree");
}

// The one node of a dump showing this picture.
inline TraceView::DumpNode nodeIn(const TraceEvent& dump, const std::string& picture,
                                  size_t index = 0) {
    const auto nodes = TraceView(std::vector<std::string>{dump.raw}).nodesWithPicture(picture);
    EXPECT_LT(index, nodes.size()) << picture;
    return index < nodes.size() ? nodes[index] : TraceView::DumpNode{};
}

inline size_t countOf(const TraceView& trace, const std::string& ev, const std::string& key,
                      const std::string& value) {
    return trace.all(ev, key, value).size();
}

inline size_t clicks(const TraceView& trace) {
    return countOf(trace, "effect", "file", "Button Tap.wav");
}

// A float formed as the game forms a design coordinate with a fraction.
inline float designed(double coordinate, float ratio) {
    return float(coordinate * double(ratio));
}

// Dumps write the shortest text that reads back as the same float: compare
// as floats.
inline float f(double dumped) {
    return float(dumped);
}

// Taps from the title to the level map.
inline const char* kToMap = "wait 2.5\ntap-node play.png\nwait 1.5\n";
// From the level map through level 1's button to the partner choice.
inline const char* kToPartner =
    "wait 2.5\ntap-node play.png\nwait 1.5\ntap-node Level-1.png\nwait 1.2\n";

}  // namespace shell_test
