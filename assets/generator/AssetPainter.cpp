#include "AssetPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "BitmapFont.h"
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

// The level map's buttons in level order and the place where the map centres
// its path picture, in design points (y up); the path runs through the buttons.
constexpr std::pair<double, double> kPathCentre{510, 315};
constexpr std::array kMapButtons = {
    std::pair{133.593414, 490.76123},   // level 1
    std::pair{697.636475, 394.862579},  // level 2
    std::pair{542.966431, 242.138062},  // level 3
    std::pair{318.41925, 182.231796},   // level 4
    std::pair{866.411682, 146.32045},   // level 5
    std::pair{776.592773, 499.0},       // level 6
};
static_assert(kMapButtons.size() == 6, "one button per level");

// The arrest popup centres its line-up in the window and puts its two Arrest
// buttons (60 pixels high) at these design points: a suspect stands above each.
constexpr std::pair<double, double> kLineUpCentre{512, 384};
constexpr std::array kArrestButtons = {
    std::pair{328.309052, 297.099426},
    std::pair{666.832153, 297.099426},
};
static_assert(kArrestButtons.size() == 2, "a left and a right button");
constexpr int kArrestButtonHalfHeight = 30;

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

Rgba lighter(Rgba c) {
    auto up = [](uint8_t v) { return static_cast<uint8_t>(v + (255 - v) * 3 / 5); };
    return {up(c.r), up(c.g), up(c.b), c.a};
}

// The suspect's letter, `height` pixels high at the most, centred on cx, cy
// over the suspect's colour.
void suspectLetter(Canvas& c, const Suspect& s, int cx, int cy, int height) {
    const int scale = std::max(1, height / BitmapFont::kGlyphHeight);
    c.drawText(s.letter(), cx - Canvas::textWidth(s.letter(), scale) / 2,
               cy - Canvas::textHeight(scale) / 2, scale, textColourOn(s.colour));
}

// A suspect's mark: a disc of its colour with a dark rim, its letter large in it.
void suspectMark(Canvas& c, const Suspect& s, int cx, int cy, int radius) {
    c.fillCircle(cx, cy, radius, darker(s.colour));
    c.fillCircle(cx, cy, radius * 86 / 100, s.colour);
    suspectLetter(c, s, cx, cy, radius * 6 / 5);
}

// A suspect's name on a plate of its colour at most `maxW` wide, its top
// centre at cx, top; the plate's height.
int namePlate(Canvas& c, const Suspect& s, int cx, int top, int maxW, int maxScale) {
    int scale = maxScale;
    while (scale > 1 && Canvas::textWidth(s.name, scale) + 4 * scale + 4 > maxW) --scale;
    const int w = Canvas::textWidth(s.name, scale) + 4 * scale + 4;
    const int h = Canvas::textHeight(scale) + 2 * scale + 4;
    c.fillRect(cx - w / 2, top, w, h, darker(s.colour));
    c.fillRect(cx - w / 2 + 2, top + 2, w - 4, h - 4, s.colour);
    c.drawText(s.name, cx - Canvas::textWidth(s.name, scale) / 2, top + scale + 2, scale,
               textColourOn(s.colour));
    return h;
}

// A suspect as the line-up and the jail show it, in a box `w` x `h` whose top
// centre is at cx, top: the name on top, below it the figure in the suspect's
// colour, standing on the box's bottom, with the letter large on its chest.
void suspectFigure(Canvas& c, const Suspect& s, int cx, int top, int w, int h) {
    const int plate = namePlate(c, s, cx, top, w, std::max(1, h / 70));
    const int rim = std::max(2, h / 60);
    // The figure is 0.72 of its height wide.
    const int size = std::min(h - plate - 2 * rim - h / 30, w * 100 / 72 - 2 * rim);
    const int y = top + h - size - rim;
    silhouette(c, cx, y - rim, size + 2 * rim, darker(s.colour));
    silhouette(c, cx, y, size, s.colour);
    suspectLetter(c, s, cx, y + size * 71 / 100, size * 26 / 100);
}

