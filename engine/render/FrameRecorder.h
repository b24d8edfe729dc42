#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/DamageRects.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WindowPresenter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mk {

// One window draw of a frame, as the scene handed it over: a quad or a clear,
// with everything that decides its pixels (the texture by serial and content
// version, never by address) and the window pixels it may touch.
struct FrameOp {
    // Everything compared between frames, packed without padding.
    struct Key {
        std::uint64_t textureSerial;
        float textureRect[4];
        float size[2];
        float transform[6];
        float clearColor[4];
        // The part of the picture the device trims the quad to, where that
        // trim can move the quad's other pixels (see FrameRecorder).
        float trim[4];
        std::uint32_t blendSrc;
        std::uint32_t blendDst;
        std::uint8_t color[4];
        std::uint8_t kind; // 0 quad, 1 clear
        std::uint8_t flipY;
        std::uint8_t textureLive;
        std::uint8_t mask; // colour mask bits r, g, b, a
    };
    Key key;
    std::size_t hash = 0;
    // Compared apart: a picture drawn into changes only where it was drawn.
    std::uint64_t textureVersion = 0;
    PixelRect bounds;
    // One texel of its picture a surface pixel, texel corners on whole pixels:
    // which part of the picture is drawn then moves no other pixel of it.
    bool onWholePixels = false;
    // Valid only during the frame that recorded it.
    QuadCommand quad;

    bool isClear() const { return key.kind == 1; }
    // The same draw, perhaps of a picture that changed since.
    bool sameAs(const FrameOp& other) const;
    // Window pixels of this draw that show the picture's change since
    // `earlier`'s; the whole draw when that is not known.
    PixelRect changedSince(const FrameOp& earlier) const;
};

// Stands in for the device while the scene is visited: window draws are kept
// as FrameOps instead of being drawn; draws into a render target pushed
// meanwhile go to the device at once. The textures of the kept quads are held
// until the recorder goes.
class FrameRecorder : public Renderer {
public:
    // `pixelsArePoints`: the window's points are the surface's pixels.
    // Otherwise a quad trimmed to another part of its picture may round every
    // pixel of it differently, so the trim counts as part of the draw.
    FrameRecorder(Renderer& device, int width, int height, bool pixelsArePoints = true);

    void drawQuad(const QuadCommand& quad) override;
    void setColorMask(bool r, bool g, bool b, bool a) override;
    ColorMask colorMask() const override { return m_mask; }
    int drawCalls() const override { return m_device.drawCalls(); }
    void clear(float r, float g, float b, float a) override;
    void flush() override;
    // Render targets are drawn at once, so the device knows what they touched.
    void pushTarget(GLuint framebuffer, int width, int height) override;
    void popTarget() override;
    PixelRect touchedInTarget() const override { return m_device.touchedInTarget(); }
    void restartTouched() override { m_device.restartTouched(); }
    bool coveredOpaquelyInTarget(PixelRect& after) const override {
        return m_device.coveredOpaquelyInTarget(after);
    }

    std::vector<FrameOp>& ops() { return m_ops; }
    // The mask in force when the visit ended, which the device keeps after the frame.
    ColorMask finalMask() const { return m_mask; }

private:
    void toDevice();
    void noteTrim(const QuadCommand& quad, FrameOp::Key& k) const;

    Renderer& m_device;
    int m_width;
    int m_height;
    bool m_pixelsArePoints;
    ColorMask m_mask;
    int m_targetDepth = 0;
    std::vector<FrameOp> m_ops;
    std::vector<RefPtr<Texture2D>> m_held;
};

// Window rectangles whose pixels may differ between the frame drawn by
// `before` and the one `now` draws: the rectangles of every op of either that
// has no equal, in the same order, in the other, and the part of each equal
// draw whose picture changed. A draw of another part of the same picture, each
// texel where it was, between the same neighbours, counts only its moved edges
// and what changed in the picture.
std::vector<PixelRect> damageBetween(const std::vector<FrameOp>& before,
                                     const std::vector<FrameOp>& now);

// Draws `ops` into the kept window picture, only inside `rects` (each cleared
// to black first, as a whole frame starts); the device keeps `endMask` after.
// `slack` widens each rectangle, in points, when choosing the ops to draw: the
// surface pixels a rectangle's scissor covers may reach that far beyond it.
void drawDamage(WindowPresenter& window, const std::vector<FrameOp>& ops,
                const std::vector<PixelRect>& rects, int width, int height, ColorMask endMask,
                int slack = 0);
// The whole frame, as a whole redraw draws it.
void drawWhole(WindowPresenter& window, const std::vector<FrameOp>& ops, int width, int height,
               ColorMask endMask);

} // namespace mk
