/*
 * Builds the property list in memory as one string and leaves writing it to the caller. The seed
 * is the sole input, so equal seeds give identical text: it sets the start colour, particle count,
 * duration and speed, while the other values are fixed. Helpers append one key and value at a time
 * between a literal header and footer.
 */
#include "ParticlePlist.h"

#include <cmath>
#include <cstdio>

namespace {

void putReal(std::string& out, const char* key, double value) {
    char line[128];
    std::snprintf(line, sizeof line, "    <key>%s</key><real>%.3f</real>\n", key, value);
    out += line;
}

void putInteger(std::string& out, const char* key, int value) {
    char line[128];
    std::snprintf(line, sizeof line, "    <key>%s</key><integer>%d</integer>\n", key, value);
    out += line;
}

// A light, saturated colour (each channel 0..1) from the seed's hue.
void hueColour(uint32_t seed, double rgb[3]) {
    // h lies in [0, 6): its whole part picks a table row, and x is the channel that ramps between
    // neighbouring hues. Seed 90 gives h 1.5, x 0.5 and row 1, {0.5, 1, 0}, which the last step
    // lifts to {0.7, 1.0, 0.4}.
    const double h = (seed % 360) / 60.0;
    const double x = 1.0 - std::abs(std::fmod(h, 2.0) - 1.0);
    const double table[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    for (int i = 0; i < 3; ++i) rgb[i] = 0.4 + 0.6 * table[static_cast<int>(h) % 6][i];
}

}  // namespace

std::string ParticlePlist::sparkle(uint32_t seed) {
    double rgb[3];
    hueColour(seed, rgb);
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    putInteger(out, "maxParticles", 40 + static_cast<int>(seed % 21));
    // Dropping the low 8 bits gives 0.5 to 1.0 in steps of 0.1, so seeds 0 to 255 share 0.5 and
    // differ in colour and count instead.
    putReal(out, "duration", 0.5 + ((seed >> 8) % 6) / 10.0);
    putReal(out, "particleLifespan", 0.6);
    putReal(out, "particleLifespanVariance", 0.2);
    putReal(out, "angle", 90);
    putReal(out, "angleVariance", 180);
    putReal(out, "speed", 80 + (seed >> 12) % 60);
    putReal(out, "speedVariance", 30);
    putReal(out, "gravityx", 0);
    putReal(out, "gravityy", -40);
    putReal(out, "sourcePositionVariancex", 10);
    putReal(out, "sourcePositionVariancey", 10);
    putReal(out, "startParticleSize", 16);
    putReal(out, "startParticleSizeVariance", 6);
    putReal(out, "finishParticleSize", 4);
    putReal(out, "startColorRed", rgb[0]);
    putReal(out, "startColorGreen", rgb[1]);
    putReal(out, "startColorBlue", rgb[2]);
    putReal(out, "startColorAlpha", 1);
    putReal(out, "finishColorRed", 1);
    putReal(out, "finishColorGreen", 1);
    putReal(out, "finishColorBlue", 1);
    putReal(out, "finishColorAlpha", 0);
    out += "    <key>textureFileName</key><string>";
    out += kTexture;
    out += "</string>\n</dict>\n</plist>\n";
    return out;
}
