#pragma once

#include "engine/render/DamageRects.h"

#include <vector>

namespace mk {

// Where the game's window (its layout, in points) sits on the drawing surface
// (the drawable, in device pixels). The game's area is a whole-pixel rectangle
// of the surface; points map onto it linearly, so the game is drawn at device
// pixels. The rest of the surface is the bars, which the director fills from
// the screen's backdrop.
struct ViewPlacement {
    int surfaceWidth = 768;
    int surfaceHeight = 1024;
    // The game's area in surface pixels, origin bottom left (as GL counts).
    PixelRect area{0, 0, 768, 1024};
    float pointsWidth = 768;
    float pointsHeight = 1024;

    // Points equal surface pixels and the area is the whole surface.
    static ViewPlacement identity(int width, int height);
    // A layout of `pointsWidth` x `pointsHeight` drawn at `scale` pixels a
    // point with its top left corner `offsetX`, `offsetY` pixels into a surface
    // (origin top left); rounded to whole pixels. Bad sizes give the identity
    // of the layout (logged).
    static ViewPlacement place(float pointsWidth, float pointsHeight, int surfaceWidth,
                               int surfaceHeight, float scale, float offsetX, float offsetY);

    bool fillsSurface() const;
    // Pixels per point across and up (the area's size over the layout's).
    float scaleX() const;
    float scaleY() const;
    // The surface pixels a rectangle of window points may touch: rounded
    // outwards, within the area.
    PixelRect pixelsOf(const PixelRect& points) const;
    // How far, in whole points, the pixels of pixelsOf(r) may reach beyond r.
    int pointSlack() const;
    // The surface outside the area (none when the area fills it).
    std::vector<PixelRect> bars() const;
    // A position in surface pixels, origin top left (a touch), to window
    // points, origin top left (what touch input takes). Positions in the bars
    // land outside the window.
    void viewToPoints(float x, float y, float& px, float& py) const;

    bool operator==(const ViewPlacement&) const = default;
};

} // namespace mk
