#pragma once
// Reading a run's trace in tests: parsed JSON lines with typed field access.
#include <optional>
#include <string>
#include <vector>

#include "Runner.h"

struct TraceEvent {
    double t = 0;
    long f = 0;
    std::string ev;
    std::string raw;  // the whole JSON line
    // A top-level field as text (strings unquoted); empty when absent.
    std::string str(const std::string& key) const;
    double num(const std::string& key) const;
    bool has(const std::string& key) const;
};

class TraceView {
public:
    explicit TraceView(const std::vector<std::string>& lines);
    explicit TraceView(const RunResult& r) : TraceView(r.trace) {}
    const std::vector<TraceEvent>& events() const { return events_; }
    // Events of one kind, optionally with field key == value.
    std::vector<TraceEvent> all(const std::string& ev, const std::string& key = {},
                                const std::string& value = {}) const;
    std::optional<TraceEvent> first(const std::string& ev, const std::string& key = {},
                                    const std::string& value = {}) const;
    std::optional<TraceEvent> last(const std::string& ev, const std::string& key = {},
                                   const std::string& value = {}) const;
    // The screens entered, in order (names of "screen" events).
    std::vector<std::string> screens() const;
    // The last "tree" dump's nodes: one entry per node, its JSON object text.
    struct DumpNode {
        int id = 0, parent = 0;
        std::string type, picture, text;
        double x = 0, y = 0, sx = 0, sy = 0, opacity = 0;
        int z = 0;
        bool visible = true;
        double bbox[4] = {0, 0, 0, 0};
    };
    std::vector<DumpNode> lastTree() const;
    // Nodes of the last dump showing a picture.
    std::vector<DumpNode> nodesWithPicture(const std::string& picture) const;

private:
    std::vector<TraceEvent> events_;
};

// A fresh settings file path in a temporary folder, unique per call.
std::string TempStorePath();