// The pixels of `from` that are not clear, in its rows above `rows`.
void drawRowsOver(Canvas& to, const Canvas& from, int rows) {
    const auto& p = from.pixels();
    for (int y = 0; y < std::min(rows, from.height()); ++y) {
        for (int x = 0; x < from.width(); ++x) {
            const size_t at = (static_cast<size_t>(y) * from.width() + x) * 4;
            if (p[at + 3] > 0) to.setPixel(x, y, {p[at], p[at + 1], p[at + 2], p[at + 3]});
        }
    }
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
        case PictureKind::Clue:
            paintClue(c, e);
            break;
        case PictureKind::Scanner:
            paintScanner(c, e);
            break;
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

// A clue: a card with the mark of each suspect it points to ("marked by Rosa
// and Vera"), side by side; where it fits, the name above each mark, clear of
// the tick that the inventory lays over its middle, and the file name under.
void AssetPainter::paintClue(Canvas& c, const ManifestEntry& e) {
    const auto suspects = SuspectsNamedIn(e.what.substr(e.what.find("marked by")));
    if (suspects.empty()) return paintPanel(c, e);
    const int w = c.width(), h = c.height();
    const int border = std::max(2, borderFor(c) / 2);
    card(c, kParchment, kBrown, border);
    const bool named = std::min(w, h) >= 100;
    const int labelH = named ? 2 * BitmapFont::kLineHeight + 4 : 0;
    const int columnW = (w - 2 * border) / static_cast<int>(suspects.size());
    for (size_t i = 0; i < suspects.size(); ++i) {
        const int cx = border + columnW * static_cast<int>(i) + columnW / 2;
        const int top = border + 3;
        const int plate = named ? namePlate(c, *suspects[i], cx, top, columnW - 4, 4) + 3 : 0;
        const int areaH = h - top - plate - border - labelH;
        suspectMark(c, *suspects[i], cx, top + plate + areaH / 2,
                    std::min(columnW, areaH) * 45 / 100);
    }
    if (named)
        c.drawLabel(e.name, border + 2, h - border - labelH, w - 2 * border - 4, labelH, kInk);
}

// Frame N of M of the laboratory's scan ("frame 31 of 61, reading Otto's
// print"): a beam sweeps down the screen, and above it the print reads as the
// suspect's mark and name.
void AssetPainter::paintScanner(Canvas& c, const ManifestEntry& e) {
    const int w = c.width(), h = c.height();
    const Rgba ground{14, 40, 44, 255}, grid{34, 84, 86, 255}, beam{130, 255, 180, 255};
    c.fill(ground);
    const int step = std::max(8, w / 10);
    for (int x = step; x < w; x += step) c.fillRect(x, 0, 1, h, grid);
    for (int y = step; y < h; y += step) c.fillRect(0, y, w, 1, grid);
    c.frameRect(0, 0, w, h, 4, grid);
    const int cx = w / 2, cy = h * 45 / 100, radius = std::min(w, h) * 28 / 100;
    c.fillRing(cx, cy, radius, radius - 3, beam);
    const auto suspects = SuspectsNamedIn(e.what);
    const int frames = numberAfter(e.what, " of ");
    const int frame = numberAfter(e.what, "animation frame ");
    const int scanned = frames > 0 ? h * std::clamp(frame, 0, frames) / frames : h;
    if (!suspects.empty()) {
        Canvas print(w, h);
        suspectMark(print, *suspects.front(), cx, cy, radius);
        namePlate(print, *suspects.front(), cx, cy + radius + h / 20, w, 3);
        drawRowsOver(c, print, scanned);
    }
    c.fillRect(0, scanned - 2, w, 4, beam);
    cornerLabel(c, e.name, 6, kPaper, ground);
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

// A dashed trail from each level's button to the next one's.
void AssetPainter::paintPath(Canvas& c, const ManifestEntry& e) {
    const double left = kPathCentre.first - c.width() / 2.0;
    const double top = kPathCentre.second + c.height() / 2.0;
    auto at = [&](size_t i) {
        return std::pair{kMapButtons[i].first - left, top - kMapButtons[i].second};
    };
    const int thickness = std::max(6, c.height() / 45);
    for (const auto& [extra, colour] :
         {std::pair{4, Rgba{60, 45, 25, 255}}, std::pair{0, Rgba{240, 220, 150, 255}}}) {
        for (size_t i = 0; i + 1 < kMapButtons.size(); ++i) {
            const auto [x0, y0] = at(i);
            const auto [x1, y1] = at(i + 1);
            dashedLine(c, x0, y0, x1, y1, 3 * thickness, thickness + extra, colour);
        }
    }
    // Level 1's button covers the top left corner.
    cornerLabel(c, e.name, 4, kPaper, {60, 45, 25, 255}, Corner::BottomLeft);
}

// The two suspects ("line-up: Rosa left, Karl right"), each standing above
// its Arrest button.
void AssetPainter::paintLineUp(Canvas& c, const ManifestEntry& e) {
    const Rgba ground{188, 196, 210, 255};
    card(c, ground, {50, 56, 70, 255}, borderFor(c) / 2 + 1);
    const int labelBottom = borderFor(c) / 2 + 3 + Canvas::textHeight(2) + 6;
    const double left = kLineUpCentre.first - c.width() / 2.0;
    const double top = kLineUpCentre.second + c.height() / 2.0;
    const char* sides[] = {"left", "right"};
    for (size_t i = 0; i < kArrestButtons.size(); ++i) {
        const Suspect* s = SuspectOnSide(e.what, sides[i]);
        if (!s) continue;
        const int cx = static_cast<int>(kArrestButtons[i].first - left);
        const int feet = static_cast<int>(top - kArrestButtons[i].second) -
                         kArrestButtonHalfHeight - c.height() / 60;
        const int head = labelBottom + c.height() / 40;
        suspectFigure(c, *s, cx, head, c.width() * 3 / 10, feet - head);
    }
    // Under the buttons, the question that the clues answer.
    const std::string question = "whose mark was on the clues?";
    const int scale = std::max(1, c.width() / 300);
    c.drawText(question, (c.width() - Canvas::textWidth(question, scale)) / 2,
               c.height() * 85 / 100, scale, {50, 56, 70, 255});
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
// and a bright border; a named suspect looks as in its line-up.
void AssetPainter::paintPortrait(Canvas& c, const ManifestEntry& e) {
    if (const auto suspects = SuspectsNamedIn(e.what); !suspects.empty())
        return paintSuspect(c, e, *suspects.front());
    const size_t chosenAt = e.what.find(", chosen");
    const bool chosen = chosenAt != std::string::npos;
    const Rgba ground = hueColour(hash(chosen ? e.what.substr(0, chosenAt) : e.what), 0.30, 0.62);
    const int border = chosen ? std::max(4, std::min(c.width(), c.height()) / 14) : borderFor(c);
    card(c, ground, chosen ? Rgba{255, 214, 40, 255} : darker(ground), border);
    silhouette(c, c.width() / 2, c.height() * 22 / 100, c.height() * 78 / 100, darker(ground));
    cornerLabel(c, e.name, border + 2, textColourOn(ground), ground);
}

// A suspect in the jail or the closing screen: a card of a light shade of its
// colour and the figure of its line-up.
void AssetPainter::paintSuspect(Canvas& c, const ManifestEntry& e, const Suspect& s) {
    const Rgba ground = lighter(s.colour);
    const int border = borderFor(c);
    card(c, ground, darker(s.colour), border);
    cornerLabel(c, e.name, border + 2, textColourOn(ground), ground);
    const int top = border + 2 + Canvas::textHeight(2) + 12;
    suspectFigure(c, s, c.width() / 2, top, c.width() - 2 * border - 4, c.height() - top - border);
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
