#pragma once

#include "engine/render/DamageRects.h"
#include "engine/render/Renderer.h"
#include "engine/render/ViewPlacement.h"

#include <cstdint>
#include <vector>

namespace mk {

// The window side of the device: frames of the window picture, whether that
// picture is kept between frames (so only damaged rectangles are drawn
// again), where it sits on the drawing surface, and reading it back. Its
// drawing goes through device(). Everything is required.
class WindowPresenter {
public:
    virtual ~WindowPresenter() = default;

    static WindowPresenter& current();
    static void setCurrent(WindowPresenter* presenter);

    // Where this window's draws go.
    virtual Renderer& device() = 0;

    // Start drawing a window frame of w x h points; clears to black.
    virtual void beginFrame(int width, int height) = 0;
    // Starts a window frame like beginFrame, but keeps what the window shows.
    virtual void beginKeptFrame(int width, int height) = 0;
    virtual void endFrame() = 0;
    // Whether beginKeptFrame really keeps the picture; when false the
    // director draws whole frames only.
    virtual bool keepsWindowPicture() const = 0;
    // Limits the following draws and clears of the window to a rectangle of
    // its points (origin bottom left; the surface pixels they may touch,
    // rounded outwards), until clearScissor.
    virtual void setScissor(int x, int y, int width, int height) = 0;
    virtual void clearScissor() = 0;
    // Changes whenever something writes the window picture or changes how
    // quads come out; never the same for two presenters. The director
    // compares it with the value after its own last frame to know whether the
    // window still holds that frame.
    virtual std::uint64_t windowStamp() const = 0;

    // Where the window's points go on the drawing surface; takes effect at the
    // next frame's start.
    virtual void setWindowPlacement(const ViewPlacement& placement) = 0;
    // Draws `quads`, whose transforms give surface pixels (origin bottom left),
    // straight onto the surface, only inside `pixelRects` (each in turn): what
    // the director paints around the game's area. The window's own drawing
    // state comes back after.
    virtual void drawOnSurface(const std::vector<QuadCommand>& quads,
                               const std::vector<PixelRect>& pixelRects) = 0;
    // What the window shows: RGBA, top row first; empty when not available.
    virtual std::vector<std::uint8_t> readWindowPixels() = 0;
};

} // namespace mk
