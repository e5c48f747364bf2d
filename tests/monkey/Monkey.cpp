// The seeded monkey: random taps, drags, pinches, fingers of random ids,
// back, background and foreground, surface loss, at random places (outside
// the window too) over a spread of window sizes; or, guided, taps and drags
// on what the node tree shows, so that it gets deep into the game (the
// random one too takes a quarter of its events there, to get past the
// title and into the scenes). The game
// is driven only through the runner's script and session; after every batch
// of events the invariants are checked. Exit 0 when they all held.
//   monkey [--seed N] [--events N] [--guided]
#include <engine/Director.h>
#include <engine/Scene.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "NodeTree.h"
#include "RunSession.h"
#include "Runner.h"
#include "Script.h"
#include "ScriptPlayer.h"
#include "Trace.h"

namespace {

constexpr int kBatch = 25;  // events between invariant checks
// Then a fresh run at another size; the guided monkey needs longer to get deep.
constexpr long kEventsPerSession = 4000;
constexpr long kGuidedEventsPerSession = 12500;
// Nodes a screen may gain while it runs: an open popup, sparkles, score labels.
constexpr size_t kNodeGrowthAllowed = 200;

struct WindowSize {
    int w, h;
};
constexpr WindowSize kSizes[] = {{1024, 768}, {1280, 720},  {800, 480},  {2048, 1536},
                                 {320, 240},  {1920, 1080}, {768, 1024}, {2560, 1080},
                                 {1, 1},      {1366, 768},  {480, 800},  {8192, 8192}};

eng::Director& theDirector() {
    return eng::Director::instance();
}

// The trace, checking the screen switches as they happen.
class CheckedTrace : public Trace {
public:
    CheckedTrace()
        : Trace([this](const std::string& line) {
              recent.push_back(line);
              if (recent.size() > kRecentLines) recent.pop_front();
          }) {}

    void screenEntered(const std::string& name, const char* via, float d) override {
        Trace::screenEntered(name, via, d);
        if (fadeOpen_) fail("\"" + name + "\" entered during a fade");
        fadeOpen_ = std::string(via) == "fade" && d > 0;
        if (!fadeOpen_ && theDirector().isPaused())
            fail("the director is paused when \"" + name + "\" has entered");
        reached.insert(name);
        ++switches;
    }
    void screenLeft(const std::string& name) override {
        Trace::screenLeft(name);
        if (fadeOpen_ && !theDirector().isFading()) fadeOpen_ = false;
    }
    void store(const std::string& key, int value) override {
        Trace::store(key, value);
        stored.insert(key);
    }
    void fail(const std::string& what) { failures.push_back(what); }
    void newRun() { fadeOpen_ = false; }

    static constexpr size_t kRecentLines = 40;
    std::deque<std::string> recent;  // the last trace lines, shown with a failure
    std::vector<std::string> failures;
    std::set<std::string> reached;
    std::set<std::string> stored;  // keys written: "L2" once an arrest was right
    long switches = 0;

private:
    bool fadeOpen_ = false;
};

class Monkey {
public:
    Monkey(unsigned seed, bool guided) : rng_(seed), guided_(guided) {}

    // Plays events until the count is reached or an invariant breaks.
    bool run(long events, const std::string& store) {
        while (played_ < events && trace_.failures.empty()) {
            const WindowSize size = kSizes[pick(std::size(kSizes))];
            const long length = guided_ ? kGuidedEventsPerSession : kEventsPerSession;
            session(size, store, std::min(events - played_, length));
            ++sessions_;
        }
        return trace_.failures.empty();
    }
    long played() const { return played_; }
    long sessions() const { return sessions_; }
    size_t arrests() const { return arrestsSeen_.size(); }
    const CheckedTrace& trace() const { return trace_; }

private:
    void session(WindowSize size, const std::string& store, long events) {
        w_ = size.w;
        h_ = size.h;
        RunOptions options;
        options.width = w_;
        options.height = h_;
        options.store = store;
        trace_.newRun();
        RunSession run(options, trace_);
        ScriptPlayer player(trace_, w_, h_, options.fps);
        player.start();
        baseline_.clear();
        touched_.clear();  // node ids start again with each run
        lastShown_ = 0;
        background_ = false;
        for (long done = 0; done < events && trace_.failures.empty();) {
            std::string script;
            for (int i = 0; i < kBatch; ++i)
                script += chance(guided_ ? 0.95 : 0.25) ? guidedEvent() : randomEvent();
            std::vector<ScriptCommand> commands;
            std::string error;
            if (!Script::parse(script, options.fps, commands, error)) {
                trace_.fail("the monkey's own script was refused: " + error);
                return;
            }
            player.play(commands);
            done += kBatch;
            played_ += kBatch;
            if (player.finished()) return;  // the game ended (back on the title)
            checkInvariants(where(script));
        }
    }

