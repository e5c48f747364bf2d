/*
 * Plays script pieces into one ongoing run and gathers its trace in memory. The trace hands its
 * lines to keep, which stores them and picks out screen names, so a test can look between pieces.
 * Pieces that parse are also joined into one script.
 */
#include "support/LiveRun.h"

#include <gtest/gtest.h>

#include "RunSession.h"
#include "Script.h"
#include "ScriptPlayer.h"
#include "Trace.h"

LiveRun::LiveRun(const RunOptions& options)
    : options_(options),
      trace_(std::make_unique<Trace>([this](const std::string& line) { keep(line); })),
      session_(std::make_unique<RunSession>(options_, *trace_)),
      player_(
          std::make_unique<ScriptPlayer>(*trace_, options_.width, options_.height, options_.fps)) {
    player_->takeShot = options_.shot;
    player_->start(options_.startScene);
}

// The player goes before the session that holds the engine it plays.
LiveRun::~LiveRun() {
    player_.reset();
    session_.reset();
}

void LiveRun::keep(const std::string& line) {
    lines_.push_back(line);
    // A plain text search first, so only screen events cost a JSON parse.
    if (line.find("\"ev\":\"screen\"") == std::string::npos) return;
    screens_.push_back(TraceView(std::vector<std::string>{line}).events().front().str("name"));
}

void LiveRun::play(const std::string& script) {
    std::vector<ScriptCommand> commands;
    std::string error;
    // Parsing comes before playing, so an error in the last line still leaves script_ unchanged.
    if (!Script::parse(script, options_.fps, commands, error)) {
        ADD_FAILURE() << error << " in:\n" << script;
        return;
    }
    script_ += script;
    player_->play(commands);
}

std::vector<TraceView::DumpNode> LiveRun::tree() {
    play("dump\n");
    // Relies on the dump being the newest line when play returns.
    return TraceView(std::vector<std::string>{lines_.back()}).lastTree();
}

bool LiveRun::finished() const {
    return player_->finished();
}
