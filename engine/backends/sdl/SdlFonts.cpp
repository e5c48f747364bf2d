/*
 * Turns a family name and size into an open SDL_ttf font and renders text with it in white. A
 * request goes from renderWhite to font, which caches by family and pixel size, and on to fileOf,
 * which caches the file fontconfig finds for each family. Failures are cached as well, so a
 * missing font is searched for and logged once.
 */
#include "sdl/SdlFonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace eng {

namespace {

// Metric-compatible stand-ins for families the code names but a Linux
// machine often lacks.
struct FontStandIn {
    const char* family;
    const char* standIn;
};
constexpr FontStandIn kStandIns[] = {
    {"Arial", "Liberation Sans"},
};
static_assert(std::size(kStandIns) == 1);

const char* standInFor(const std::string& family) {
    for (const FontStandIn& s : kStandIns)
        if (strcasecmp(s.family, family.c_str()) == 0) return s.standIn;
    return nullptr;
}

// The file of the best match, only when fontconfig matched the family itself
// (it otherwise answers with any font at all).
std::string exactMatch(const std::string& family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return {};
    // Fontconfig expects both substitutions on a pattern before FcFontMatch: first the configured
    // rules, then defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* name = nullptr;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch &&
        strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0 &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        // Copied into the string because the path belongs to match, which is destroyed below.
        file = reinterpret_cast<const char*>(path);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// Live SdlFonts objects: fontconfig's caches go with the last one.
int g_users = 0;

}  // namespace

SdlFonts::SdlFonts() {
    ++g_users;
    ready_ = TTF_Init() == 0;
    if (!ready_) logError("SDL_ttf cannot start: %s; labels draw nothing", TTF_GetError());
}

SdlFonts::~SdlFonts() {
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    // Fonts are closed before the library shuts down. If TTF_Init failed, font() never stored any,
    // so the loop above had nothing to close.
    if (ready_) TTF_Quit();
    if (--g_users == 0) FcFini();
}

std::string SdlFonts::fileOf(const std::string& family) {
    auto found = files_.find(family);
    if (found != files_.end()) return found->second;
    std::string file = family.empty() ? std::string() : exactMatch(family);
    const char* standIn = standInFor(family);
    // The family itself wins when installed. "Arial" without a file of its own is looked up again
    // as "Liberation Sans", and the result is stored under "Arial".
    if (file.empty() && standIn) file = exactMatch(standIn);
    if (file.empty()) logError("no font file for \"%s\" on this machine", family.c_str());
    files_.emplace(family, file);
    return file;
}

TTF_Font* SdlFonts::font(const std::string& family, float size) {
    if (!ready_) return nullptr;
    // Sizes are whole pixels, at least 1: 16.6 and 17.4 share the font opened at 17, and 0.3
    // rounds to 0 and becomes 1.
    const int px = std::max(1, int(std::lround(size)));
    auto key = std::make_pair(family, px);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    const std::string file = fileOf(family);
    TTF_Font* f = nullptr;
    if (!file.empty()) {
        f = TTF_OpenFont(file.c_str(), px);
        if (!f) logError("cannot open font \"%s\": %s", file.c_str(), TTF_GetError());
    }
    fonts_.emplace(key, f);
    return f;
}

SDL_Surface* SdlFonts::renderWhite(const std::string& text, const std::string& family, float size) {
    // Empty text returns null without opening a font or logging. A surface that is returned
    // belongs to the caller, as no reference is kept here.
    TTF_Font* f = text.empty() ? nullptr : font(family, size);
    if (!f) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) logError("cannot render text \"%s\": %s", text.c_str(), TTF_GetError());
    return surface;
}

}  // namespace eng
