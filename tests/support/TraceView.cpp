/*
 * Turns trace lines into events that tests can search by kind and by field, and makes temporary
 * paths for a store. The constructor reads the common fields of each line once and keeps the raw
 * text; other fields are found by parsing that text again when asked for. The searches share one
 * matching rule, and the node queries start from the last "tree" event. A line that is not JSON,
 * or lacks a field, raises no error but reads as zero or empty text.
 */
#include "support/TraceView.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "support/JsonValue.h"

namespace {

// The folders TempStorePath made, removed when the test program ends so that
// a test run leaves nothing in the temporary folder.
class TempFolders {
public:
    ~TempFolders() {
        for (const std::string& folder : folders_) {
            // The error_code overload reports a failed removal here instead of throwing, since an
            // exception leaving a destructor would end the program.
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    void add(const std::string& folder) {
        const std::lock_guard lock(mutex_);
        folders_.push_back(folder);
    }

private:
    std::mutex mutex_;
    std::vector<std::string> folders_;
};

// Built on first use and destroyed at normal program exit, which is when the folders are removed.
TempFolders& tempFolders() {
    static TempFolders folders;
    return folders;
}

// Stands in for a missing field, so that lookups can be chained and still yield 0, false, an empty
// string or no items.
const JsonValue kNull;

JsonValue parseLine(const std::string& raw) {
    std::optional<JsonValue> v = JsonValue::parse(raw);
    return v ? std::move(*v) : JsonValue{};
}

// Returns a reference into the object, so callers keep the parsed line in a local variable while
// they use it.
const JsonValue& field(const JsonValue& object, const char* key) {
    const JsonValue* v = object.get(key);
    return v ? *v : kNull;
}

TraceView::DumpNode readNode(const JsonValue& o) {
    TraceView::DumpNode n;
    n.id = int(field(o, "id").asNumber());
    n.parent = int(field(o, "parent").asNumber());
    n.type = field(o, "type").string;
    n.picture = field(o, "picture").string;
    n.text = field(o, "text").string;
    n.x = field(o, "x").asNumber();
    n.y = field(o, "y").asNumber();
    n.sx = field(o, "sx").asNumber();
    n.sy = field(o, "sy").asNumber();
    n.opacity = field(o, "opacity").asNumber();
    n.z = int(field(o, "z").asNumber());
    n.visible = field(o, "visible").boolean;
    const JsonValue& box = field(o, "bbox");
    // A missing or short box leaves the remaining entries as DumpNode set them; extra items are
    // ignored.
    for (size_t i = 0; i < 4 && i < box.items.size(); ++i) n.bbox[i] = box.items[i].asNumber();
    return n;
}

// An empty ev or key matches everything. The kind is compared first, because str() parses the
// whole line again. A missing key reads as empty text, so an empty value matches events without
// that key too.
bool matches(const TraceEvent& e, const std::string& ev, const std::string& key,
             const std::string& value) {
    return (ev.empty() || e.ev == ev) && (key.empty() || e.str(key) == value);
}

}  // namespace

// Gives strings without their quotes and other values as their JSON text, so a field holding 12
// compares equal to "12".
std::string TraceEvent::str(const std::string& key) const {
    const JsonValue line = parseLine(raw);
    const JsonValue* v = line.get(key);
    return v ? v->text() : std::string();
}

double TraceEvent::num(const std::string& key) const {
    const JsonValue line = parseLine(raw);
    const JsonValue* v = line.get(key);
    return v ? v->asNumber() : 0;
}

bool TraceEvent::has(const std::string& key) const {
    return parseLine(raw).get(key) != nullptr;
}

// Each line yields one event, even a line that does not parse, so events and lines keep the same
// indices.
TraceView::TraceView(const std::vector<std::string>& lines) {
    events_.reserve(lines.size());
    for (const std::string& raw : lines) {
        const JsonValue line = parseLine(raw);
        TraceEvent e;
        e.t = field(line, "t").asNumber();
        e.f = long(field(line, "f").asNumber());
        e.ev = field(line, "ev").string;
        e.raw = raw;
        events_.push_back(std::move(e));
    }
}

std::vector<TraceEvent> TraceView::all(const std::string& ev, const std::string& key,
                                       const std::string& value) const {
    std::vector<TraceEvent> out;
    for (const TraceEvent& e : events_) {
        if (matches(e, ev, key, value)) out.push_back(e);
    }
    return out;
}

std::optional<TraceEvent> TraceView::first(const std::string& ev, const std::string& key,
                                           const std::string& value) const {
    for (const TraceEvent& e : events_) {
        if (matches(e, ev, key, value)) return e;
    }
    return std::nullopt;
}

std::optional<TraceEvent> TraceView::last(const std::string& ev, const std::string& key,
                                          const std::string& value) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
        if (matches(*it, ev, key, value)) return *it;
    }
    return std::nullopt;
}

std::vector<std::string> TraceView::screens() const {
    std::vector<std::string> out;
    for (const TraceEvent& e : events_) {
        if (e.ev == "screen") out.push_back(e.str("name"));
    }
    return out;
}

// Empty both when there was no dump and when the last one has no nodes.
std::vector<TraceView::DumpNode> TraceView::lastTree() const {
    std::vector<DumpNode> out;
    const std::optional<TraceEvent> tree = last("tree");
    if (!tree) return out;
    const JsonValue line = parseLine(tree->raw);
    for (const JsonValue& node : field(line, "nodes").items) out.push_back(readNode(node));
    return out;
}

std::vector<TraceView::DumpNode> TraceView::nodesWithPicture(const std::string& picture) const {
    std::vector<DumpNode> out;
    // lastTree() returns a fresh vector, which the loop keeps alive, so its nodes can be moved
    // out.
    for (DumpNode& n : lastTree()) {
        if (n.picture == picture) out.push_back(std::move(n));
    }
    return out;
}

// Each call makes a new folder and names a file in it without creating the file, so stores of
// different tests never share a path.
std::string TempStorePath() {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp replaces the six X in place, so the pattern must be a writable string and holds the
    // real folder name afterwards.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/clueline-store-XXXXXX";
    // An empty path would mean the user's own store: stop instead.
    if (!mkdtemp(pattern.data())) {
        std::perror("TempStorePath: mkdtemp");
        std::abort();
    }
    tempFolders().add(pattern);
    return pattern + "/settings.txt";
}
