#pragma once

// Shared by the render tests that draw one picture two ways (with the fill-rate
// rules off and on) and compare: how the picture is placed, drawing it into a
// fresh target over a backdrop, and counting the pixels that differ.

#include "RenderTestSupport.h"
#include "engine/render/RenderTarget.h"
#include "tests/support/PixelAssertions.h"

#include <functional>

namespace mk::test {

// How a test places a picture: its blend, whether it writes alpha only (as a
// brush does), the part of it shown, flipped or not, and its transform.
struct QuadPose {
    BlendFunc blend;
    bool alphaOnly;
    Rect textureRect; // empty: whole picture
    bool flipY;
    AffineTransform transform;
};

// Draws `picture` placed as `pose`.
inline void drawPosed(GLES2Renderer& renderer, const Texture2D* picture, const QuadPose& pose) {
    QuadCommand q = quadAt(picture, 0, 0, pose.blend);
    if (pose.textureRect.size.width > 0) {
        q.textureRect = pose.textureRect;
        q.size = pose.textureRect.size;
    }
    q.flipY = pose.flipY;
    q.transform = pose.transform;
    if (pose.alphaOnly) renderer.setColorMask(false, false, false, true);
    renderer.drawQuad(q);
    renderer.setColorMask(true, true, true, true);
}

// Draws `draw` into a fresh square target over a backdrop, with the fill-rate
// rules on or off, and gives back the pixels.
inline std::vector<std::uint8_t> drawn(GLES2Renderer& renderer, bool rules, int size,
                                       const std::function<void()>& draw) {
    renderer.setFillRateRules(rules);
    RenderTarget target(size, size);
    target.beginWithClear(0.3f, 0.5f, 0.7f, 1.0f);
    draw();
    target.end();
    renderer.setFillRateRules(true);
    return target.readPixels();
}

// How many pixels of two pictures differ by more than `tolerance` in a channel
// (one more when their sizes differ).
inline int differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                     int tolerance = 0) {
    int n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); i += 4)
        if (!colourNear(Color4B{a[i], a[i + 1], a[i + 2], a[i + 3]},
                        Color4B{b[i], b[i + 1], b[i + 2], b[i + 3]}, tolerance))
            ++n;
    return n + static_cast<int>(a.size() != b.size());
}

} // namespace mk::test
