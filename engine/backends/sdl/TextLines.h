#pragma once
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace eng {

// A renderer's rendered text lines, kept for reuse by text, font and pixel
// size. Past kMaxLines, the lines not drawn in the current frame are dropped
// (counters and timers change text every second). Line: what the renderer
// keeps for one line.
template <class Line>
class TextLines {
public:
    static constexpr size_t kMaxLines = 256;

    // The line drawn in `frame`; make(line) fills in a new one.
    template <class Make>
    Line& get(const std::string& text, const std::string& font, float size, long frame, Make make) {
        const int px = std::max(1, int(std::lround(size)));
        auto found = lines_.find(KeyView{text, font, px});
        if (found == lines_.end()) {
            found = lines_.emplace(Key{text, font, px}, Entry{}).first;
            make(found->second.line);
        }
        found->second.lastFrame = frame;
        return found->second.line;
    }
    // Once there are too many, lets go of (drop) the lines not drawn in `frame`.
    template <class Drop>
    void trim(long frame, Drop drop) {
        if (lines_.size() <= kMaxLines) return;
        for (auto it = lines_.begin(); it != lines_.end();) {
            if (it->second.lastFrame == frame) {
                ++it;
                continue;
            }
            drop(it->second.line);
            it = lines_.erase(it);
        }
    }
    template <class Drop>
    void clear(Drop drop) {
        for (auto& [key, entry] : lines_) drop(entry.line);
        lines_.clear();
    }

private:
    struct Key {
        std::string text, font;
        int px;
    };
    struct KeyView {
        std::string_view text, font;
        int px;
    };
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::tie(a.px, a.font, a.text) < std::tie(b.px, b.font, b.text);
        }
    };
    struct Entry {
        Line line{};
        long lastFrame = 0;
    };
    std::map<Key, Entry, Less> lines_;
};

}  // namespace eng
