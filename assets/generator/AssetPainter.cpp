#include "AssetPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "PictureKind.h"

namespace {

// Pictures with both sides at least this long carry their label in a corner.
constexpr int kLargeSide = 250;
constexpr int kMaxTitleScale = 6;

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

constexpr Rgba kInk{20, 20, 24, 255};
constexpr Rgba kPaper{240, 240, 236, 255};
constexpr Rgba kParchment{242, 233, 208, 255};
constexpr Rgba kBrown{105, 80, 50, 255};
constexpr Rgba kGold{222, 178, 48, 255};
constexpr Rgba kDarkGold{96, 66, 12, 255};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number right after `word` in `text`, or -1.
int numberAfter(const std::string& text, const std::string& word) {
    const size_t at = text.find(word);
    if (at == std::string::npos) return -1;
    size_t pos = at + word.size();
    if (pos >= text.size() || !isDigit(text[pos])) return -1;
    int n = 0;
    for (; pos < text.size() && isDigit(text[pos]); ++pos) n = n * 10 + text[pos] - '0';
    return n;
}

// The key that a hidden object and its thumbnail share, as a label like
// "L2 S3 #7", from "hidden object 7 of level 2 scene 3".
std::string hiddenObjectKey(const std::string& what) {
    const int object = numberAfter(what, "hidden object ");
    const int level = numberAfter(what, " of level ");
    const int scene = numberAfter(what, " scene ");
    return "L" + std::to_string(level) + " S" + std::to_string(scene) + " #" +
           std::to_string(object);
}

bool isLarge(const Canvas& c) {
    return std::min(c.width(), c.height()) >= kLargeSide;
}

enum class Corner { TopLeft, TopRight, BottomLeft };

// The file name, small, on a plate in a top corner `inset` pixels in.
void cornerLabel(Canvas& c, const std::string& text, int inset, Rgba ink, Rgba plate,
                 Corner corner = Corner::TopLeft) {
    const int pad = 3;
    int scale = std::min(c.width(), c.height()) >= 400 ? 2 : 1;
    if (Canvas::textWidth(text, scale) + 2 * (inset + pad) > c.width()) scale = 1;
    const int plateW = Canvas::textWidth(text, scale) + 2 * pad;
    const int plateH = Canvas::textHeight(scale) + 2 * pad;
    const int x = corner == Corner::TopRight ? c.width() - inset - plateW : inset;
    const int y = corner == Corner::BottomLeft ? c.height() - inset - plateH : inset;
    c.fillRect(x, y, plateW, plateH, plate);
    c.drawText(text, x + pad, y + pad, scale, ink);
}

// The file name centred in the picture, or small in a corner when it is large.
void nameLabel(Canvas& c, const std::string& name, int inset, Rgba ground) {
    if (isLarge(c)) {
        cornerLabel(c, name, inset, textColourOn(ground), ground);
    } else {
        const int pad = inset + 1;
        c.drawLabel(name, pad, pad, c.width() - 2 * pad, c.height() - 2 * pad,
                    textColourOn(ground));
    }
}

void card(Canvas& c, Rgba ground, Rgba border, int thickness) {
    c.fill(ground);
    c.frameRect(0, 0, c.width(), c.height(), thickness, border);
}

int borderFor(const Canvas& c) {
    return std::max(1, std::min(c.width(), c.height()) / 20);
}

// A head and shoulders, `size` pixels high, its top centre at x, y.
void silhouette(Canvas& c, int x, int y, int size, Rgba colour) {
    const int head = size * 18 / 100;
    c.fillCircle(x, y + head, head, colour);
    const double top = y + head * 2.3, bottom = y + size, half = size * 0.36;
    c.fillPolygon({{x - half * 0.55, top},
                   {x + half * 0.55, top},
                   {x + half, top + size * 0.2},
                   {x + half, bottom},
                   {x - half, bottom},
                   {x - half, top + size * 0.2}},
                  colour);
}

// Dashes along a line: `dash` pixels drawn, then as many left out.
void dashedLine(Canvas& c, double x0, double y0, double x1, double y1, int dash, int thickness,
                Rgba colour) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    for (double at = 0; at < length; at += 2.0 * dash) {
        const double a = at / length, b = std::min(at + dash, length) / length;
        c.drawLine(static_cast<int>(x0 + (x1 - x0) * a), static_cast<int>(y0 + (y1 - y0) * a),
                   static_cast<int>(x0 + (x1 - x0) * b), static_cast<int>(y0 + (y1 - y0) * b),
                   thickness, colour);
    }
}

