/*
 * Sorts a manifest entry into a picture kind by searching its description for the phrases of one
 * ordered table. KindOf walks the rows from the top and leaves the word matching to ContainsWords,
 * which keeps no state and also serves searches for other words. Matching is case-sensitive.
 */
#include "PictureKind.h"

#include <array>
#include <cstddef>

namespace {

struct KindRow {
    const char* words;  // a whole word or phrase of the "what" column
    PictureKind kind;
};

// First match wins: "popup ok button" is a button, "popup title" a title,
// "scene picture, animation frame 2" a scene and not a frame.
constexpr std::array kKinds = {
    KindRow{"marked by", PictureKind::Clue},
    KindRow{"scanner", PictureKind::Scanner},
    KindRow{"panel thumbnail of hidden object", PictureKind::Thumbnail},
    KindRow{"hidden object", PictureKind::HiddenObject},
    KindRow{"semi-dark", PictureKind::SemiDark},
    KindRow{"bars", PictureKind::Bars},
    KindRow{"particle of", PictureKind::Particle},
    KindRow{"padlock", PictureKind::Padlock},
    KindRow{"tick", PictureKind::Tick},
    KindRow{"stamp", PictureKind::Stamp},
    KindRow{"star", PictureKind::Star},
    KindRow{"outline", PictureKind::Outline},
    KindRow{"path", PictureKind::Path},
    KindRow{"scene picture", PictureKind::Scene},
    KindRow{"line-up", PictureKind::LineUp},
    KindRow{"level map button of level", PictureKind::MapButton},
    KindRow{"button", PictureKind::Button},
    KindRow{"background", PictureKind::Backdrop},
    KindRow{"backdrop", PictureKind::Backdrop},
    KindRow{"portrait", PictureKind::Portrait},
    KindRow{"suspect", PictureKind::Portrait},
    KindRow{"investigator", PictureKind::Portrait},
    KindRow{"title", PictureKind::Title},
    KindRow{"caption", PictureKind::Title},
    KindRow{"closing text", PictureKind::Title},
    KindRow{"popup", PictureKind::Popup},
    KindRow{"object panel", PictureKind::HudPanel},
    KindRow{"animation frame", PictureKind::Panel},
    KindRow{"frame", PictureKind::Frame},
};
// A row added or removed stops the build until this count follows; the order of the rows is not
// checked.
static_assert(kKinds.size() == 29, "one row per word that decides a kind");

// The hyphen joins words, so "star" is not found in "star-shaped". Bytes outside ASCII count as
// boundaries.
bool isWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

bool ContainsWords(const std::string& text, const std::string& words) {
    // A rejected hit moves the search on by one character: in "starting star" the hit at 0 fails
    // on the 't' after it, and the one at 9 ends the text and matches.
    for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) {
        const size_t end = at + words.size();
        // Testing at == 0 first keeps at - 1 from wrapping around.
        if ((at == 0 || !isWordChar(text[at - 1])) &&
            (end == text.size() || !isWordChar(text[end])))
            return true;
    }
    return false;
}

PictureKind KindOf(const ManifestEntry& entry) {
    for (const KindRow& row : kKinds) {
        if (ContainsWords(entry.what, row.words)) return row.kind;
    }
    // An empty description ends up here too.
    return PictureKind::Panel;
}
