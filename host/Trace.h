#pragma once
// The run's trace: one JSON line per event, each stamped with the game time
// (seconds, three decimals) and the frame number that the runner sets. Also
// the host's open-a-URL service, which the trace records as `advert`.
#include <engine/Observer.h>
#include <engine/Platform.h>

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

class JsonObject;

// Writes one trace line and flushes it; false when out refuses it, said once
// on stderr (the run stops).
bool WriteTraceLine(std::ostream& out, std::string_view line);

class Trace : public eng::EngineObserver, public eng::HostServices {
public:
    using Sink = std::function<void(const std::string& line)>;
    // broken: true once the sink can take no more lines (the run stops).
    explicit Trace(Sink sink, std::function<bool()> broken = nullptr)
        : sink_(std::move(sink)), broken_(std::move(broken)) {}
    // Each line written to out and flushed as it comes (null: nowhere). The
    // first line that cannot be written breaks the trace, said on stderr.
    static Trace toStream(std::ostream* out);
    bool broken() const { return broken_ && broken_(); }

    // The stamp of every following line.
    void setClock(double t, long frame) { t_ = t, frame_ = frame; }
    double time() const { return t_; }
    long frame() const { return frame_; }

    void screenEntered(const std::string& name, const char* via, float d) override;
    void screenLeft(const std::string& name) override;
    void effect(const std::string& file) override;
    void effects(const char* op) override;
    void music(const char* op, const std::string& file, bool loop) override;
    void store(const std::string& key, int value) override;
    void storeFlush() override;
    void director(const char* op) override;
    void log(const std::string& text) override;
    void error(const std::string& text) override;

    void openURL(const std::string& url) override;
    // nodesJson: a JSON array of node objects.
    void tree(const std::string& nodesJson);

private:
    JsonObject line(const char* ev) const;
    void write(const JsonObject& o);
    Sink sink_;
    std::function<bool()> broken_;
    double t_ = 0;
    long frame_ = 0;
};
