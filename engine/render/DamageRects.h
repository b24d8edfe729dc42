#pragma once

#include <vector>

namespace mk {

// A rectangle of window pixels, origin bottom left, [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const {
        return empty() ? 0 : static_cast<long long>(x1 - x0) * static_cast<long long>(y1 - y0);
    }
    bool intersects(const PixelRect& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    PixelRect unitedWith(const PixelRect& o) const;
    PixelRect clippedTo(int width, int height) const;
    bool operator==(const PixelRect&) const = default;
};

// Fewer, larger rectangles covering at least `rects`: neighbours merge when
// their union costs little more than the two, at most a few stay, and damage
// over most of the window becomes the whole window.
std::vector<PixelRect> mergeDamage(std::vector<PixelRect> rects, int width, int height);

} // namespace mk
