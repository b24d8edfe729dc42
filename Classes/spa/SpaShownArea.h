#pragma once

#include "engine/base/Geometry.h"

namespace mk {
class Sprite;
class Node;
} // namespace mk

// A window-sized compositor target changes the screen only where it was
// rubbed (a wash) or where its picture lies (an eraser): elsewhere it shows
// the scene behind exactly. Drawing just that part of it saves filling the
// whole window every frame and shows the same pixels.
namespace spa {

// Whole window pixels covering `box` (window coordinates) with `margin`
// pixels to spare on each side (what a scaled picture's filtering spills),
// within a target of width x height; empty when none.
mk::Rect pixelsCovering(const mk::Rect& box, int width, int height, int margin);
// The smallest rectangle holding both; an empty one adds nothing.
mk::Rect unite(const mk::Rect& a, const mk::Rect& b);
// The window pixels a window-sized target's picture may change for `box`,
// on a window of w x h: what a brush box or a picture covers, with the margin
// its scaled filtering spills.
mk::Rect coveredPixels(const mk::Rect& box, float w, float h);
// Makes the target's display sprite draw only `area` (window pixels).
void showOnly(mk::Sprite* display, const mk::Rect& area);
// Where a sprite's non-transparent pixels land in the window (it has no
// parent, no rotation).
mk::Rect paintedBox(const mk::Sprite* sprite);

} // namespace spa
