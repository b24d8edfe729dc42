#pragma once

// Contract between the scene graph and the GLES2 device. The scene graph walks
// its nodes and hands each visible textured quad here; the renderer owns the GL
// state. Pictures hold straight (not premultiplied) alpha; the default sprite
// blend is {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}.
//
// Coordinates: points, origin bottom left of the current target; the current
// target is the window or the render target being drawn into (see
// RenderTarget). No design resolution: one point of the window is one pixel
// of the game's area on the surface when drawn 1:1; the window placement
// (setWindowPlacement) may draw it larger or smaller, and off centre. Render
// targets count in their own pixels.

#include "engine/base/Geometry.h"
#include "engine/render/DamageRects.h"
#include "engine/render/Types.h"
#include "engine/render/ViewPlacement.h"

#include <cstdint>
#include <vector>

namespace mk {

class Texture2D;

struct QuadCommand {
    // Null draws a solid rectangle of `size` in `color` (textureRect unused).
    const Texture2D* texture = nullptr;
    // Part of the texture to show, in texture pixels with the origin at the
    // picture's top left (as the picture file stores it).
    Rect textureRect;
    // Untransformed quad: (0,0) to (size.width, size.height) in the node's space.
    Size size;
    // Node space to the current target's space.
    AffineTransform transform;
    // Tint (rgb) and opacity (a), multiplied with the texture.
    Color4B color{255, 255, 255, 255};
    BlendFunc blend = BlendFunc::normal();
    // Textures filled by a render target are stored bottom row first.
    // flipY mirrors the shown part of the texture vertically (top row of the
    // rect at the bottom of the quad), which shows such a texture upright.
    bool flipY = false;
};

// Which colour channels draws write (glColorMask).
struct ColorMask {
    bool r = true, g = true, b = true, a = true;
    constexpr bool operator==(const ColorMask&) const = default;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    static Renderer& current();
    static void setCurrent(Renderer* renderer);

    // Start drawing a window frame of w x h points; clears to black.
    virtual void beginFrame(int width, int height) = 0;
    virtual void endFrame() = 0;

    virtual void drawQuad(const QuadCommand& quad) = 0;
    // Plain GL state, as glColorMask; stays until changed. Call this rather
    // than glColorMask: queued quads are drawn first, under the old mask.
    virtual void setColorMask(bool r, bool g, bool b, bool a) = 0;

    // Draw calls issued since the last beginFrame.
    virtual int drawCalls() const = 0;
    // The mask setColorMask last set.
    virtual ColorMask colorMask() const { return {}; }

    // Frames that keep the window picture, so that only damaged rectangles
    // are drawn again. A renderer that says false gets whole frames only.
    virtual bool keepsWindowPicture() const { return false; }
    // Starts a window frame like beginFrame, but keeps what the window shows.
    virtual void beginKeptFrame(int width, int height) { beginFrame(width, height); }
    // Limits the following draws and clears of the window to a rectangle of
    // its points (origin bottom left; the surface pixels they may touch,
    // rounded outwards), until clearScissor.
    virtual void setScissor(int x, int y, int width, int height) {
        (void)x, (void)y, (void)width, (void)height;
    }
    virtual void clearScissor() {}
    // Where the window's points go on the drawing surface; takes effect at the
    // next frame's start. Renderers that draw nowhere ignore it.
    virtual void setWindowPlacement(const ViewPlacement& placement) { (void)placement; }
    // Draws `quads`, whose transforms give surface pixels (origin bottom left),
    // straight onto the surface, only inside `pixelRects` (each in turn): what
    // the director paints around the game's area. The window's own drawing
    // state comes back after.
    virtual void drawOnSurface(const std::vector<QuadCommand>& quads,
                               const std::vector<PixelRect>& pixelRects) {
        (void)quads, (void)pixelRects;
    }
    // Changes whenever something writes the window picture or changes how
    // quads come out; never the same for two renderers. The director compares
    // it with the value after its own last frame to know whether the window
    // still holds that frame.
    virtual std::uint64_t windowStamp() const { return 0; }

    // Render targets (see RenderTarget, which calls these): following draws go
    // to `framebuffer`, width x height pixels, in its own coordinate space, until
    // the matching popTarget restores the target before. Defaults do nothing so
    // that recording renderers in tests need not care.
    virtual void pushTarget(GLuint framebuffer, int width, int height) {
        (void)framebuffer, (void)width, (void)height;
    }
    virtual void popTarget() {}
    // Pixels of the current render target that draws and clears may have
    // changed since its pushTarget (origin bottom left); the whole target
    // when the renderer does not know.
    virtual PixelRect touchedInTarget() const { return {0, 0, 1 << 30, 1 << 30}; }
    // Starts the touched area of the current render target afresh (its owner
    // took note of what was touched so far).
    virtual void restartTouched() {}
    // True when, since the pushTarget or restartTouched, a quad covered the
    // whole current target with opaque pixels; `after` is then what was
    // touched after the last such quad. False when the renderer does not know.
    virtual bool coveredOpaquelyInTarget(PixelRect& after) const {
        (void)after;
        return false;
    }
    // Clears the whole current target (colour mask ignored).
    virtual void clear(float r, float g, float b, float a) { (void)r, (void)g, (void)b, (void)a; }
    // Issues queued draws now (before reading pixels back or touching GL directly).
    virtual void flush() {}
    // What the window shows: RGBA, top row first; empty when not available.
    virtual std::vector<std::uint8_t> readWindowPixels() { return {}; }
};

} // namespace mk
