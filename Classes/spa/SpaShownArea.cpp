/*
 * Works out which part of a window-sized target needs drawing and limits its display sprite to
 * that part. paintedBox finds where a picture's solid pixels land, coveredPixels rounds such a box
 * out to whole pixels, unite gathers several boxes, and showOnly applies the result. An empty
 * rectangle stands for nothing to draw throughout.
 */
#include "spa/SpaShownArea.h"

#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace spa {

// Rounds outwards, adds the margin, then clips to the target. With a margin of 3, a box from x
// 10.2 to 20.7 becomes 7 to 24, which is 17 pixels wide.
mk::Rect pixelsCovering(const mk::Rect& box, int width, int height, int margin) {
    const auto m = static_cast<float>(margin);
    const float x0 = std::max(0.0f, std::floor(box.minX()) - m);
    const float y0 = std::max(0.0f, std::floor(box.minY()) - m);
    const float x1 = std::min(static_cast<float>(width), std::ceil(box.maxX()) + m);
    const float y1 = std::min(static_cast<float>(height), std::ceil(box.maxY()) + m);
    // A box wholly outside ends up reversed by the clipping: -50 to -10 with margin 3 gives x0 = 0
    // and x1 = -7.
    if (!(x1 > x0) || !(y1 > y0)) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

mk::Rect coveredPixels(const mk::Rect& box, float w, float h) {
    // The margin grows with the window: 3 pixels at a width of 768, 4 at 1536.
    const int margin = 2 + static_cast<int>(std::ceil(w / 768.0f));
    return pixelsCovering(box, static_cast<int>(w), static_cast<int>(h), margin);
}

mk::Rect unite(const mk::Rect& a, const mk::Rect& b) {
    const auto empty = [](const mk::Rect& r) { return !(r.size.width > 0 && r.size.height > 0); };
    // Without this test an empty rectangle at the origin would stretch the result to the window's
    // corner.
    if (empty(a)) return b;
    if (empty(b)) return a;
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    const float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

void showOnly(mk::Sprite* display, const mk::Rect& area) {
    if (!display) return;
    // The target's texture holds its rows bottom first, so the rectangle's
    // rows count up from the window's bottom edge, as window pixels do.
    display->setTextureRect(area);
    // Centred on the area, so the part drawn stays where it lay in the full picture.
    display->setPosition(area.midX(), area.midY());
}

mk::Rect paintedBox(const mk::Sprite* sprite) {
    if (!sprite || !sprite->getTexture()) return {};
    const mk::Rect solid = sprite->getTexture()->opaqueRect();
    const mk::Rect& shown = sprite->getTextureRect();
    const mk::Rect box = sprite->boundingBox();
    // Guards the two divisions below.
    if (!(shown.size.width > 0 && shown.size.height > 0)) return {};
    // Texture pixels (top-left origin) to the window (bottom-left origin).
    const float sx = box.size.width / shown.size.width;
    const float sy = box.size.height / shown.size.height;
    const float left = box.minX() + (solid.minX() - shown.minX()) * sx;
    // Rows count down in the texture and up in the window, hence the subtraction from the top.
    // With a scale of 2, a box top of 250 and solid pixels starting 20 rows down, the top lands at
    // 210.
    const float top = box.maxY() - (solid.minY() - shown.minY()) * sy;
    return {left, top - solid.size.height * sy, solid.size.width * sx, solid.size.height * sy};
}

} // namespace spa
