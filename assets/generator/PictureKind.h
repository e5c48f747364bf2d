#pragma once
// What a placeholder picture stands for, read from the manifest's "what"
// column, so that new manifest lines get the look of their kind without a
// list of file names.
#include <string>

#include "Manifest.h"

enum class PictureKind {
    Clue,          // "..., marked by Rosa": the mark of the suspect it points to
    Scanner,       // the laboratory's scan, reading a suspect's print
    HiddenObject,  // "hidden object 3 of level 1 scene 2"
    Thumbnail,     // "panel thumbnail of hidden object ..."
    SemiDark,      // a dimming backdrop over the whole window
    Bars,          // jail bars over a picture
    Particle,      // the texture the sparkles tint
    Padlock,
    Tick,
    Stamp,
    Star,
    Outline,    // where puzzle pieces go
    Path,       // the level map's way between its buttons
    Scene,      // a hidden-object scene picture: busy, so objects hide in it
    LineUp,     // the suspects to choose from
    MapButton,  // "level map button of level 3"
    Button,
    Backdrop,  // a screen's background
    Portrait,  // a person: partner, suspect, investigator
    Title,     // a picture that is mostly its words
    Popup,     // a popup's body: light, for dark labels on it
    HudPanel,  // the strip under the HUD's yellow labels: dark
    Frame,     // a border around what other pictures show
    Panel,     // anything else: a coloured card
};

PictureKind KindOf(const ManifestEntry& entry);

// `words` in `text` with no letter, digit or '-' right before or after it.
bool ContainsWords(const std::string& text, const std::string& words);
