#pragma once

namespace host {

// Which layout the game plays on a screen of a given shape, and where it is
// drawn there. The game lays out for 3:4 windows (any size) and for the tall
// 640 x 1136 window; other screens get the nearer of the two, scaled to fit
// and centred, the rest of the screen filled around it.
struct ViewLayout {
    int layoutWidth = 768; // the window the game lays out for, in points
    int layoutHeight = 1024;
    float scale = 1;   // device pixels a point
    float offsetX = 0; // the window's top left corner on the screen, in pixels
    float offsetY = 0;
};

// The layout for a screen of `width` x `height` device pixels:
// - a 3:4 screen (within a pixel) is the layout itself, 1:1;
// - a screen of the tall shape (9:16, upright or turned) plays the tall
//   layout, as large as fits;
// - any other shape takes whichever is nearer in shape (by the log of the
//   aspect ratios): a 3:4 layout at 1:1 filling the screen's width or height,
//   or the tall layout as large as fits.
ViewLayout chooseLayout(int width, int height);

// A given layout on a screen of `width` x `height` pixels: as large as fits,
// centred (a desktop window the player resized).
ViewLayout fitLayout(int layoutWidth, int layoutHeight, int width, int height);

} // namespace host
