#include "Suspect.h"

#include <algorithm>
#include <array>
#include <utility>

#include "PictureKind.h"

namespace {

// Every name has its own first letter; the two of one line-up have colours
// far apart, and the six that are arrested have six different hues.
constexpr std::array kSuspects = {
    Suspect{"Rosa", {214, 48, 48, 255}},   // red
    Suspect{"Karl", {0, 150, 136, 255}},   // teal
    Suspect{"Otto", {240, 132, 20, 255}},  // orange
    Suspect{"Nina", {64, 164, 232, 255}},  // sky blue
    Suspect{"Yara", {236, 206, 30, 255}},  // yellow
    Suspect{"Hugo", {128, 82, 44, 255}},   // brown
    Suspect{"Greta", {46, 166, 62, 255}},  // green
    Suspect{"Lena", {232, 96, 172, 255}},  // pink
    Suspect{"Bruno", {42, 82, 206, 255}},  // blue
    Suspect{"Paul", {92, 92, 96, 255}},    // dark grey
    Suspect{"Vera", {146, 64, 196, 255}},  // violet
    Suspect{"Ivan", {156, 196, 40, 255}},  // lime
};
static_assert(kSuspects.size() == 12, "two suspects for each of the six line-ups");

}  // namespace

std::vector<const Suspect*> SuspectsNamedIn(const std::string& text) {
    std::vector<std::pair<size_t, const Suspect*>> named;
    for (const Suspect& s : kSuspects) {
        if (ContainsWords(text, s.name)) named.emplace_back(text.find(s.name), &s);
    }
    std::sort(named.begin(), named.end());
    std::vector<const Suspect*> suspects;
    for (const auto& [at, s] : named) suspects.push_back(s);
    return suspects;
}

const Suspect* SuspectOnSide(const std::string& text, const std::string& side) {
    for (const Suspect& s : kSuspects) {
        if (ContainsWords(text, std::string(s.name) + " " + side)) return &s;
    }
    return nullptr;
}
