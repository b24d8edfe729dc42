/*
 * Maps a drawing measured in points onto a pixel area of a surface. place turns a scale and an
 * offset into that area, stored with y counted from the surface's bottom, and the other methods
 * derive from it pixel rectangles, the bars around it and the way back to points. The area is
 * rounded to whole pixels, so the scales are taken from its size and can differ slightly from the
 * one passed in.
 */
#include "engine/render/ViewPlacement.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace mk {

ViewPlacement ViewPlacement::identity(int width, int height) {
    ViewPlacement p;
    p.surfaceWidth = width;
    p.surfaceHeight = height;
    p.area = {0, 0, width, height};
    p.pointsWidth = static_cast<float>(width);
    p.pointsHeight = static_cast<float>(height);
    return p;
}

ViewPlacement ViewPlacement::place(float pointsWidth, float pointsHeight, int surfaceWidth,
                                   int surfaceHeight, float scale, float offsetX, float offsetY) {
    // The upper limits keep the rounded size within an int: 1e6 points at scale 1e3 come to 1e9.
    const bool good = pointsWidth >= 1 && pointsHeight >= 1 && surfaceWidth > 0 &&
                      surfaceHeight > 0 && scale > 0 && std::isfinite(scale) &&
                      std::isfinite(offsetX) && std::isfinite(offsetY) && pointsWidth < 1e6f &&
                      pointsHeight < 1e6f && scale < 1e3f;
    if (!good) {
        log("ViewPlacement: %g x %g points at scale %g on %d x %d pixels refused; drawn 1:1",
            static_cast<double>(pointsWidth), static_cast<double>(pointsHeight),
            static_cast<double>(scale), surfaceWidth, surfaceHeight);
        return identity(std::max(1, static_cast<int>(pointsWidth)),
                        std::max(1, static_cast<int>(pointsHeight)));
    }
    ViewPlacement p;
    p.surfaceWidth = surfaceWidth;
    p.surfaceHeight = surfaceHeight;
    p.pointsWidth = pointsWidth;
    p.pointsHeight = pointsHeight;
    // At least one pixel each way, so that neither scale becomes zero, as pointSlack and
    // viewToPoints divide by them.
    const int w = std::max(1, static_cast<int>(std::lround(pointsWidth * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(pointsHeight * scale)));
    const int left = static_cast<int>(std::lround(offsetX));
    const int top = static_cast<int>(std::lround(offsetY));
    // The offset counts from the top, the area from the bottom: on a surface 1000 high, top 100
    // and height 600 give 300.
    const int bottom = surfaceHeight - top - h;
    p.area = {left, bottom, left + w, bottom + h};
    return p;
}

bool ViewPlacement::fillsSurface() const {
    // The points must match too, since a drawing at scale 2 can cover the surface without being
    // 1:1.
    return area == PixelRect{0, 0, surfaceWidth, surfaceHeight} &&
           pointsWidth == static_cast<float>(surfaceWidth) &&
           pointsHeight == static_cast<float>(surfaceHeight);
}

float ViewPlacement::scaleX() const {
    return static_cast<float>(area.x1 - area.x0) / pointsWidth;
}

float ViewPlacement::scaleY() const {
    return static_cast<float>(area.y1 - area.y0) / pointsHeight;
}

PixelRect ViewPlacement::pixelsOf(const PixelRect& points) const {
    if (fillsSurface()) return points.clippedTo(surfaceWidth, surfaceHeight);
    const double sx = scaleX(), sy = scaleY();
    // Rounded outwards to include partly covered pixels: at scale 1.5, points 1 to 3 become pixels
    // 1 to 5.
    PixelRect r{area.x0 + static_cast<int>(std::floor(points.x0 * sx)),
                area.y0 + static_cast<int>(std::floor(points.y0 * sy)),
                area.x0 + static_cast<int>(std::ceil(points.x1 * sx)),
                area.y0 + static_cast<int>(std::ceil(points.y1 * sy))};
    r = {std::max(r.x0, area.x0), std::max(r.y0, area.y0), std::min(r.x1, area.x1),
         std::min(r.y1, area.y1)};
    // A rectangle wholly outside the area comes out of the clipping with crossed edges and is
    // returned as the default one.
    return r.empty() ? PixelRect{} : r;
}

int ViewPlacement::pointSlack() const {
    if (fillsSurface()) return 0;
    // A pixel's centre lies within one pixel of the rectangle it was rounded from.
    const float pixel = std::max(1.0f / scaleX(), 1.0f / scaleY());
    // At scale 0.5 a pixel spans 2 points, giving 2 + 1 = 3; at scale 2 it spans half a point,
    // giving 1 + 1 = 2.
    return static_cast<int>(std::ceil(pixel)) + 1;
}

std::vector<PixelRect> ViewPlacement::bars() const {
    std::vector<PixelRect> out;
    // Above and below take the full width, the sides only the area's height, so no corner is
    // listed twice.
    const PixelRect candidates[] = {
        {0, area.y1, surfaceWidth, surfaceHeight}, // above
        {0, 0, surfaceWidth, area.y0},             // below
        {0, area.y0, area.x0, area.y1},            // left
        {area.x1, area.y0, surfaceWidth, area.y1}, // right
    };
    for (const PixelRect& c : candidates) {
        const PixelRect r = c.clippedTo(surfaceWidth, surfaceHeight);
        if (!r.empty()) out.push_back(r);
    }
    return out;
}

void ViewPlacement::viewToPoints(float x, float y, float& px, float& py) const {
    // Here y runs down from the surface's top: with height 1000 and y1 at 900 the drawing starts
    // at 100. Nothing is clamped, so a position on a bar gives points outside the drawing.
    const float top = static_cast<float>(surfaceHeight - area.y1);
    px = (x - static_cast<float>(area.x0)) / scaleX();
    py = (y - top) / scaleY();
}

} // namespace mk
