/*
 * Works out which window size the game lays out for on a given screen, and the scale and offsets
 * that place it there. chooseLayout picks the shape and leaves the tall one to fitLayout for
 * scaling; both end in centred, which splits the spare room evenly. Nothing is kept between calls,
 * and a size of zero or less yields the default ViewLayout.
 */
#include "host/common/ViewLayout.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

constexpr int kTallWidth = 640;
constexpr int kTallHeight = 1136;
// How far in shape (log of the aspect ratio) a screen may be from the tall one
// and still count as that shape: about one per cent.
constexpr double kTallShapeSlack = 0.01;

// Turning a screen on its side only flips the sign: 640 x 1136 gives about -0.574, 1136 x 640
// gives +0.574.
double logAspect(double width, double height) {
    return std::log(width / height);
}

ViewLayout centred(int layoutWidth, int layoutHeight, float scale, int width, int height) {
    ViewLayout v;
    v.layoutWidth = layoutWidth;
    v.layoutHeight = layoutHeight;
    v.scale = scale;
    v.offsetX =
        std::round((static_cast<float>(width) - static_cast<float>(layoutWidth) * scale) / 2);
    v.offsetY =
        std::round((static_cast<float>(height) - static_cast<float>(layoutHeight) * scale) / 2);
    return v;
}

} // namespace

ViewLayout fitLayout(int layoutWidth, int layoutHeight, int width, int height) {
    if (layoutWidth <= 0 || layoutHeight <= 0 || width <= 0 || height <= 0) return {};
    const float scale = std::min(static_cast<float>(width) / static_cast<float>(layoutWidth),
                                 static_cast<float>(height) / static_cast<float>(layoutHeight));
    if (layoutWidth == width && layoutHeight == height)
        return centred(width, height, 1, width, height);
    return centred(layoutWidth, layoutHeight, scale, width, height);
}

ViewLayout chooseLayout(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const double w = width, h = height;
    // 3:4 within a pixel either way.
    if (std::abs(w * 4 / 3 - h) <= 1 || std::abs(h * 3 / 4 - w) <= 1)
        return centred(width, height, 1, width, height);
    const double screen = logAspect(w, h);
    const double tall = logAspect(kTallWidth, kTallHeight);
    // The sum catches the turned screen, which still gets the upright layout: 1136 x 640 plays it
    // at a scale of 640 / 1136, about 0.563.
    if (std::abs(screen - tall) <= kTallShapeSlack || std::abs(screen + tall) <= kTallShapeSlack)
        return fitLayout(kTallWidth, kTallHeight, width, height);
    const double portrait = logAspect(3, 4);
    if (std::abs(screen - tall) < std::abs(screen - portrait))
        return fitLayout(kTallWidth, kTallHeight, width, height);
    // 3:4 at 1:1 across the screen's narrower side for that shape.
    if (w * 4 > h * 3) {
        // A 1600 x 1200 screen gets a 900 x 1200 layout with 350 pixels free on either side.
        const int lw = std::max(1, static_cast<int>(std::lround(h * 3 / 4)));
        return centred(lw, height, 1, width, height);
    }
    const int lh = std::max(1, static_cast<int>(std::lround(w * 4 / 3)));
    return centred(width, lh, 1, width, height);
}

} // namespace host
