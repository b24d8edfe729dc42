#include "engine/scene/detail/ViewBars.h"

#include "engine/render/WindowPresenter.h"

#include <algorithm>
#include <cmath>

namespace mk::detail {

namespace {

// Half a point of slack: a picture stretched to the window lands within it.
constexpr float kEdge = 0.5f;

bool coversWindow(const FrameOp& op, float width, float height) {
    if (op.isClear() || op.key.mask != 15 || op.quad.color.a == 0) return false;
    const AffineTransform& t = op.quad.transform;
    // Only upright pictures: a turned one leaves corners of the bars open.
    if (t.b != 0 || t.c != 0) return false;
    const Vec2 p0 = t.apply({0, 0});
    const Vec2 p1 = t.apply({op.quad.size.width, op.quad.size.height});
    return std::min(p0.x, p1.x) <= kEdge && std::max(p0.x, p1.x) >= width - kEdge &&
           std::min(p0.y, p1.y) <= kEdge && std::max(p0.y, p1.y) >= height - kEdge;
}

// Window points to surface pixels, the window covering the whole surface.
AffineTransform coverTransform(const ViewPlacement& p) {
    const float sw = static_cast<float>(p.surfaceWidth), sh = static_cast<float>(p.surfaceHeight);
    const float c = std::max(sw / p.pointsWidth, sh / p.pointsHeight);
    return AffineTransform::scaling(c, c).then(AffineTransform::translation(
        (sw - p.pointsWidth * c) * 0.5f, (sh - p.pointsHeight * c) * 0.5f));
}

// Each bar in the mean colour of the area's pixels along its side.
void paintEdgeColours(WindowPresenter& window, const ViewPlacement& p) {
    const std::vector<std::uint8_t> pixels = window.readWindowPixels(); // top row first
    const auto expected = static_cast<std::size_t>(p.surfaceWidth) * p.surfaceHeight * 4;
    if (pixels.size() != expected) return;
    const PixelRect& a = p.area;
    auto at = [&](int x, int y) { // y from the bottom
        return pixels.data() +
               (static_cast<std::size_t>(p.surfaceHeight - 1 - y) * p.surfaceWidth + x) * 4;
    };
    for (const PixelRect& bar : p.bars()) {
        // The area's pixels next to this bar.
        PixelRect edge;
        if (bar.y0 >= a.y1)
            edge = {a.x0, a.y1 - 1, a.x1, a.y1};
        else if (bar.y1 <= a.y0)
            edge = {a.x0, a.y0, a.x1, a.y0 + 1};
        else if (bar.x1 <= a.x0)
            edge = {a.x0, a.y0, a.x0 + 1, a.y1};
        else
            edge = {a.x1 - 1, a.y0, a.x1, a.y1};
        edge = edge.clippedTo(p.surfaceWidth, p.surfaceHeight);
        unsigned long long sum[3] = {0, 0, 0}, n = 0;
        for (int y = edge.y0; y < edge.y1; ++y)
            for (int x = edge.x0; x < edge.x1; ++x, ++n)
                for (int k = 0; k < 3; ++k)
                    sum[k] += at(x, y)[k];
        QuadCommand fill;
        fill.size = Size(static_cast<float>(bar.x1 - bar.x0), static_cast<float>(bar.y1 - bar.y0));
        fill.transform =
            AffineTransform::translation(static_cast<float>(bar.x0), static_cast<float>(bar.y0));
        fill.blend = {GL_ONE, GL_ZERO};
        if (n > 0)
            fill.color = {static_cast<std::uint8_t>(sum[0] / n),
                          static_cast<std::uint8_t>(sum[1] / n),
                          static_cast<std::uint8_t>(sum[2] / n), 255};
        window.drawOnSurface({fill}, {bar});
    }
}

} // namespace

std::vector<std::size_t> backdropOps(const std::vector<FrameOp>& ops, float width, float height) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (!coversWindow(ops[i], width, height)) continue;
        // After the backdrop, only plain colour over everything (a fade).
        if (out.empty() || !ops[i].quad.texture) out.push_back(i);
    }
    return out;
}

void ViewBars::paint(WindowPresenter& window, const std::vector<FrameOp>& ops,
                     const ViewPlacement& placement, bool whole) {
    if (placement.fillsSurface()) {
        m_valid = false;
        return;
    }
    const std::vector<std::size_t> shown =
        backdropOps(ops, placement.pointsWidth, placement.pointsHeight);
    std::vector<Mark> marks;
    for (std::size_t i : shown)
        marks.push_back({ops[i].hash, ops[i].textureVersion});
    if (!whole && m_valid && marks == m_marks) return;
    m_marks = std::move(marks);
    m_valid = true;
    if (shown.empty()) {
        // Kept as they were, unless the frame was drawn anew.
        if (whole) paintEdgeColours(window, placement);
        return;
    }
    const AffineTransform cover = coverTransform(placement);
    std::vector<QuadCommand> quads;
    for (std::size_t i : shown) {
        QuadCommand q = ops[i].quad;
        q.transform = q.transform.then(cover);
        quads.push_back(q);
    }
    // The backdrop starts from black, as the area does.
    QuadCommand black;
    black.size = Size(static_cast<float>(placement.surfaceWidth),
                      static_cast<float>(placement.surfaceHeight));
    black.color = {0, 0, 0, 255};
    black.blend = {GL_ONE, GL_ZERO};
    quads.insert(quads.begin(), black);
    window.drawOnSurface(quads, placement.bars());
}

} // namespace mk::detail