    std::string where(const std::string& script) const {
        return " (after event " + std::to_string(played_) + ", window " + std::to_string(w_) + "x" +
               std::to_string(h_) + "; last batch:\n" + script + ")";
    }

    void checkInvariants(const std::string& context) {
        eng::Scene* running = theDirector().getRunningScene();
        if (!running) {
            trace_.fail("no screen running" + context);
            return;
        }
        if (theDirector().isFading() && theDirector().isPaused())
            trace_.fail("a fade waits on a paused director" + context);
        if (theDirector().isSwitchPending()) return;  // counted when settled
        const size_t nodes = liveNodes(running);
        auto [it, first] = baseline_.emplace(running->debugId(), nodes);
        if (!first && nodes > it->second + kNodeGrowthAllowed)
            trace_.fail(running->name() + " grew from " + std::to_string(it->second) + " to " +
                        std::to_string(nodes) + " nodes, most of them " + commonest(running) +
                        context);
    }

    // A closed popup stays on its screen scaled to zero: what popups keep is
    // not counted, the rest must not grow without bound.
    static bool collapsed(const eng::Node* n) {
        for (; n; n = n->getParent())
            if (n->getScaleX() == 0 || n->getScaleY() == 0) return true;
        return false;
    }
    static size_t liveNodes(eng::Scene* scene) {
        size_t count = 0;
        for (eng::Node* n : NodeTree::inDrawingOrder(scene)) count += !collapsed(n);
        return count;
    }

    // The kind of node the scene holds most of: "Sprite right.png" or the like.
    static std::string commonest(eng::Scene* scene) {
        std::map<std::string, int> kinds;
        for (eng::Node* n : NodeTree::inDrawingOrder(scene))
            if (!collapsed(n)) ++kinds[n->typeName() + " " + n->pictureName()];
        auto most = kinds.begin();
        for (auto it = kinds.begin(); it != kinds.end(); ++it)
            if (it->second > most->second) most = it;
        return most == kinds.end() ? "" : std::to_string(most->second) + " x " + most->first;
    }

    size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    double coord(int side) {
        return std::round(
            std::uniform_real_distribution<double>(-0.1 * side - 20, 1.1 * side + 20)(rng_));
    }
    std::string point() {
        return std::to_string(int(coord(w_))) + " " + std::to_string(int(coord(h_)));
    }

    std::string randomEvent() {
        if (background_ && chance(0.5)) {
            background_ = false;
            return "foreground\n";
        }
        const size_t kind = pick(100);
        const std::string id = std::to_string(pick(16));
        if (kind < 30) return "tap " + point() + "\n";
        if (kind < 38)
            return "drag " + point() + " " + point() + " " + std::to_string(1 + pick(8)) + "\n";
        if (kind < 43)
            return "pinch " + point() + " " + std::to_string(pick(400)) + " " +
                   std::to_string(pick(400)) + " " + std::to_string(1 + pick(6)) + "\n";
        if (kind < 53) return "down " + id + " " + point() + "\n";
        if (kind < 61) return "move " + id + " " + point() + "\n";
        if (kind < 69) return "up " + id + " " + point() + "\n";
        if (kind < 72) return "cancel " + id + " " + point() + "\n";
        if (kind < 75) return guided_ ? "frame\n" : "back\n";
        if (kind < 77) {
            background_ = true;
            return "background\n";
        }
        if (kind < 78) return "surface-lost\n";
        if (kind < 90) return "frame\n";
        return "wait " + std::to_string(0.05 * double(1 + pick(20))) + "\n";
    }

