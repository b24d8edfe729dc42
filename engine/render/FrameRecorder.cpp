#include "engine/render/FrameRecorder.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace mk {

namespace {

static_assert(sizeof(FrameOp::Key) == 104, "FrameOp::Key must have no padding");

std::uint8_t maskBits(ColorMask m) {
    return static_cast<std::uint8_t>((m.r ? 1 : 0) | (m.g ? 2 : 0) | (m.b ? 4 : 0) | (m.a ? 8 : 0));
}

ColorMask maskOf(std::uint8_t bits) {
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
}

std::size_t hashKey(const FrameOp::Key& key) {
    static_assert(sizeof key % 8 == 0);
    std::uint64_t words[sizeof key / 8];
    std::memcpy(words, &key, sizeof key);
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    for (std::uint64_t w : words) {
        h ^= w + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
    }
    return static_cast<std::size_t>(h ^ (h >> 33));
}

// Pixels whose centres the quad may cover, with a pixel to spare for the
// rasteriser's rounding; the whole window when the corners are not numbers.
PixelRect quadBounds(const QuadCommand& quad, int width, int height) {
    const AffineTransform& t = quad.transform;
    const float w = quad.size.width, h = quad.size.height;
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({0, h}), t.apply({w, h})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return {0, 0, width, height};
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    // Far off the window: clamp before converting to int.
    const float limit = 1e7f;
    auto lo = [&](float v) {
        return static_cast<int>(std::floor(std::clamp(v, -limit, limit))) - 1;
    };
    auto hi = [&](float v) {
        return static_cast<int>(std::ceil(std::clamp(v, -limit, limit))) + 1;
    };
    return PixelRect{lo(minX), lo(minY), hi(maxX), hi(maxY)}.clippedTo(width, height);
}

// Window pixels the texels `texels` of the quad's texture may reach, a texel
// wider all round for linear filtering (the renderer's own mapping).
PixelRect texelBounds(const QuadCommand& quad, const PixelRect& texels, int width, int height) {
    const float texW = static_cast<float>(quad.texture->pixelsWide());
    const float texH = static_cast<float>(quad.texture->pixelsHigh());
    Rect rect = quad.textureRect;
    if (!(rect.size.width > 0) || !(rect.size.height > 0)) rect = Rect(0, 0, texW, texH);
    const float sx = quad.size.width / rect.size.width, sy = quad.size.height / rect.size.height;
    const float c0 = std::max(rect.minX(), static_cast<float>(texels.x0 - 1));
    const float c1 = std::min(rect.maxX(), static_cast<float>(texels.x1 + 1));
    const float r0 = std::max(rect.minY(), static_cast<float>(texels.y0 - 1));
    const float r1 = std::min(rect.maxY(), static_cast<float>(texels.y1 + 1));
    if (!(c0 < c1) || !(r0 < r1)) return {};
    const float x0 = (c0 - rect.minX()) * sx, x1 = (c1 - rect.minX()) * sx;
    float y0, y1;
    if (quad.flipY) {
        y0 = (r0 - rect.minY()) * sy;
        y1 = (r1 - rect.minY()) * sy;
    } else {
        y0 = (rect.maxY() - r1) * sy;
        y1 = (rect.maxY() - r0) * sy;
    }
    QuadCommand part = quad;
    part.size = Size(x1 - x0, y1 - y0);
    part.transform = AffineTransform::translation(x0, y0).then(quad.transform);
    return quadBounds(part, width, height);
}

// A transparent source pixel leaves the target as it is under these blends
// (the renderer trims quads to their picture's non-transparent part for it).
bool transparentIsNoOp(BlendFunc f) {
    return f.dst == GL_ONE_MINUS_SRC_ALPHA && (f.src == GL_SRC_ALPHA || f.src == GL_ZERO);
}

// An opaque source pixel leaves the target as it is under these (the reveal blends).
bool opaqueIsNoOp(BlendFunc f) {
    return f.dst == GL_SRC_ALPHA && (f.src == GL_ONE_MINUS_SRC_ALPHA || f.src == GL_ZERO);
}

// Where an upright quad lies in the window, x0 <= x1 and y0 <= y1.
struct Span {
    float x0, y0, x1, y1;
};

bool upright(const FrameOp::Key& k) {
    return k.transform[1] == 0 && k.transform[2] == 0;
}

Span spanOf(const FrameOp::Key& k) {
    const float* t = k.transform;
    const float xa = t[4], xb = t[0] * k.size[0] + t[4];
    const float ya = t[5], yb = t[3] * k.size[1] + t[5];
    return {std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
}

// Window point of texel (0, 0) of the quad's picture, and its window pixels
// per texel.
struct TexelMapping {
    float x, y, sx, sy;
};

bool mappingOf(const FrameOp::Key& k, TexelMapping& m) {
    const float* r = k.textureRect;
    if (!(r[2] > 0) || !(r[3] > 0)) return false;
    m.sx = k.size[0] / r[2];
    m.sy = k.size[1] / r[3];
    const float lx = -r[0] * m.sx;
    const float ly = k.flipY ? -r[1] * m.sy : (r[1] + r[3]) * m.sy;
    const float* t = k.transform;
    m.x = t[0] * lx + t[4];
    m.y = t[3] * ly + t[5];
    return std::isfinite(m.x) && std::isfinite(m.y) && std::isfinite(m.sx) && std::isfinite(m.sy);
}

// One texel a point, texel corners on whole points.
bool onWholePoints(const TexelMapping& m) {
    return std::fabs(m.sx) == 1 && std::fabs(m.sy) == 1 && m.x == std::floor(m.x) &&
           m.y == std::floor(m.y);
}

// The same picture drawn the same way, each texel on the same window pixels;
// only which part of it is drawn differs (a picture shown as far as it is
// painted, say).
bool showsSamePicture(const FrameOp& earlier, const FrameOp& op) {
    const FrameOp::Key& a = earlier.key;
    const FrameOp::Key& b = op.key;
    if (a.kind != 0 || b.kind != 0 || a.textureSerial == 0 || a.textureSerial != b.textureSerial)
        return false;
    if (a.blendSrc != b.blendSrc || a.blendDst != b.blendDst || a.flipY != b.flipY ||
        a.textureLive != b.textureLive || a.mask != b.mask ||
        std::memcmp(a.color, b.color, sizeof a.color) != 0)
        return false;
    if (!upright(a) || !upright(b) || a.transform[0] != b.transform[0] ||
        a.transform[3] != b.transform[3])
        return false;
    TexelMapping ma, mb;
    if (!mappingOf(a, ma) || !mappingOf(b, mb)) return false;
    // Exactly: a texel moved by a ten-thousandth of a point still filters
    // into its neighbours' pixels differently. And only one texel a pixel on
    // whole pixels, where every part of the picture is sampled at the same
    // places; at other scales each part rounds its own way.
    return earlier.onWholePixels && op.onWholePixels && ma.sx == mb.sx && ma.sy == mb.sy &&
           ma.x == mb.x && ma.y == mb.y;
}

// Window pixels one of two upright quads covers and the other does not: the
// columns between their left edges and between their right edges, the rows
// between their bottom edges and between their top edges, a pixel to spare.
std::vector<PixelRect> movedEdges(const FrameOp& earlier, const FrameOp& op) {
    const PixelRect all = earlier.bounds.unitedWith(op.bounds);
    const Span a = spanOf(earlier.key), b = spanOf(op.key);
    auto lo = [](float u, float v) { return static_cast<int>(std::floor(std::min(u, v))) - 1; };
    auto hi = [](float u, float v) { return static_cast<int>(std::ceil(std::max(u, v))) + 1; };
    std::vector<PixelRect> edges;
    auto add = [&](PixelRect r) {
        r = {std::max(r.x0, all.x0), std::max(r.y0, all.y0), std::min(r.x1, all.x1),
             std::min(r.y1, all.y1)};
        if (!r.empty()) edges.push_back(r);
    };
    // Rows first, across the whole; then columns between them, so that the
    // strips of a corner do not overlap (and are not merged into one box).
    int rows0 = all.y0, rows1 = all.y1;
    if (a.y0 != b.y0) {
        add({all.x0, lo(a.y0, b.y0), all.x1, hi(a.y0, b.y0)});
        rows0 = hi(a.y0, b.y0);
    }
    if (a.y1 != b.y1) {
        add({all.x0, lo(a.y1, b.y1), all.x1, hi(a.y1, b.y1)});
        rows1 = lo(a.y1, b.y1);
    }
    if (a.x0 != b.x0) add({lo(a.x0, b.x0), rows0, hi(a.x0, b.x0), rows1});
    if (a.x1 != b.x1) add({lo(a.x1, b.x1), rows0, hi(a.x1, b.x1), rows1});
    return edges;
}

void applyOp(Renderer& device, const FrameOp& op, ColorMask& mask) {
    const ColorMask want = maskOf(op.key.mask);
    if (!(want == mask)) {
        device.setColorMask(want.r, want.g, want.b, want.a);
        mask = want;
    }
    if (op.isClear())
        device.clear(op.key.clearColor[0], op.key.clearColor[1], op.key.clearColor[2],
                     op.key.clearColor[3]);
    else
        device.drawQuad(op.quad);
}

void restoreMask(Renderer& device, ColorMask mask, ColorMask endMask) {
    if (!(mask == endMask)) device.setColorMask(endMask.r, endMask.g, endMask.b, endMask.a);
}

} // namespace

bool FrameOp::sameAs(const FrameOp& other) const {
    return hash == other.hash && std::memcmp(&key, &other.key, sizeof key) == 0;
}

PixelRect FrameOp::changedSince(const FrameOp& earlier) const {
    if (textureVersion == earlier.textureVersion) return {};
    // A render target's shown part may have grown or shrunk with its content:
    // both what it covered and what it covers now may change.
    const PixelRect within = bounds.unitedWith(earlier.bounds);
    PixelRect texels;
    if (!quad.texture || !quad.texture->changedSince(earlier.textureVersion, texels)) return within;
    if (texels.empty()) return {};
    const PixelRect area = texelBounds(quad, texels, within.x1, within.y1);
    return {std::max(area.x0, within.x0), std::max(area.y0, within.y0),
            std::min(area.x1, within.x1), std::min(area.y1, within.y1)};
}

FrameRecorder::FrameRecorder(Renderer& device, int width, int height, bool pixelsArePoints)
    : m_device(device), m_width(width), m_height(height), m_pixelsArePoints(pixelsArePoints),
      m_mask(device.colorMask()) {}

void FrameRecorder::toDevice() {
    const ColorMask now = m_device.colorMask();
    if (!(now == m_mask)) m_device.setColorMask(m_mask.r, m_mask.g, m_mask.b, m_mask.a);
}

void FrameRecorder::drawQuad(const QuadCommand& quad) {
    if (m_targetDepth > 0) {
        toDevice();
        m_device.drawQuad(quad);
        return;
    }
    FrameOp op;
    std::memset(&op.key, 0, sizeof op.key);
    FrameOp::Key& k = op.key;
    if (const Texture2D* texture = quad.texture) {
        k.textureSerial = texture->serial();
        op.textureVersion = texture->contentVersion();
        k.textureLive = texture->isLive() ? 1 : 0;
        m_held.emplace_back(const_cast<Texture2D*>(texture));
    }
    k.textureRect[0] = quad.textureRect.origin.x;
    k.textureRect[1] = quad.textureRect.origin.y;
    k.textureRect[2] = quad.textureRect.size.width;
    k.textureRect[3] = quad.textureRect.size.height;
    k.size[0] = quad.size.width;
    k.size[1] = quad.size.height;
    const AffineTransform& t = quad.transform;
    const float m[6] = {t.a, t.b, t.c, t.d, t.tx, t.ty};
    std::memcpy(k.transform, m, sizeof m);
    k.blendSrc = quad.blend.src;
    k.blendDst = quad.blend.dst;
    k.color[0] = quad.color.r, k.color[1] = quad.color.g;
    k.color[2] = quad.color.b, k.color[3] = quad.color.a;
    k.kind = 0;
    k.flipY = quad.flipY ? 1 : 0;
    k.mask = maskBits(m_mask);
    TexelMapping mapping;
    op.onWholePixels = quad.texture && m_pixelsArePoints && upright(k) && mappingOf(k, mapping) &&
                       onWholePoints(mapping);
    if (!op.onWholePixels) noteTrim(quad, k);
    op.hash = hashKey(k);
    op.bounds = quadBounds(quad, m_width, m_height);
    // Only the picture's non-transparent part can change a pixel.
    if (quad.texture && !quad.texture->isOpaque() && transparentIsNoOp(quad.blend) &&
        !op.bounds.empty()) {
        const Rect solid = quad.texture->opaqueRect();
        const PixelRect texels{
            static_cast<int>(std::floor(solid.minX())), static_cast<int>(std::floor(solid.minY())),
            static_cast<int>(std::ceil(solid.maxX())), static_cast<int>(std::ceil(solid.maxY()))};
        const PixelRect part =
            texels.empty() ? PixelRect{} : texelBounds(quad, texels, m_width, m_height);
        op.bounds = {std::max(part.x0, op.bounds.x0), std::max(part.y0, op.bounds.y0),
                     std::min(part.x1, op.bounds.x1), std::min(part.y1, op.bounds.y1)};
        if (op.bounds.empty()) op.bounds = {};
    }
    op.quad = quad;
    m_ops.push_back(op);
}

// The device trims a quad to its picture's non-transparent part (or, under a
// reveal blend, its not quite opaque part). Trimmed differently, the quad's
// corners move; at other scales than one texel a pixel on whole pixels (where
// that moves nothing else) the rasteriser may round any pixel of it another way.
void FrameRecorder::noteTrim(const QuadCommand& quad, FrameOp::Key& k) const {
    const Texture2D* texture = quad.texture;
    if (!texture) return;
    const bool trimmable = transparentIsNoOp(quad.blend) && !texture->isOpaque();
    const bool reveal = opaqueIsNoOp(quad.blend) && quad.color.a == 255;
    if (!trimmable && !reveal) return;
    const Rect r = trimmable ? texture->opaqueRect() : texture->notOpaqueRect();
    const float trim[4] = {r.origin.x, r.origin.y, r.size.width, r.size.height};
    std::memcpy(k.trim, trim, sizeof trim);
}

void FrameRecorder::clear(float r, float g, float b, float a) {
    if (m_targetDepth > 0) {
        m_device.clear(r, g, b, a);
        return;
    }
    FrameOp op;
    std::memset(&op.key, 0, sizeof op.key);
    op.key.kind = 1;
    const float c[4] = {r, g, b, a};
    std::memcpy(op.key.clearColor, c, sizeof c);
    op.key.mask = maskBits(m_mask);
    op.hash = hashKey(op.key);
    op.bounds = {0, 0, m_width, m_height};
    m_ops.push_back(op);
}

void FrameRecorder::setColorMask(bool r, bool g, bool b, bool a) {
    m_mask = {r, g, b, a};
    if (m_targetDepth > 0) toDevice();
}

void FrameRecorder::pushTarget(GLuint framebuffer, int width, int height) {
    ++m_targetDepth;
    m_device.pushTarget(framebuffer, width, height);
}

void FrameRecorder::popTarget() {
    if (m_targetDepth > 0) --m_targetDepth;
    m_device.popTarget();
}

void FrameRecorder::flush() {
    if (m_targetDepth > 0) m_device.flush();
}

std::vector<PixelRect> damageBetween(const std::vector<FrameOp>& before,
                                     const std::vector<FrameOp>& now) {
    // Equal ops of the old frame by hash, in drawing order.
    struct Candidates {
        std::vector<int> at;
        std::size_t next = 0;
    };
    std::unordered_map<std::size_t, Candidates> byHash;
    byHash.reserve(before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        byHash[before[i].hash].at.push_back(static_cast<int>(i));

    std::vector<char> matched(before.size(), 0);
    std::vector<PixelRect> damage;
    // For each op of this frame: its equal of the old frame, or -1, and the
    // last old op matched before it.
    std::vector<int> equal(now.size(), -1);
    std::vector<int> lastBefore(now.size(), -1);
    // Matches keep the drawing order: an op drawn after another before stays after it.
    int last = -1;
    for (std::size_t k = 0; k < now.size(); ++k) {
        const FrameOp& op = now[k];
        lastBefore[k] = last;
        auto it = byHash.find(op.hash);
        if (it == byHash.end()) continue;
        Candidates& c = it->second;
        while (c.next < c.at.size() && c.at[c.next] <= last)
            ++c.next;
        for (std::size_t j = c.next; j < c.at.size(); ++j) {
            const int i = c.at[j];
            if (before[static_cast<std::size_t>(i)].sameAs(op)) {
                equal[k] = i;
                if (j == c.next) ++c.next;
                break;
            }
        }
        if (equal[k] < 0) continue;
        matched[static_cast<std::size_t>(equal[k])] = 1;
        last = equal[k];
        const PixelRect changed = op.changedSince(before[static_cast<std::size_t>(equal[k])]);
        if (!changed.empty()) damage.push_back(changed);
    }
    // An op left over may show another part of a picture an old op showed in
    // the same place, between the same neighbours: only the edges that moved
    // and what changed in the picture differ.
    int nextEqual = static_cast<int>(before.size());
    std::vector<int> upTo(now.size());
    for (std::size_t k = now.size(); k-- > 0;) {
        upTo[k] = nextEqual;
        if (equal[k] >= 0) nextEqual = equal[k];
    }
    int paired = -1;
    for (std::size_t k = 0; k < now.size(); ++k) {
        if (equal[k] >= 0) continue;
        const FrameOp& op = now[k];
        int found = -1;
        for (int i = std::max(lastBefore[k], paired) + 1; i < upTo[k]; ++i)
            if (!matched[static_cast<std::size_t>(i)] &&
                showsSamePicture(before[static_cast<std::size_t>(i)], op)) {
                found = i;
                break;
            }
        if (found < 0) {
            if (!op.bounds.empty()) damage.push_back(op.bounds);
            continue;
        }
        matched[static_cast<std::size_t>(found)] = 1;
        paired = found;
        const FrameOp& earlier = before[static_cast<std::size_t>(found)];
        for (const PixelRect& r : movedEdges(earlier, op))
            damage.push_back(r);
        const PixelRect changed = op.changedSince(earlier);
        if (!changed.empty()) damage.push_back(changed);
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!matched[i] && !before[i].bounds.empty()) damage.push_back(before[i].bounds);
    return damage;
}

void drawDamage(WindowPresenter& window, const std::vector<FrameOp>& ops,
                const std::vector<PixelRect>& rects, int width, int height, ColorMask endMask,
                int slack) {
    window.beginKeptFrame(width, height);
    Renderer& device = window.device();
    ColorMask mask = device.colorMask();
    for (const PixelRect& r : rects) {
        window.setScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
        // A whole frame starts from black too.
        device.clear(0, 0, 0, 1);
        const PixelRect reach{r.x0 - slack, r.y0 - slack, r.x1 + slack, r.y1 + slack};
        for (const FrameOp& op : ops)
            if (op.bounds.intersects(reach)) applyOp(device, op, mask);
    }
    window.clearScissor();
    restoreMask(device, mask, endMask);
    device.flush();
}

void drawWhole(WindowPresenter& window, const std::vector<FrameOp>& ops, int width, int height,
               ColorMask endMask) {
    window.beginFrame(width, height);
    Renderer& device = window.device();
    ColorMask mask = device.colorMask();
    for (const FrameOp& op : ops)
        applyOp(device, op, mask);
    restoreMask(device, mask, endMask);
    device.flush();
}

} // namespace mk
