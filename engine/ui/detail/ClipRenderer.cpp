/*
 * Cuts quads to a rectangle before they reach the inner renderer. drawQuad sends each quad through
 * clipQuad and drops it when nothing is left; while a target pushed through this object is
 * current, quads pass unchanged. The clip rectangle and the quad's transform must lead to the same
 * coordinate space.
 */
#include "engine/ui/detail/ClipRenderer.h"

#include "engine/render/Texture2D.h"

#include <algorithm>

namespace mk::detail {

void ClipRenderer::pushTarget(GLuint framebuffer, int width, int height) {
    ++m_targetDepth;
    m_inner.pushTarget(framebuffer, width, height);
}

void ClipRenderer::popTarget() {
    // A pop with no matching push here is still passed on, but the depth stays at 0 so that
    // clipping continues.
    if (m_targetDepth > 0) --m_targetDepth;
    m_inner.popTarget();
}

void ClipRenderer::drawQuad(const QuadCommand& quad) {
    if (m_targetDepth > 0) {
        m_inner.drawQuad(quad);
        return;
    }
    QuadCommand cut;
    if (clipQuad(quad, m_clip, cut)) m_inner.drawQuad(cut);
}

bool ClipRenderer::clipQuad(const QuadCommand& quad, const Rect& clip, QuadCommand& out) {
    const float w = quad.size.width;
    const float h = quad.size.height;
    // Written as negations so that NaN sizes are rejected too.
    if (!(w > 0) || !(h > 0)) return false;
    const AffineTransform& t = quad.transform;
    const Rect box = t.applyToRect(Rect(0, 0, w, h));
    // A quad that merely shares an edge with the clip rectangle counts as outside.
    if (box.maxX() <= clip.minX() || box.minX() >= clip.maxX() || box.maxY() <= clip.minY() ||
        box.minY() >= clip.maxY())
        return false;
    out = quad;
    const bool inside = box.minX() >= clip.minX() && box.maxX() <= clip.maxX() &&
                        box.minY() >= clip.minY() && box.maxY() <= clip.maxY();
    if (inside || t.b != 0 || t.c != 0) return true;

    // Axis-aligned: the clip rectangle in the quad's own space is a rectangle.
    const Rect local = t.inverted().applyToRect(clip);
    const float x0 = std::max(0.0f, local.minX());
    const float x1 = std::min(w, local.maxX());
    const float y0 = std::max(0.0f, local.minY());
    const float y1 = std::min(h, local.maxY());
    if (!(x0 < x1) || !(y0 < y1)) return false;

    Rect tex = quad.textureRect;
    // An empty texture rect stands for the whole texture, so it needs real bounds before a part of
    // it can be taken.
    if (!(tex.size.width > 0) || !(tex.size.height > 0)) {
        tex = quad.texture ? Rect(0, 0, static_cast<float>(quad.texture->pixelsWide()),
                                  static_cast<float>(quad.texture->pixelsHigh()))
                           : Rect(0, 0, 1, 1);
    }
    const float tw = tex.size.width;
    const float th = tex.size.height;
    const float col0 = tex.minX() + x0 / w * tw;
    const float col1 = tex.minX() + x1 / w * tw;
    float row0, row1;
    // With flipY rows grow with y, otherwise the first row is at the quad's top. For a quad 100
    // high over 50 rows, cut to y 20 to 100, that gives rows 10 to 50 with flipY and 0 to 40
    // without.
    if (quad.flipY) {
        row0 = tex.minY() + y0 / h * th;
        row1 = tex.minY() + y1 / h * th;
    } else {
        row0 = tex.minY() + (1 - y1 / h) * th;
        row1 = tex.minY() + (1 - y0 / h) * th;
    }
    out.textureRect = Rect(col0, row0, col1 - col0, row1 - row0);
    out.size = Size(x1 - x0, y1 - y0);
    // The shift comes before t because x0 and y0 are in the quad's own units: at scale 2, an x0 of
    // 10 moves the quad by 20.
    out.transform = AffineTransform::translation(x0, y0).then(t);
    return true;
}

} // namespace mk::detail
