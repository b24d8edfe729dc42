#include "engine/render/DamageRects.h"

#include <algorithm>
#include <cstddef>

namespace mk {

namespace {

// Each rectangle is one more pass over the frame's quads; a few are cheap.
constexpr std::size_t kMostRects = 6;
// A union may waste this many pixels beyond its two parts and still merge.
constexpr long long kFreePixels = 64 * 64;

long long waste(const PixelRect& a, const PixelRect& b) {
    return a.unitedWith(b).area() - a.area() - b.area();
}

bool cheapToMerge(const PixelRect& a, const PixelRect& b) {
    const long long w = waste(a, b);
    return w <= kFreePixels || w * 4 <= a.area() + b.area();
}

// The parts of `r` outside `k`, which it overlaps: the rows below and above
// `k` across `r`, then the columns beside it.
void addOutside(const PixelRect& r, const PixelRect& k, std::vector<PixelRect>& out) {
    const int y0 = std::max(r.y0, k.y0), y1 = std::min(r.y1, k.y1);
    const PixelRect parts[] = {
        {r.x0, r.y0, r.x1, y0}, {r.x0, y1, r.x1, r.y1}, {r.x0, y0, k.x0, y1}, {k.x1, y0, r.x1, y1}};
    for (const PixelRect& p : parts)
        if (!p.empty()) out.push_back(p);
}

// Merges into the first kept rectangle it may join, once over the list. One
// that overlaps a kept one and would make a costly union (a thin strip
// across a box) keeps only its parts outside it.
std::vector<PixelRect> foldOnce(const std::vector<PixelRect>& rects) {
    std::vector<PixelRect> kept;
    std::vector<PixelRect> pending(rects.rbegin(), rects.rend());
    while (!pending.empty()) {
        const PixelRect r = pending.back();
        pending.pop_back();
        bool done = false;
        for (PixelRect& k : kept) {
            if (cheapToMerge(k, r)) {
                k = k.unitedWith(r);
                done = true;
                break;
            }
            if (k.intersects(r)) {
                std::vector<PixelRect> outside;
                addOutside(r, k, outside);
                pending.insert(pending.end(), outside.rbegin(), outside.rend());
                done = true;
                break;
            }
        }
        if (!done) kept.push_back(r);
    }
    return kept;
}

} // namespace

PixelRect PixelRect::unitedWith(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::clippedTo(int width, int height) const {
    return {std::max(x0, 0), std::max(y0, 0), std::min(x1, width), std::min(y1, height)};
}

std::vector<PixelRect> mergeDamage(std::vector<PixelRect> rects, int width, int height) {
    rects.erase(
        std::remove_if(rects.begin(), rects.end(),
                       [&](const PixelRect& r) { return r.clippedTo(width, height).empty(); }),
        rects.end());
    for (PixelRect& r : rects)
        r = r.clippedTo(width, height);
    if (rects.empty()) return rects;

    // Folding until nothing changes leaves no two rectangles that overlap or
    // merge cheaply.
    for (std::size_t before = rects.size() + 1; rects.size() < before;) {
        before = rects.size();
        rects = foldOnce(rects);
    }
    // Then the pairs that waste least, until few are left.
    while (rects.size() > kMostRects) {
        std::size_t bi = 0, bj = 1;
        long long best = waste(rects[0], rects[1]);
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const long long w = waste(rects[i], rects[j]);
                if (w < best) best = w, bi = i, bj = j;
            }
        rects[bi] = rects[bi].unitedWith(rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
    long long total = 0;
    for (const PixelRect& r : rects)
        total += r.area();
    const long long window = static_cast<long long>(width) * height;
    if (total * 10 >= window * 6) return {PixelRect{0, 0, width, height}};
    return rects;
}

} // namespace mk
