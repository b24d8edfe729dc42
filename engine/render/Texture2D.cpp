/*
 * Turns RGBA pixels into GL textures and records, in one scan of the alpha bytes, what drawing may
 * skip. Creation goes through upload, which checks the size, makes the GL object and adds its
 * bytes to the totals; the scan follows only when that succeeded, so a refused picture costs none.
 * Render targets are not scanned: both their rectangles start out covering everything and are
 * later set through setContentBounds. Each texture also keeps a serial and a ring of changed
 * areas, from which changedSince works out what a caller has missed.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"

#include <algorithm>
#include <utility>

namespace mk {

namespace {

struct AlphaScan {
    bool opaque = true;
    Rect bounds;
    Rect notOpaque;
    int tileColumns = 0;
    std::vector<std::uint8_t> tiles;
};

// The corners are inclusive pixel indices, hence the + 1: columns 3 to 7 give a width of 5. A maxX
// still at its start value of -1 means that no pixel matched.
Rect boundsOf(int minX, int minY, int maxX, int maxY) {
    if (maxX < 0) return {};
    return Rect(static_cast<float>(minX), static_cast<float>(minY),
                static_cast<float>(maxX - minX + 1), static_cast<float>(maxY - minY + 1));
}

// Tiles are worth drawing one by one when they spare a good part of the
// bounding box: below that, one quad over the box costs less.
void keepTilesIfSparse(AlphaScan& scan) {
    constexpr int T = Texture2D::kTileSize;
    const Rect& b = scan.bounds;
    // A picture too small for tiling has no marks, and a fully transparent one has no box to
    // measure them against; both end up without tiles.
    if (scan.tiles.empty() || !(b.size.width > 0)) {
        scan.tiles.clear();
        return;
    }
    // The last tile comes from the last covered pixel, one before the exclusive edge: a box from 0
    // to 64 ends in tile 63 / 32 = 1, not 2.
    const int c0 = static_cast<int>(b.minX()) / T, c1 = (static_cast<int>(b.maxX()) - 1) / T;
    const int r0 = static_cast<int>(b.minY()) / T, r1 = (static_cast<int>(b.maxY()) - 1) / T;
    long long marked = 0, all = 0;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            ++all;
            marked += scan.tiles[static_cast<std::size_t>(r * scan.tileColumns + c)];
        }
    // More than 80 percent in whole numbers: of 10 tiles, 8 marked keep the tiles (80 > 80 is
    // false) and 9 drop them.
    if (marked * 10 > all * 8) scan.tiles.clear();
}

// One pass over the alpha bytes: fully opaque? where do the non-transparent
// and the not quite opaque pixels lie? which tiles hold anything?
AlphaScan scanAlpha(int width, int height, const std::uint8_t* rgba) {
    constexpr int T = Texture2D::kTileSize;
    AlphaScan scan;
    const bool tiled = width >= 4 * T || height >= 4 * T;
    // Rounded up so that a partial tile at the right or bottom edge counts: 130 texels make (130 +
    // 31) / 32 = 5 columns.
    const int columns = (width + T - 1) / T, rows = (height + T - 1) / T;
    std::vector<std::uint8_t> rowMarks;
    if (tiled) {
        scan.tileColumns = columns;
        scan.tiles.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
        rowMarks.assign(static_cast<std::size_t>(columns), 0);
    }
    // Minima start past the last index and maxima at -1, so the first match replaces both.
    int minX = width, minY = height, maxX = -1, maxY = -1;
    int nMinX = width, nMinY = height, nMaxX = -1, nMaxY = -1;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // The + 3 lands on the alpha byte of the row's first pixel; steps of 4 then read alpha
        // only.
        const std::uint8_t* row = rgba + stride * static_cast<std::size_t>(y) + 3;
        int first = -1, last = -1, nFirst = -1, nLast = -1;
        bool anyMark = false;
        int runStart = -1;
        auto markRun = [&](int from, int to) { // texels [from, to] hold alpha
            // One texel wider on each side: a run from 32 to 40 starts at 31 / 32 = tile 0 and so
            // marks tiles 0 and 1.
            const int t0 = std::max(0, from - 1) / T, t1 = std::min(width - 1, to + 1) / T;
            for (int t = t0; t <= t1; ++t)
                rowMarks[static_cast<std::size_t>(t)] = 1;
            anyMark = true;
        };
        for (int x = 0; x < width; ++x) {
            const std::uint8_t a = row[static_cast<std::size_t>(x) * 4];
            if (a != 255) {
                scan.opaque = false;
                if (nFirst < 0) nFirst = x;
                nLast = x;
            }
            if (a != 0) {
                if (first < 0) first = x;
                last = x;
                if (runStart < 0) runStart = x;
            } else if (runStart >= 0) {
                if (tiled) markRun(runStart, x - 1);
                runStart = -1;
            }
        }
        // A run reaching the right edge meets no transparent pixel to close it, so it is closed
        // here.
        if (runStart >= 0 && tiled) markRun(runStart, width - 1);
        if (anyMark) {
            // A row marks its own tile row and, at a tile's edge, the neighbour.
            const int tr0 = std::max(0, y - 1) / T, tr1 = std::min(height - 1, y + 1) / T;
            // Row 31 of a taller picture marks tile rows 0 and 1, since 32 / 32 = 1. The OR keeps
            // what earlier rows marked.
            for (int tr = tr0; tr <= tr1; ++tr)
                for (int c = 0; c < columns; ++c)
                    scan.tiles[static_cast<std::size_t>(tr * columns + c)] |=
                        rowMarks[static_cast<std::size_t>(c)];
            std::fill(rowMarks.begin(), rowMarks.end(), 0);
        }
        if (nFirst >= 0) {
            nMinX = std::min(nMinX, nFirst);
            nMaxX = std::max(nMaxX, nLast);
            // Rows come from top to bottom, so the minimum takes the first matching row and the
            // maximum follows the latest.
            if (nMinY > y) nMinY = y;
            nMaxY = y;
        }
        // A fully transparent row must leave these bounds alone, yet it does extend the not-opaque
        // ones, which is why they are updated first.
        if (first < 0) continue;
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        if (minY > y) minY = y;
        maxY = y;
    }
    scan.bounds = boundsOf(minX, minY, maxX, maxY);
    scan.notOpaque = boundsOf(nMinX, nMinY, nMaxX, nMaxY);
    if (tiled) keepTilesIfSparse(scan);
    return scan;
}

// Main thread only, like all GL work.
std::size_t g_liveBytes = 0;
std::size_t g_liveCount = 0;

std::size_t bytesOf(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

} // namespace

Texture2D::Texture2D() {
    static std::uint64_t next = 0;
    m_serial = ++next;
}

void Texture2D::setContentBounds(const Rect& notTransparent, const Rect& notOpaque) {
    if (!m_renderable) {
        log("Texture2D: the bounds of a loaded picture stay as found at load");
        return;
    }
    m_opaqueRect = notTransparent;
    m_notOpaqueRect = notOpaque;
}

void Texture2D::markContentChanged(const PixelRect& area) {
    // The version goes up first, so change v sits in slot v % 32, where changedSince looks for it;
    // change 33 overwrites change 1.
    ++m_contentVersion;
    m_changes[m_contentVersion % kKeptChanges] = area;
}

bool Texture2D::changedSince(std::uint64_t version, PixelRect& area) const {
    // Only the latest few changes are kept.
    if (version > m_contentVersion || m_contentVersion - version > kKeptChanges) return false;
    // From version 5 to 8 the areas of changes 6, 7 and 8 are joined. Equal versions join nothing
    // and still return true.
    area = {};
    for (std::uint64_t v = version + 1; v <= m_contentVersion; ++v)
        area = area.unitedWith(m_changes[v % kKeptChanges]);
    return true;
}

std::size_t Texture2D::liveBytes() {
    return g_liveBytes;
}

std::size_t Texture2D::liveCount() {
    return g_liveCount;
}

Texture2D::~Texture2D() {
    // upload sets m_counted only on success, so a refused texture takes nothing out of the totals.
    if (m_counted) {
        g_liveBytes -= bytesOf(m_width, m_height);
        --g_liveCount;
    }
}

Texture2D* Texture2D::createWithImage(const Image& image) {
    if (image.empty()) {
        log("Texture2D: the picture is empty");
        return nullptr;
    }
    return createWithRGBA(image.width(), image.height(), image.pixels().data());
}

Texture2D* Texture2D::createWithRGBA(int width, int height, const std::uint8_t* rgba) {
    if (!rgba) {
        log("Texture2D: no pixels");
        return nullptr;
    }
    // upload refuses sizes of zero or below, so once a texture comes back the scan can count on
    // positive ones.
    auto* texture = mk::createWith<Texture2D>(&Texture2D::upload, width, height, rgba);
    if (!texture) return nullptr;
    AlphaScan scan = scanAlpha(width, height, rgba);
    texture->m_opaque = scan.opaque;
    texture->m_opaqueRect = scan.bounds;
    texture->m_notOpaqueRect = scan.notOpaque;
    texture->m_tileColumns = scan.tileColumns;
    texture->m_tiles = std::move(scan.tiles);
    return texture;
}

Texture2D* Texture2D::createRenderable(int width, int height) {
    auto* texture = mk::createWith<Texture2D>(&Texture2D::upload, width, height, nullptr);
    if (!texture) return nullptr;
    texture->m_opaque = false;
    texture->m_renderable = true;
    const Rect whole(0, 0, static_cast<float>(width), static_cast<float>(height));
    texture->m_opaqueRect = whole;
    texture->m_notOpaqueRect = whole;
    return texture;
}

bool Texture2D::upload(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0) {
        log("Texture2D: %d x %d pixels refused", width, height);
        return false;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) {
        log("Texture2D: %d x %d pixels exceed the GL limit of %d", width, height, maxSize);
        return false;
    }
    m_texture = makeGLTexture();
    if (!m_texture) {
        log("Texture2D: no GL context to make a texture in");
        return false;
    }
    m_width = width;
    m_height = height;
    // The caller's binding is remembered and put back, on the failure path below as well.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, m_texture.get());
    // Non-power-of-two sizes are fine in GLES2 without mipmaps and with clamping.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are packed 4-byte pixels, so their length is a multiple of 4 and this alignment expects
    // no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        log("Texture2D: GL error 0x%x while uploading %d x %d pixels", error, width, height);
        // Dropped before the totals are touched, so a failed upload is not counted.
        m_texture.reset();
        return false;
    }
    if (!m_counted) {
        m_counted = true;
        g_liveBytes += bytesOf(width, height);
        ++g_liveCount;
    }
    return true;
}

} // namespace mk