std::vector<std::pair<double, double>> starPoints(double cx, double cy, double outer) {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? outer * 0.45 : outer;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        points.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    return points;
}

}  // namespace

uint32_t AssetPainter::hash(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

Canvas AssetPainter::paint(const ManifestEntry& e) {
    Canvas c(e.width, e.height);
    switch (KindOf(e)) {
        case PictureKind::HiddenObject:
            paintObject(c, hiddenObjectKey(e.what), false);
            break;
        case PictureKind::Thumbnail:
            paintObject(c, hiddenObjectKey(e.what), true);
            break;
        case PictureKind::SemiDark:
            paintSemiDark(c, e);
            break;
        case PictureKind::Bars:
            paintBars(c, e);
            break;
        case PictureKind::Particle:
            paintParticle(c);
            break;
        case PictureKind::Padlock:
            paintPadlock(c);
            break;
        case PictureKind::Tick:
            paintTick(c);
            break;
        case PictureKind::Stamp:
            paintStamp(c, e);
            break;
        case PictureKind::Star:
            paintStar(c);
            break;
        case PictureKind::Outline:
            paintOutline(c, e);
            break;
        case PictureKind::Path:
            paintPath(c, e);
            break;
        case PictureKind::Scene:
            paintScene(c, e);
            break;
        case PictureKind::LineUp:
            paintLineUp(c, e);
            break;
        case PictureKind::MapButton:
            paintMapButton(c, e);
            break;
        case PictureKind::Button:
            paintPanel(c, e);
            break;
        case PictureKind::Backdrop:
            paintBackdrop(c, e);
            break;
        case PictureKind::Portrait:
            paintPortrait(c, e);
            break;
        case PictureKind::Title:
            paintTitle(c, e);
            break;
        case PictureKind::Popup:
            paintPopup(c, e);
            break;
        case PictureKind::HudPanel:
            paintHudPanel(c, e);
            break;
        case PictureKind::Frame:
            paintFrame(c, e);
            break;
        case PictureKind::Panel:
            paintPanel(c, e);
            break;
    }
    return c;
}

// Animation frames ("..., animation frame 3") share the colours of their
// scene and shift their stripes and shapes by the frame number, so the
// picture seems to shimmer.
void AssetPainter::paintScene(Canvas& c, const ManifestEntry& e) {
    const size_t frameAt = e.what.find(", animation frame ");
    const std::string key = frameAt == std::string::npos ? e.name : e.what.substr(0, frameAt);
    const int frame = std::max(0, numberAfter(e.what, "animation frame "));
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
    cornerLabel(c, e.name, 6, kPaper, darker(darker(base)));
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
    // The other corner than the picture it dims, so the two labels do not mix.
    cornerLabel(c, e.name, 6, {200, 200, 200, 200}, {0, 0, 0, 160}, Corner::TopRight);
}

void AssetPainter::paintBars(Canvas& c, const ManifestEntry& e) {
    const Rgba steel{110, 115, 125, 255};
    const int spacing = std::max(c.width() / 12, 8);
    for (int x = spacing / 2; x < c.width(); x += spacing)
        c.fillRect(x - 6, 0, 12, c.height(), steel);
    c.fillRect(0, c.height() / 8, c.width(), 14, steel);
    c.fillRect(0, c.height() * 7 / 8, c.width(), 14, steel);
    // Not the top left, where the picture behind the bars has its label.
    cornerLabel(c, e.name, 6, kPaper, {60, 62, 70, 255}, Corner::BottomLeft);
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

void AssetPainter::paintPadlock(Canvas& c) {
    const int w = c.width(), h = c.height();
    const int bodyTop = h * 42 / 100;
    c.fillRing(w / 2, bodyTop, w * 36 / 100, w * 20 / 100, kDarkGold);
    c.fillRing(w / 2, bodyTop, w * 32 / 100, w * 24 / 100, {190, 190, 200, 255});
    c.fillRect(0, bodyTop, w, h - bodyTop, kDarkGold);
    c.fillRect(2, bodyTop + 2, w - 4, h - bodyTop - 4, kGold);
    const int keyY = bodyTop + (h - bodyTop) * 2 / 5;
    c.fillCircle(w / 2, keyY, std::max(2, w / 10), kDarkGold);
    c.fillRect(w / 2 - std::max(1, w / 20), keyY, std::max(2, w / 10), (h - bodyTop) / 3,
               kDarkGold);
}

void AssetPainter::paintTick(Canvas& c) {
    const int w = c.width(), h = c.height();
    const int thickness = std::max(3, w / 6);
    const int x0 = w * 15 / 100, y0 = h * 55 / 100, x1 = w * 42 / 100, y1 = h * 80 / 100;
    const int x2 = w * 87 / 100, y2 = h * 20 / 100;
    for (const auto& [extra, colour] :
         {std::pair{4, Rgba{10, 60, 20, 255}}, std::pair{0, Rgba{60, 200, 80, 255}}}) {
        c.drawLine(x0, y0, x1, y1, thickness + extra, colour);
        c.drawLine(x1, y1, x2, y2, thickness + extra, colour);
    }
}

// A rubber stamp: its word (the "what" before " stamp") in a red border,
// the file name small under it; the ground shows through.
void AssetPainter::paintStamp(Canvas& c, const ManifestEntry& e) {
    const Rgba red{200, 30, 40, 255};
    const int w = c.width(), h = c.height();
    const int t = std::max(3, h / 16);
    c.frameRect(t, t, w - 2 * t, h - 2 * t, t, red);
    const size_t stampAt = e.what.rfind(" stamp");
    const std::string word = e.what.substr(0, stampAt);
    const int inner = 3 * t;
    c.drawLabel(word, inner, inner, w - 2 * inner, h - 2 * inner - Canvas::textHeight(1) - 4, red);
    c.drawText(e.name, (w - Canvas::textWidth(e.name, 1)) / 2, h - inner - Canvas::textHeight(1), 1,
               red);
}

void AssetPainter::paintStar(Canvas& c) {
    const double cx = c.width() / 2.0, cy = c.height() * 0.53;
    const double r = std::min(c.width(), c.height()) * 0.48;
    c.fillPolygon(starPoints(cx, cy, r), kDarkGold);
    c.fillPolygon(starPoints(cx, cy, r * 0.82), {250, 205, 50, 255});
}

// Where pieces go: a dashed border around a faint ground.
void AssetPainter::paintOutline(Canvas& c, const ManifestEntry& e) {
    const int w = c.width(), h = c.height();
    c.fill({255, 255, 255, 40});
    const Rgba line{250, 250, 250, 230};
    const int t = 4, dash = 14;
    dashedLine(c, t, t, w - t, t, dash, t, line);
    dashedLine(c, w - t, t, w - t, h - t, dash, t, line);
    dashedLine(c, w - t, h - t, t, h - t, dash, t, line);
    dashedLine(c, t, h - t, t, t, dash, t, line);
    cornerLabel(c, e.name, 2 * t, kInk, {250, 250, 250, 200});
}

// A dashed trail winding across the picture.
void AssetPainter::paintPath(Canvas& c, const ManifestEntry& e) {
    const int w = c.width(), h = c.height();
    constexpr int kBends = 6;
    const int thickness = std::max(6, h / 45);
    for (const auto& [extra, colour] :
         {std::pair{4, Rgba{60, 45, 25, 255}}, std::pair{0, Rgba{240, 220, 150, 255}}}) {
        for (int i = 0; i < kBends; ++i) {
            auto at = [&](int k) {
                return std::pair{w * (0.08 + 0.84 * k / kBends),
                                 h * (0.5 + 0.32 * std::sin(k * 1.3))};
            };
            const auto [x0, y0] = at(i);
            const auto [x1, y1] = at(i + 1);
            dashedLine(c, x0, y0, x1, y1, 3 * thickness, thickness + extra, colour);
        }
    }
    cornerLabel(c, e.name, 4, kPaper, {60, 45, 25, 255});
}

// Two suspects side by side, one to each arrest button.
void AssetPainter::paintLineUp(Canvas& c, const ManifestEntry& e) {
    const Rgba ground{188, 196, 210, 255};
    card(c, ground, {50, 56, 70, 255}, borderFor(c) / 2 + 1);
    const int size = c.height() * 55 / 100;
    for (int i : {1, 3}) silhouette(c, c.width() * i / 4, c.height() / 10, size, {70, 78, 96, 255});
    cornerLabel(c, e.name, borderFor(c) / 2 + 3, kInk, ground);
}

// The level's number large, above the padlock's place at the bottom left.
void AssetPainter::paintMapButton(Canvas& c, const ManifestEntry& e) {
    const Rgba colour = colourFor(e.name);
    const int border = borderFor(c);
    card(c, colour, darker(colour), border);
    const Rgba ink = textColourOn(colour);
    c.drawText(e.name, (c.width() - Canvas::textWidth(e.name, 1)) / 2, border + 3, 1, ink);
    const int top = c.height() * 20 / 100;
    c.drawLabel(std::to_string(numberAfter(e.what, "button of level ")), 0, top, c.width(),
                c.height() * 55 / 100, ink);
}

void AssetPainter::paintBackdrop(Canvas& c, const ManifestEntry& e) {
    const uint32_t seed = hash(e.name);
    const Rgba base = hueColour(seed, 0.35, 0.30);
    c.diagonalStripes(48, 0, base, hueColour(seed, 0.35, 0.36));
    cornerLabel(c, e.name, 6, {210, 210, 210, 255}, darker(base));
}

// A person's chosen picture ("..., chosen") has the colours of the other
// and a bright border.
void AssetPainter::paintPortrait(Canvas& c, const ManifestEntry& e) {
    const size_t chosenAt = e.what.find(", chosen");
    const bool chosen = chosenAt != std::string::npos;
    const Rgba ground = hueColour(hash(chosen ? e.what.substr(0, chosenAt) : e.what), 0.30, 0.62);
    const int border = chosen ? std::max(4, std::min(c.width(), c.height()) / 14) : borderFor(c);
    card(c, ground, chosen ? Rgba{255, 214, 40, 255} : darker(ground), border);
    silhouette(c, c.width() / 2, c.height() * 22 / 100, c.height() * 78 / 100, darker(ground));
    cornerLabel(c, e.name, border + 2, textColourOn(ground), ground);
}

// Mostly its words: the label large on a dark card, on one line in the
// middle four fifths where it fits, so that pictures beside it leave it be.
// A popup's title peeks out above the popup: its label keeps to the top half.
void AssetPainter::paintTitle(Canvas& c, const ManifestEntry& e) {
    const Rgba colour = hueColour(hash(e.name), 0.6, 0.42);
    const int border = borderFor(c);
    card(c, colour, darker(colour), border);
    const int pad = border + 2;
    const bool popup = e.what.find("popup") != std::string::npos;
    const int boxH = (popup ? c.height() / 2 : c.height()) - 2 * pad;
    int scale = kMaxTitleScale;
    while (scale > 1 && (Canvas::textWidth(e.name, scale) > c.width() * 4 / 5 ||
                         Canvas::textHeight(scale) > boxH))
        --scale;
    if (Canvas::textWidth(e.name, scale) > c.width() - 2 * pad) {
        c.drawLabel(e.name, pad, pad, c.width() - 2 * pad, boxH, kPaper);
        return;
    }
    c.drawText(e.name, (c.width() - Canvas::textWidth(e.name, scale)) / 2,
               pad + (boxH - Canvas::textHeight(scale)) / 2, scale, kPaper);
}

// Light, so that dark labels read on it; its contents go in the middle.
void AssetPainter::paintPopup(Canvas& c, const ManifestEntry& e) {
    const int border = std::max(3, std::min(c.width(), c.height()) / 40);
    card(c, kParchment, kBrown, border);
    c.frameRect(2 * border, 2 * border, c.width() - 4 * border, c.height() - 4 * border, 1, kBrown);
    nameLabel(c, e.name, 2 * border + 3, kParchment);
}

// Dark, under the HUD's yellow clock, score and hints count.
void AssetPainter::paintHudPanel(Canvas& c, const ManifestEntry& e) {
    const Rgba ground{30, 36, 52, 255};
    card(c, ground, {84, 96, 124, 255}, 4);
    cornerLabel(c, e.name, 8, {150, 156, 170, 255}, ground);
}

// A border around the pictures shown in it; its label on the top edge, in
// the middle, where the pictures inside leave room.
void AssetPainter::paintFrame(Canvas& c, const ManifestEntry& e) {
    const int w = c.width(), h = c.height();
    const int t = std::max(6, std::min(w, h) / 30);
    c.frameRect(0, 0, w, h, t, {60, 50, 40, 255});
    c.frameRect(2, 2, w - 4, h - 4, t - 4, {225, 200, 140, 255});
    const int scale = std::min(w, h) >= 400 ? 2 : 1;
    const int plateW = Canvas::textWidth(e.name, scale) + 12;
    const int plateH = Canvas::textHeight(scale) + 8;
    const int x = (w - plateW) / 2;
    c.fillRect(x, 0, plateW, plateH, {60, 50, 40, 255});
    c.drawText(e.name, x + 6, 4, scale, kPaper);
}

void AssetPainter::paintPanel(Canvas& c, const ManifestEntry& e) {
    const Rgba colour = colourFor(e.name);
    const int border = borderFor(c);
    card(c, colour, darker(colour), border);
    if (isLarge(c)) {
        c.fillCircle(c.width() / 2, c.height() / 2, std::min(c.width(), c.height()) / 3,
                     darker(colour));
    }
    nameLabel(c, e.name, border + 1, colour);
}
