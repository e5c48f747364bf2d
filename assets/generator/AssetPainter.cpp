#include "AssetPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

Rgba hueColour(uint32_t seed, double saturation, double value) {
    const double h = (seed % 360) / 60.0;
    const double c = value * saturation;
    const double x = c * (1.0 - std::abs(std::fmod(h, 2.0) - 1.0));
    const double m = value - c;
    const double table[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    const auto& t = table[static_cast<int>(h) % 6];
    auto byte = [m](double v) { return static_cast<uint8_t>(std::lround((v + m) * 255)); };
    return {byte(t[0]), byte(t[1]), byte(t[2]), 255};
}

Rgba colourFor(const std::string& key) {
    const uint32_t h = AssetPainter::hash(key);
    return hueColour(h, 0.55 + ((h >> 9) % 25) / 100.0, 0.75 + ((h >> 17) % 20) / 100.0);
}

Rgba darker(Rgba c) {
    return {static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2),
            static_cast<uint8_t>(c.b / 2), c.a};
}

Rgba textColourOn(Rgba c) {
    const int luminance = (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
    return luminance > 140 ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Consumes `word` at `pos` when it is there.
bool take(const std::string& text, size_t& pos, const std::string& word) {
    if (text.compare(pos, word.size(), word) != 0) return false;
    pos += word.size();
    return true;
}

// The key that a hidden object and its thumbnail share, as a label like
// "L2 S3 #7" (level 2, scene 3, object 7); empty for other pictures.
// First scenes: "L1_objects_7.png", "L2_object07.png", "L4_objects07.png" and
// "L1_thumb_7.png", "L2_thumb07.png"; later scenes: "L2_02_object_07.png".
std::string hiddenObjectKey(const std::string& name, bool& thumbnail) {
    if (name.size() < 4 || name[0] != 'L' || !isDigit(name[1]) || name[2] != '_') return {};
    size_t pos = 3;
    int scene = 1;
    if (name.size() > 6 && name[3] == '0' && isDigit(name[4]) && name[5] == '_') {
        scene = name[4] - '0' + 1;
        pos = 6;
    }
    thumbnail = take(name, pos, "thumb");
    if (!thumbnail && !take(name, pos, "objects") && !take(name, pos, "object")) return {};
    take(name, pos, "_");
    int number = 0;
    const size_t digitsAt = pos;
    for (; pos < name.size() && isDigit(name[pos]); ++pos) number = number * 10 + name[pos] - '0';
    if (pos == digitsAt || name.compare(pos, std::string::npos, ".png") != 0) return {};
    return "L" + name.substr(1, 1) + " S" + std::to_string(scene) + " #" + std::to_string(number);
}

// Animation frames "Level_3_2.png" share the colour of their scene and shift
// their stripes by the frame number, so the picture seems to shimmer.
bool animationFrame(const std::string& name, std::string& key, int& frame) {
    if (name.size() != 13 || name.compare(0, 6, "Level_") != 0 || !isDigit(name[6]) ||
        name[7] != '_' || !isDigit(name[8]) || name.compare(9, 4, ".png") != 0) {
        return false;
    }
    key = name.substr(0, 7);
    frame = name[8] - '0';
    return true;
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

uint32_t AssetPainter::hash(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

Canvas AssetPainter::paint(const ManifestEntry& e) {
    Canvas c(e.width, e.height);
    bool thumbnail = false;
    const std::string objectKey = hiddenObjectKey(e.name, thumbnail);
    if (!objectKey.empty()) {
        paintObject(c, objectKey, thumbnail);
    } else if (startsWith(e.what, "semi-dark")) {
        paintSemiDark(c, e);
    } else if (e.what.find("bars") != std::string::npos) {
        paintBars(c, e);
    } else if (startsWith(e.what, "particle")) {
        paintParticle(c);
    } else if (e.width >= 1024 && e.height >= 768) {
        paintScene(c, e);
    } else {
        paintPanel(c, e);
    }
    return c;
}

void AssetPainter::paintScene(Canvas& c, const ManifestEntry& e) {
    std::string key = e.name;
    int frame = 0;
    animationFrame(e.name, key, frame);
    const uint32_t seed = hash(key);
    const Rgba base = colourFor(key);
    c.diagonalStripes(24, frame * 6, base, hueColour(seed + 40, 0.5, 0.6));
    // Scattered shapes of many colours: the clutter that objects hide in.
    uint32_t state = seed | 1u;
    auto next = [&state](uint32_t range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % range);
    };
    for (int i = 0; i < 90; ++i) {
        const int x = next(static_cast<uint32_t>(c.width())) + frame * 2;
        const int y = next(static_cast<uint32_t>(c.height()));
        const int size = 15 + next(70);
        const Rgba colour = hueColour(static_cast<uint32_t>(next(360)), 0.6, 0.85);
        switch (i % 3) {
            case 0:
                c.fillCircle(x, y, size / 2, colour);
                break;
            case 1:
                c.fillRect(x - size / 2, y - size / 3, size, size * 2 / 3, colour);
                break;
            default:
                c.fillDiamond(x, y, size / 2, colour);
                break;
        }
    }
    const int bandH = c.height() / 10;
    c.fillRect(0, bandH / 2, c.width(), bandH, darker(base));
    c.drawLabel(e.name, 8, bandH / 2, c.width() - 16, bandH, textColourOn(darker(base)));
}

void AssetPainter::paintObject(Canvas& c, const std::string& key, bool thumbnail) {
    const Rgba colour = colourFor(key);
    const int w = c.width(), h = c.height();
    const int inset = thumbnail ? 6 : 0;
    if (thumbnail) {
        c.fill({245, 240, 225, 255});
        c.frameRect(0, 0, w, h, 2, {90, 80, 60, 255});
    }
    // The shape follows the object, not the picture, so both show the same one.
    switch (AssetPainter::hash(key) % 3) {
        case 0:
            c.fillRect(inset, inset, w - 2 * inset, h - 2 * inset, colour);
            break;
        case 1:
            c.fillCircle(w / 2, h / 2, std::min(w, h) / 2 - inset, colour);
            break;
        default:
            c.fillDiamond(w / 2, h / 2, std::min(w, h) / 2 - inset, colour);
            break;
    }
    c.frameRect(inset, inset, w - 2 * inset, h - 2 * inset, 2, darker(colour));
    const int pad = std::min(w, h) / 6;
    c.drawLabel(key, pad, pad, w - 2 * pad, h - 2 * pad, textColourOn(colour));
}

void AssetPainter::paintSemiDark(Canvas& c, const ManifestEntry& e) {
    c.fill({0, 0, 0, 160});
    c.drawLabel(e.name, 8, 8, c.width() / 3, 24, {200, 200, 200, 200});
}

void AssetPainter::paintBars(Canvas& c, const ManifestEntry& e) {
    const Rgba steel{110, 115, 125, 255};
    const int spacing = std::max(c.width() / 12, 8);
    for (int x = spacing / 2; x < c.width(); x += spacing)
        c.fillRect(x - 6, 0, 12, c.height(), steel);
    c.fillRect(0, c.height() / 8, c.width(), 14, steel);
    c.fillRect(0, c.height() * 7 / 8, c.width(), 14, steel);
    // The label sits on a plate so that the bars do not cut through it.
    const int plateY = c.height() / 8 + 20;
    c.fillRect(c.width() / 4, plateY, c.width() / 2, 34, {60, 62, 70, 255});
    c.drawLabel(e.name, c.width() / 4 + 4, plateY + 2, c.width() / 2 - 8, 30, {255, 255, 255, 255});
}

void AssetPainter::paintParticle(Canvas& c) {
    // White so that the emitter's colours tint it; alpha fades to the rim.
    const double r = c.width() / 2.0;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
            const double alpha = std::clamp(1.0 - d, 0.0, 1.0);
            c.setPixel(x, y, {255, 255, 255, static_cast<uint8_t>(alpha * 255)});
        }
    }
}

void AssetPainter::paintPanel(Canvas& c, const ManifestEntry& e) {
    const Rgba colour = colourFor(e.name);
    c.fill(colour);
    const int border = std::max(1, std::min(c.width(), c.height()) / 20);
    c.frameRect(0, 0, c.width(), c.height(), border, darker(colour));
    const int pad = border + 1;
    c.drawLabel(e.name, pad, pad, c.width() - 2 * pad, c.height() - 2 * pad, textColourOn(colour));
}
