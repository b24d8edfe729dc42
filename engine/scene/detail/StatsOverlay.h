#pragma once

#include <string>

namespace mk {
class Renderer;
}

namespace mk::detail {

// Frame rate and draw calls as two lines of digits in the bottom left corner,
// from a built-in 3x5 pixel font drawn as solid quads (no font file needed).
class StatsOverlay {
public:
    // Counts a frame of `dt` seconds towards the shown frame rate.
    void frame(float dt);
    void draw(Renderer& renderer, int drawCalls) const;
    float framesPerSecond() const { return m_fps; }

    // Quads of one text line at (x, y), bottom left, `pixel` points per font pixel.
    static void drawText(Renderer& renderer, const std::string& text, float x, float y,
                         float pixel);

private:
    float m_fps = 0;
    double m_windowTime = 0;
    int m_windowFrames = 0;
};

} // namespace mk::detail
