#pragma once

// Contract between the scene graph and the GLES2 device (its window side is
// WindowPresenter). The scene graph walks
// its nodes and hands each visible textured quad here; the renderer owns the GL
// state. Pictures hold straight (not premultiplied) alpha; the default sprite
// blend is {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}.
//
// Coordinates: points, origin bottom left of the current target; the current
// target is the window or the render target being drawn into (see
// RenderTarget). No design resolution: one point of the window is one pixel
// of the game's area on the surface when drawn 1:1; the window placement
// (WindowPresenter::setWindowPlacement) may draw it larger or smaller, and off centre. Render
// targets count in their own pixels.

#include "engine/base/Geometry.h"
#include "engine/render/DamageRects.h"
#include "engine/render/Types.h"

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

// The drawing device: where quads and clears go, into the window picture or
// a render target. Everything is required: a device that wraps another says
// how it passes each call on. Frames, the kept window picture and the surface
// around the game's area belong to the WindowPresenter.
class Renderer {
public:
    virtual ~Renderer() = default;

    static Renderer& current();
    static void setCurrent(Renderer* renderer);

    virtual void drawQuad(const QuadCommand& quad) = 0;
    // Plain GL state, as glColorMask; stays until changed. Call this rather
    // than glColorMask: queued quads are drawn first, under the old mask.
    virtual void setColorMask(bool r, bool g, bool b, bool a) = 0;
    // The mask setColorMask last set.
    virtual ColorMask colorMask() const = 0;
    // Draw calls issued since the window frame began.
    virtual int drawCalls() const = 0;
    // Clears the whole current target (colour mask ignored).
    virtual void clear(float r, float g, float b, float a) = 0;
    // Issues queued draws now (before reading pixels back or touching GL directly).
    virtual void flush() = 0;

    // Render targets (see RenderTarget, which calls these): following draws go
    // to `framebuffer`, width x height pixels, in its own coordinate space, until
    // the matching popTarget restores the target before.
    virtual void pushTarget(GLuint framebuffer, int width, int height) = 0;
    virtual void popTarget() = 0;
    // Pixels of the current render target that draws and clears may have
    // changed since its pushTarget (origin bottom left).
    virtual PixelRect touchedInTarget() const = 0;
    // Starts the touched area of the current render target afresh (its owner
    // took note of what was touched so far).
    virtual void restartTouched() = 0;
    // True when, since the pushTarget or restartTouched, a quad covered the
    // whole current target with opaque pixels; `after` is then what was
    // touched after the last such quad.
    virtual bool coveredOpaquelyInTarget(PixelRect& after) const = 0;
};

} // namespace mk
