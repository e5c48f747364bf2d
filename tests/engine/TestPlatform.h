#pragma once
// An in-memory machine for engine tests: pictures of fixed sizes by name, a
// text measurer knowing one font, audio and a renderer that record, and an
// observer that writes every report as one line. Installing it gives a fresh
// director with a 1024 x 768 view; the destructor puts everything back.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Observer.h"
#include "engine/Platform.h"
#include "engine/Ref.h"
#include "engine/Settings.h"
#include "engine/Texture.h"

namespace eng::test {

constexpr const char* kAssetRoot = "assets";

class TestImages : public ImageLoader {
public:
    // file as the game names it, size in pixels.
    void add(const std::string& file, int w, int h) {
        sizes_[std::string(kAssetRoot) + "/" + file] = {w, h};
    }
    bool load(const std::string& path, ImageInfo& out, std::string& error) override {
        ++loads[path];
        auto it = sizes_.find(path);
        if (it == sizes_.end()) {
            error = "no such file";
            return false;
        }
        out.width = it->second.first;
        out.height = it->second.second;
        return true;
    }
    std::map<std::string, int> loads;  // resolved path -> times loaded

private:
    std::map<std::string, std::pair<int, int>> sizes_;
};

// "Arial" only: each character is size/2 wide, the line size high. Another
// font is reported once, as a backend does.
class TestText : public TextMeasurer {
public:
    bool measure(const std::string& font, float size, const std::string& text, Size& out) override {
        if (font != "Arial") {
            if (missing_.insert(font).second) logError("no font \"%s\"", font.c_str());
            return false;
        }
        out = Size(size * 0.5f * float(text.size()), size);
        return true;
    }

private:
    std::set<std::string> missing_;
};

// Every call as one line: "playMusic assets/BGM.mp3 loop", "stopMusic", ...
class RecordingAudio : public AudioDevice {
public:
    void playMusic(const std::string& path, bool loop) override {
        calls.push_back("playMusic " + path + (loop ? " loop" : ""));
    }
    void stopMusic() override { calls.push_back("stopMusic"); }
    void pauseMusic() override { calls.push_back("pauseMusic"); }
    void resumeMusic() override { calls.push_back("resumeMusic"); }
    void playEffect(const std::string& path, bool loop) override {
        calls.push_back("playEffect " + path + (loop ? " loop" : ""));
    }
    void stopAllEffects() override { calls.push_back("stopAllEffects"); }
    void pauseAllEffects() override { calls.push_back("pauseAllEffects"); }
    void resumeAllEffects() override { calls.push_back("resumeAllEffects"); }
    std::vector<std::string> calls;
};

// One line per drawn quad: the texture's file ("solid" without one) and alpha.
class RecordingRenderer : public Renderer {
public:
    void beginFrame(const Size&) override { frame.clear(); }
    void drawQuad(const Texture* tex, const DrawVertex quad[4]) override {
        ++quads;
        if (!record) return;
        frame.push_back((tex ? tex->file() : std::string("solid")) + " " +
                        std::to_string(quad[0].color.a));
        last = {quad[0], quad[1], quad[2], quad[3]};
    }
    void drawText(const std::string& text, const std::string&, float,
                  const DrawVertex quad[4]) override {
        frame.push_back("text " + text + " " + std::to_string(quad[0].color.a));
    }
    void endFrame() override {}
    void dropDeviceObjects() override { ++drops; }
    std::vector<std::string> frame;  // the quads of the last frame, in order
    std::vector<DrawVertex> last;    // the corners of the last quad
    bool record = true;              // false: only count (a renderer that allocates nothing)
    long quads = 0;
    int drops = 0;
};

// Reports as lines: "screen Name fade 1", "left Name", "effect F",
// "effects stop-all", "music play F loop", "store K 3", "flush",
// "director pause", "log text", "error text".
class RecordingObserver : public EngineObserver {
public:
    void screenEntered(const std::string& name, const char* via, float d) override {
        char buf[32];
        snprintf(buf, sizeof buf, "%g", d);
        add("screen " + name + " " + via + " " + buf);
    }
    void screenLeft(const std::string& name) override { add("left " + name); }
    void effect(const std::string& file) override { add("effect " + file); }
    void effects(const char* op) override { add(std::string("effects ") + op); }
    void music(const char* op, const std::string& file, bool loop) override {
        add(std::string("music ") + op + " " + file + (loop ? " loop" : ""));
    }
    void store(const std::string& key, int value) override {
        add("store " + key + " " + std::to_string(value));
    }
    void storeFlush() override { add("flush"); }
    void director(const char* op) override { add(std::string("director ") + op); }
    void log(const std::string& text) override { add("log " + text); }
    void error(const std::string& text) override { add("error " + text); }

    // Lines starting with prefix.
    std::vector<std::string> with(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    std::vector<std::string> lines;

private:
    void add(std::string line) { lines.push_back(std::move(line)); }
};

class TestPlatform {
public:
    TestPlatform() {
        Platform& p = Platform::current();
        saved_ = p;
        p.images = &images;
        p.text = &text;
        p.audio = &audio;
        p.renderer = nullptr;
        p.host = nullptr;
        p.assetRoot = kAssetRoot;
        setObserver(&observer);
        Director::instance().purge();
        Director::instance().setFrameSize(Size(1024, 768));
        Audio::instance().reset();
    }
    ~TestPlatform() {
        Director::instance().purge();
        AutoreleasePool::instance().drain();
        Audio::instance().reset();
        Settings::instance().closeForTests();
        setObserver(nullptr);
        Platform::current() = saved_;
    }
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    // Draw through the recording renderer from now on.
    void useRenderer() { Platform::current().renderer = &renderer; }
    // n frames of dt seconds.
    static void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) Director::instance().mainLoop(dt);
    }

    TestImages images;
    TestText text;
    RecordingAudio audio;
    RecordingRenderer renderer;
    RecordingObserver observer;

private:
    Platform saved_;
};

}  // namespace eng::test
