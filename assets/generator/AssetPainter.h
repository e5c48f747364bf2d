#pragma once
// Paints the placeholder picture of one manifest entry by its kind (read
// from the "what" column). Every picture carries its file name as label:
// centred on small pictures, small in a corner on large ones so that it never
// covers what the game puts on them. A hidden object and its panel thumbnail
// share colour and label so that one leads to the other; scene pictures are
// busy so objects hide in them; backdrops and the HUD's panel are dark and
// popups light, so that the game's yellow and black labels stand out;
// overlays (locks, ticks, stamps, stars, frames, outlines, paths, bars) are
// shapes on a transparent ground. A suspect looks the same wherever it is
// shown (line-up, jail, closing screen) and its clues carry its mark.
#include <cstdint>
#include <string>

#include "Canvas.h"
#include "Manifest.h"
#include "Suspect.h"

class AssetPainter {
public:
    static Canvas paint(const ManifestEntry& entry);

    // FNV-1a: the stable seed of every colour, shape, tone and sparkle.
    static uint32_t hash(const std::string& text);

private:
    static void paintClue(Canvas& c, const ManifestEntry& e);
    static void paintScanner(Canvas& c, const ManifestEntry& e);
    static void paintScene(Canvas& c, const ManifestEntry& e);
    static void paintObject(Canvas& c, const std::string& key, bool thumbnail);
    static void paintSemiDark(Canvas& c, const ManifestEntry& e);
    static void paintBars(Canvas& c, const ManifestEntry& e);
    static void paintParticle(Canvas& c);
    static void paintPadlock(Canvas& c);
    static void paintTick(Canvas& c);
    static void paintStamp(Canvas& c, const ManifestEntry& e);
    static void paintStar(Canvas& c);
    static void paintOutline(Canvas& c, const ManifestEntry& e);
    static void paintPath(Canvas& c, const ManifestEntry& e);
    static void paintLineUp(Canvas& c, const ManifestEntry& e);
    static void paintMapButton(Canvas& c, const ManifestEntry& e);
    static void paintBackdrop(Canvas& c, const ManifestEntry& e);
    static void paintPortrait(Canvas& c, const ManifestEntry& e);
    static void paintSuspect(Canvas& c, const ManifestEntry& e, const Suspect& s);
    static void paintTitle(Canvas& c, const ManifestEntry& e);
    static void paintPopup(Canvas& c, const ManifestEntry& e);
    static void paintHudPanel(Canvas& c, const ManifestEntry& e);
    static void paintFrame(Canvas& c, const ManifestEntry& e);
    static void paintPanel(Canvas& c, const ManifestEntry& e);
};