    // A tap on, or a drag from, the pictures a finger could touch now, those
    // not yet touched on this screen first; a drag onto any picture of the
    // tree, hidden and transparent ones (targets) half the time; the way home
    // and the back key sparingly, since they lead out of the level.
    std::string guidedEvent() {
        eng::Scene* scene = theDirector().getRunningScene();
        std::vector<eng::Node*> shown, fresh, places, hidden;
        if (scene) {
            const eng::Rect window(0, 0, float(w_), float(h_));
            for (eng::Node* n : NodeTree::inDrawingOrder(scene)) {
                if (n->pictureName().empty() || collapsed(n)) continue;
                const eng::Rect box = NodeTree::worldBox(n);
                if (box.isEmpty() || !window.containsPoint({box.midX(), box.midY()})) continue;
                places.push_back(n);  // drop places: hidden targets too
                if (!n->isVisibleInTree() || n->getOpacity() == 0) {
                    hidden.push_back(n);
                    continue;
                }
                if (isWayHome(n->pictureName()) && !chance(0.01)) continue;
                shown.push_back(n);
                if (n->pictureName().find("Arrest") != std::string::npos)
                    arrestsSeen_.insert({sessions_, scene->debugId()});
                if (!touched_.count({scene->debugId(), n->debugId()})) fresh.push_back(n);
            }
        }
        // What the screen shows changed (a find, a popup): everything is worth
        // a touch again.
        if (shown.size() != lastShown_) {
            lastShown_ = shown.size();
            touched_.clear();
            fresh = shown;
        }
        if (shown.empty() || chance(0.03))
            return "wait " + std::to_string(0.1 * double(1 + pick(15))) + "\n";
        const std::vector<eng::Node*>& from = !fresh.empty() && chance(0.85) ? fresh : shown;
        eng::Node* target = from[pick(from.size())];
        touched_.insert({scene->debugId(), target->debugId()});
        if (chance(0.25)) {
            const std::vector<eng::Node*>& to = !hidden.empty() && chance(0.5) ? hidden : places;
            eng::Node* from = shown[pick(shown.size())];
            return "drag " + centre(from) + " " + centre(to[pick(to.size())]) + " 6\n";
        }
        const bool onTitle = scene->name() == "HelloWorld";
        return !onTitle && chance(0.0005) ? "back\n" : "tap " + centre(target) + "\n";
    }

    static bool isWayHome(const std::string& picture) {
        return picture == "Home.png" || picture == "gameover_home.png";
    }

    std::string centre(eng::Node* n) const {
        const eng::Rect box = NodeTree::worldBox(n);
        const float winH = theDirector().getWinSize().height;
        std::ostringstream out;
        out << box.midX() << " " << winH - box.midY();
        return out.str();
    }

    std::mt19937 rng_;
    bool guided_;
    CheckedTrace trace_;
    int w_ = 0, h_ = 0;
    bool background_ = false;
    long played_ = 0, sessions_ = 0;
    std::map<int, size_t> baseline_;  // running scene id -> nodes when first settled
    std::set<std::pair<int, int>> touched_;
    size_t lastShown_ = 0;
    // (run, screen) on which an arrest button or stamp showed
    std::set<std::pair<long, int>> arrestsSeen_;  // (scene id,
                                                  // node id) the guided monkey touched
};

}  // namespace

int main(int argc, char** argv) {
    unsigned seed = unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
    long events = 10000;
    bool guided = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) {
            seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        } else if (a == "--events" && i + 1 < argc) {
            events = std::strtol(argv[++i], nullptr, 10);
        } else if (a == "--guided") {
            guided = true;
        } else {
            std::fprintf(stderr, "usage: monkey [--seed N] [--events N] [--guided]\n");
            return 2;
        }
    }
    const std::string again = std::string(argv[0]) + " --seed " + std::to_string(seed) +
                              " --events " + std::to_string(events) + (guided ? " --guided" : "");
    std::printf("monkey seed %u; to play it again: %s\n", seed, again.c_str());
    std::fflush(stdout);
    const std::string store = (std::filesystem::temp_directory_path() /
                               ("clueline-monkey-" + std::to_string(seed) + ".txt"))
                                  .string();
    const auto began = std::chrono::steady_clock::now();
    Monkey monkey(seed, guided);
    const bool ok = monkey.run(events, store);
    std::filesystem::remove(store);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("monkey: %ld events in %ld runs, %ld screen switches, %.1f s\n", monkey.played(),
                monkey.sessions(), monkey.trace().switches, seconds);
    std::printf("screens reached:");
    for (const std::string& s : monkey.trace().reached) std::printf(" %s", s.c_str());
    if (guided) std::printf("\narrests reached: %zu", monkey.arrests());
    std::printf("\nkeys stored:");
    for (const std::string& s : monkey.trace().stored) std::printf(" %s", s.c_str());
    std::printf("\n");
    if (!ok) {
        std::printf("the trace's last lines:\n");
        for (const std::string& line : monkey.trace().recent) std::printf("  %s\n", line.c_str());
    }
    for (const std::string& f : monkey.trace().failures) std::printf("FAILED: %s\n", f.c_str());
    if (!ok) std::printf("to play it again: %s\n", again.c_str());
    return ok ? 0 : 1;
}
