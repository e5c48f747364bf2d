/*
 * Turns engine events into JSON lines. line() starts each with time, frame and event name, the
 * event's method adds its own fields, and write() hands the text to the sink. With a stream as the
 * sink, the stream's own failed state is what marks the trace as broken.
 */
#include "Trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "JsonObject.h"

bool WriteTraceLine(std::ostream& out, std::string_view line) {
    // A stream that has already failed returns here in silence, which keeps the message below to
    // one.
    if (!out) return false;
    out << line << '\n' << std::flush;
    if (!out)
        std::cerr << "clueline: cannot write the trace: " << std::strerror(errno)
                  << "; the run stops\n";
    return bool(out);
}

// Both lambdas keep the bare pointer, so the stream must outlive the trace. With null, lines are
// dropped and the trace never counts as broken.
Trace Trace::toStream(std::ostream* out) {
    auto write = [out](const std::string& line) {
        if (out) WriteTraceLine(*out, line);
    };
    return Trace(write, [out] { return out && !*out; });
}

JsonObject Trace::line(const char* ev) const {
    // Formatted here to fix three decimals: 1.5 becomes 1.500.
    char t[32];
    std::snprintf(t, sizeof t, "%.3f", t_);
    JsonObject o;
    o.addRaw("t", t).add("f", frame_).add("ev", ev);
    return o;
}

void Trace::write(const JsonObject& o) {
    if (sink_) sink_(o.str());
}

void Trace::screenEntered(const std::string& name, const char* via, float d) {
    write(line("screen").add("name", name).add("via", via).add("d", d));
}

void Trace::screenLeft(const std::string& name) {
    write(line("left").add("name", name));
}

void Trace::effect(const std::string& file) {
    write(line("effect").add("file", file));
}

void Trace::effects(const char* op) {
    write(line("effects").add("op", op));
}

void Trace::music(const char* op, const std::string& file, bool loop) {
    write(line("music").add("op", op).add("file", file).add("loop", loop));
}

void Trace::store(const std::string& key, int value) {
    write(line("store").add("key", key).add("value", value));
}

void Trace::storeFlush() {
    // Shares the `store` event with saved values; a reader tells them apart by `flush` in place of
    // `key` and `value`.
    write(line("store").add("flush", true));
}

void Trace::director(const char* op) {
    write(line("director").add("op", op));
}

void Trace::log(const std::string& text) {
    write(line("log").add("text", text));
}

void Trace::error(const std::string& text) {
    write(line("error").add("text", text));
}

void Trace::openURL(const std::string& url) {
    write(line("advert").add("id", url));
}

void Trace::tree(const std::string& nodesJson) {
    write(line("tree").addRaw("nodes", nodesJson));
}
