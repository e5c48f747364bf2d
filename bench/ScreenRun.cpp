/*
 * Sets up a game session for one bench screen, plays that screen's script during construction,
 * then advances the game one frame per call. A script that does not parse or a surface that does
 * not open leaves the reason in error_ and no player, so frame() may be called only when error()
 * is empty.
 */
#include "ScreenRun.h"

#include <engine/Director.h>
#include <unistd.h>

namespace {

size_t countNodes(const eng::Node* n) {
    size_t count = 1;
    for (const eng::Node* c : n->getChildren()) count += countNodes(c);
    return count;
}

}  // namespace

ScreenRun::ScreenRun(const BenchScreen& screen, int width, int height, Drawing drawing,
                     std::function<void()> afterFrame) {
    options_.width = width;
    options_.height = height;
    options_.store = "/tmp/clueline_bench_" + std::to_string(getpid()) + ".store";
    options_.startScene = screen.start;
    std::vector<ScriptCommand> commands;
    if (!Script::parse(screen.script(width, height), options_.fps, commands, error_)) return;
    RunBackends backends;
    if (drawing == Drawing::Offscreen) {
        if (!offscreen_.open(width, height, error_)) return;
        backends = {&images_, &text_, nullptr, &offscreen_.renderer()};
    } else if (drawing == Drawing::Window) {
        if (!window_.open(width, height, "clueline bench", error_)) return;
        backends = {&images_, &text_, nullptr, &window_.renderer()};
    }
    session_ = std::make_unique<RunSession>(options_, trace_, backends);
    player_ = std::make_unique<ScriptPlayer>(trace_, width, height, options_.fps);
    // Set before start and play, so that frames run by either can reach it.
    player_->afterFrame = std::move(afterFrame);
    player_->start(options_.startScene);
    player_->play(commands);
}

ScreenRun::~ScreenRun() {
    // The store file is removed last, once neither the player nor the session is left to use it.
    player_.reset();
    session_.reset();
    unlink(options_.store.c_str());
}

void ScreenRun::frame() {
    player_->runFrame(1.0f / float(options_.fps));
}

size_t ScreenRun::nodesOnStage() const {
    const eng::Scene* s = eng::Director::instance().getRunningScene();
    return s ? countNodes(s) : 0;
}
