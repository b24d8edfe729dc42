#pragma once

#include "engine/render/DamageRects.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/ViewPlacement.h"
#include "engine/scene/detail/ViewBars.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace mk {
class Renderer;
class WindowPresenter;
} // namespace mk

namespace mk::detail {

// The director's damage redraw: the scene is visited into a FrameRecorder,
// the ops are compared with the last frame's, and only the rectangles that
// differ are drawn again into the window picture the renderer keeps. A frame
// that differs nowhere draws nothing. The window is drawn whole when the
// picture it keeps is not the last frame (first frame, another renderer,
// something else drew into it, a new size, forget()). Rectangles are in window
// points; the renderer turns them into surface pixels through `placement`, and
// the bars around the game's area are painted from the frame's backdrop.
class FrameDamage {
public:
    void draw(WindowPresenter& window, int width, int height,
              const std::function<void(Renderer&)>& visit, const ViewPlacement& placement);
    // Next frame is drawn whole.
    void forget();

    // Window pixels drawn by the last frame (every damaged rectangle's), and
    // how many rectangles.
    long long lastPixels() const { return m_lastPixels; }
    int lastRects() const { return m_lastRects; }

private:
    std::vector<FrameOp> m_previous;
    ViewBars m_bars;
    bool m_valid = false;
    std::uint64_t m_stamp = 0;
    int m_width = 0;
    int m_height = 0;
    long long m_lastPixels = 0;
    int m_lastRects = 0;
};

} // namespace mk::detail
