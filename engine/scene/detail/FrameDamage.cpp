/*
 * Records a frame's draw ops, compares them with those of the frame before and redraws the window
 * whole or only where they differ. The first call, and the first after forget(), finds no valid
 * state and draws everything. Each call ends by storing its ops, size and window stamp, which the
 * next call compares against.
 */
#include "engine/scene/detail/FrameDamage.h"

#include "engine/render/Renderer.h"
#include "engine/render/WindowPresenter.h"

namespace mk::detail {

void FrameDamage::forget() {
    m_valid = false;
    m_previous.clear();
    m_bars.forget();
}

void FrameDamage::draw(WindowPresenter& window, int width, int height,
                       const std::function<void(Renderer&)>& visit,
                       const ViewPlacement& placement) {
    Renderer& device = window.device();
    FrameRecorder recorder(device, width, height, placement.fillsSurface());
    visit(recorder);
    std::vector<FrameOp>& ops = recorder.ops();

    const bool kept =
        m_valid && m_width == width && m_height == height && window.windowStamp() == m_stamp;
    bool whole = !kept;
    if (!kept) {
        drawWhole(window, ops, width, height, recorder.finalMask());
        m_lastPixels = static_cast<long long>(width) * height;
        m_lastRects = 1;
    } else {
        std::vector<PixelRect> rects = mergeDamage(damageBetween(m_previous, ops), width, height);
        m_lastPixels = 0;
        for (const PixelRect& r : rects)
            m_lastPixels += r.area();
        m_lastRects = static_cast<int>(rects.size());
        if (!rects.empty()) {
            // A single rectangle covering the window takes the whole path, and `whole` then also
            // makes the bars repaint.
            whole = rects.size() == 1 && rects[0] == PixelRect{0, 0, width, height};
            if (whole)
                drawWhole(window, ops, width, height, recorder.finalMask());
            else
                drawDamage(window, ops, rects, width, height, recorder.finalMask(),
                           placement.pointSlack());
        } else {
            // Nothing drawn, but the mask a visit set stays set, as after a whole frame.
            const ColorMask end = recorder.finalMask();
            if (!(device.colorMask() == end)) device.setColorMask(end.r, end.g, end.b, end.a);
        }
    }
    // Must run before the textures are dropped below, since the bars draw copies of these quads.
    m_bars.paint(window, ops, placement, whole);
    // The quads' textures may go now; only their keys are compared next frame.
    for (FrameOp& op : ops)
        op.quad.texture = nullptr;
    m_previous = std::move(ops);
    m_valid = true;
    m_width = width;
    m_height = height;
    // Read after all drawing above, so this frame's own output is already counted in the stamp.
    m_stamp = window.windowStamp();
}

} // namespace mk::detail
