#pragma once
// Paints the placeholder picture of one manifest entry. Every picture gets a
// colour of its own and its file name as label; a hidden object and its
// panel thumbnail share colour and label so that one leads to the other;
// window-sized pictures are busy (stripes and shapes) so objects hide in them.
#include <cstdint>
#include <string>

#include "Canvas.h"
#include "Manifest.h"

class AssetPainter {
public:
    static Canvas paint(const ManifestEntry& entry);

    // FNV-1a: the stable seed of every colour, shape, tone and sparkle.
    static uint32_t hash(const std::string& text);

private:
    static void paintScene(Canvas& c, const ManifestEntry& e);
    static void paintObject(Canvas& c, const std::string& key, bool thumbnail);
    static void paintSemiDark(Canvas& c, const ManifestEntry& e);
    static void paintBars(Canvas& c, const ManifestEntry& e);
    static void paintParticle(Canvas& c);
    static void paintPanel(Canvas& c, const ManifestEntry& e);
};
