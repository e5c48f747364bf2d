#include "engine/DrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Quad.h"

namespace eng {

namespace {

// How far ahead a frame's quads are searched for one the other frame drew,
// to step over quads that came or went.
constexpr size_t kLookAhead = 16;
// Past this share of the view a single whole-view box is cheaper.
constexpr long kWholeViewNumerator = 3, kWholeViewDenominator = 4;

bool sameVertex(const DrawVertex& a, const DrawVertex& b) {
    return a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.color == b.color;
}

bool sameQuad(const DrawnQuad& a, const DrawnQuad& b) {
    if (a.source != b.source || a.serial != b.serial) return false;
    for (int i = 0; i < 4; ++i)
        if (!sameVertex(a.quad[i], b.quad[i])) return false;
    return true;
}

// The first pixel whose centre lies at or past the edge at `at`, kept within
// [-1, limit + 1] so that far-off and broken coordinates stay whole numbers.
int firstCentreFrom(float at, int limit) {
    if (!std::isfinite(at)) return at > 0 ? limit + 1 : -1;
    return int(std::ceil(std::clamp(at, -1.0f, float(limit) + 1.0f) - 0.5f));
}

PixelBox boxOf(const DrawVertex q[4], int width, int height) {
    const QuadBounds b = boundsOf(q);
    // Drawing coordinates are flipped: the top edge is height - y1.
    const PixelBox box{firstCentreFrom(b.x0, width), firstCentreFrom(float(height) - b.y1, height),
                       firstCentreFrom(b.x1, width), firstCentreFrom(float(height) - b.y0, height)};
    return box.intersect(PixelBox{0, 0, width, height});
}

// Where `q` appears in list[from, from + kLookAhead); npos when it does not.
size_t findAhead(const std::vector<DrawnQuad>& list, size_t from, const DrawnQuad& q) {
    const size_t end = std::min(list.size(), from + kLookAhead);
    for (size_t i = from; i < end; ++i)
        if (sameQuad(list[i], q)) return i;
    return std::numeric_limits<size_t>::max();
}

}  // namespace

PixelBox PixelBox::unite(const PixelBox& b) const {
    if (empty()) return b;
    if (b.empty()) return *this;
    return {std::min(x0, b.x0), std::min(y0, b.y0), std::max(x1, b.x1), std::max(y1, b.y1)};
}

PixelBox PixelBox::intersect(const PixelBox& b) const {
    return {std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1), std::min(y1, b.y1)};
}

bool PixelBox::touches(const PixelBox& b) const {
    return x0 <= b.x1 && b.x0 <= x1 && y0 <= b.y1 && b.y0 <= y1;
}

void DrawList::begin(int width, int height) {
    if (width != width_ || height != height_) whole_ = true;
    width_ = width;
    height_ = height;
    std::swap(now_, before_);
    now_.clear();
}

void DrawList::add(const void* source, uint64_t serial, const DrawVertex quad[4]) {
    DrawnQuad& q = now_.emplace_back();
    q.source = source;
    q.serial = serial;
    std::copy(quad, quad + 4, q.quad);
    q.box = boxOf(quad, width_, height_);
}

const std::vector<PixelBox>& DrawList::finish() {
    damage_.clear();
    const PixelBox view{0, 0, width_, height_};
    if (whole_) {
        whole_ = false;
        if (!view.empty()) damage_.push_back(view);
        return damage_;
    }
    matchFrames();
    long area = 0;
    for (const PixelBox& b : damage_) area += b.area();
    if (area * kWholeViewDenominator > view.area() * kWholeViewNumerator) {
        damage_.clear();
        damage_.push_back(view);
    }
    return damage_;
}

// Pairs the quads both frames drew, in order (a common subsequence of the
// two lists); every quad left unpaired marks its box. Outside those boxes each
// pixel is covered by the same quads in the same order in both frames.
void DrawList::matchFrames() {
    size_t i = 0, j = 0;
    while (i < before_.size() && j < now_.size()) {
        if (sameQuad(before_[i], now_[j])) {
            ++i, ++j;
            continue;
        }
        const size_t inNow = findAhead(now_, j + 1, before_[i]);
        const size_t inBefore = findAhead(before_, i + 1, now_[j]);
        if (inNow != std::numeric_limits<size_t>::max() &&
            (inBefore == std::numeric_limits<size_t>::max() || inNow - j <= inBefore - i)) {
            changed(now_, j, inNow);  // came
            j = inNow;
        } else if (inBefore != std::numeric_limits<size_t>::max()) {
            changed(before_, i, inBefore);  // went
            i = inBefore;
        } else {
            changed(before_, i, i + 1);
            changed(now_, j, j + 1);
            ++i, ++j;
        }
    }
    changed(before_, i, before_.size());
    changed(now_, j, now_.size());
}

void DrawList::changed(const std::vector<DrawnQuad>& list, size_t from, size_t to) {
    for (size_t k = from; k < to; ++k) mark(list[k].box);
}

// Kept apart from each other: a box that touches others swallows them.
void DrawList::mark(PixelBox b) {
    if (b.empty()) return;
    for (size_t k = 0; k < damage_.size();) {
        if (damage_[k].touches(b)) {
            b = b.unite(damage_[k]);
            damage_[k] = damage_.back();
            damage_.pop_back();
            k = 0;
        } else {
            ++k;
        }
    }
    damage_.push_back(b);
    if (damage_.size() > kMaxBoxes) mergeNearest();
}

// The two boxes whose union adds the least area become one.
void DrawList::mergeNearest() {
    size_t bestA = 0, bestB = 1;
    long bestGrowth = std::numeric_limits<long>::max();
    for (size_t a = 0; a < damage_.size(); ++a)
        for (size_t b = a + 1; b < damage_.size(); ++b) {
            const long growth =
                damage_[a].unite(damage_[b]).area() - damage_[a].area() - damage_[b].area();
            if (growth < bestGrowth) bestGrowth = growth, bestA = a, bestB = b;
        }
    const PixelBox merged = damage_[bestA].unite(damage_[bestB]);
    damage_.erase(damage_.begin() + long(bestB));
    damage_.erase(damage_.begin() + long(bestA));
    mark(merged);
}

}  // namespace eng
