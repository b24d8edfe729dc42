#pragma once

#include "engine/render/Renderer.h"

namespace mk::detail {

// Passes draws on to another renderer, cut to a rectangle of the target.
// Axis-aligned quads are cut exactly (size and texture rect shrink together);
// rotated or skewed quads are drawn whole when they touch the rectangle and
// dropped when they do not. Draws into a render target pushed meanwhile pass
// uncut: the rectangle belongs to the target that was current.
class ClipRenderer : public Renderer {
public:
    ClipRenderer(Renderer& inner, const Rect& clipInTarget)
        : m_inner(inner), m_clip(clipInTarget) {}

    void drawQuad(const QuadCommand& quad) override;
    void setColorMask(bool r, bool g, bool b, bool a) override { m_inner.setColorMask(r, g, b, a); }
    ColorMask colorMask() const override { return m_inner.colorMask(); }
    int drawCalls() const override { return m_inner.drawCalls(); }
    void clear(float r, float g, float b, float a) override { m_inner.clear(r, g, b, a); }
    void flush() override { m_inner.flush(); }
    void pushTarget(GLuint framebuffer, int width, int height) override;
    void popTarget() override;
    PixelRect touchedInTarget() const override { return m_inner.touchedInTarget(); }
    void restartTouched() override { m_inner.restartTouched(); }
    bool coveredOpaquelyInTarget(PixelRect& after) const override {
        return m_inner.coveredOpaquelyInTarget(after);
    }

    // The cut applied to one quad; false when nothing of it is left.
    static bool clipQuad(const QuadCommand& quad, const Rect& clip, QuadCommand& out);

private:
    Renderer& m_inner;
    Rect m_clip;
    int m_targetDepth = 0;
};

} // namespace mk::detail
