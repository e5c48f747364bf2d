#pragma once
#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace eng {

// System fonts by family name, found through fontconfig and opened with
// SDL_ttf once per (family, pixel size). Shared by the text measurer and the
// renderer so both see the same metrics.
class SdlFonts {
public:
    SdlFonts();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // Null when the family has no font file here (one log line per family).
    // Owned by this object. size in pixels, rounded, at least 1.
    TTF_Font* font(const std::string& family, float size);
    // The text in white on clear, for a renderer to tint; the caller frees it.
    // Null for empty text, a missing font, or when it cannot be rendered
    // (one log line).
    SDL_Surface* renderWhite(const std::string& text, const std::string& family, float size);
    // The font file a family resolves to; empty when none.
    std::string fileOf(const std::string& family);

private:
    std::map<std::string, std::string> files_;  // family -> file, "" when missing
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    bool ready_ = false;
};

}  // namespace eng
