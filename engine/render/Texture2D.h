#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/DamageRects.h"
#include "engine/render/GLHandle.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace mk {

class Image;

// A picture in GL memory. Whether it is fully opaque and where its
// non-transparent pixels lie are found once, at load, so that drawing can skip
// blending or transparent margins.
class Texture2D : public Ref {
public:
    // Autoreleased; null with a log line when there is no context or the picture
    // is too large for the GL.
    static Texture2D* createWithImage(const Image& image);
    static Texture2D* createWithRGBA(int width, int height, const std::uint8_t* rgba);
    // Uninitialised RGBA storage to render into; treated as neither opaque nor
    // trimmable since its content changes.
    static Texture2D* createRenderable(int width, int height);

    int pixelsWide() const { return m_width; }
    int pixelsHigh() const { return m_height; }
    Size contentSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    GLuint name() const { return m_texture.get(); }
    // Every pixel has alpha 255.
    bool isOpaque() const { return m_opaque; }
    // Bounding rect of the pixels with alpha > 0, in texture pixels with the
    // origin at the top left; empty for a fully transparent picture.
    Rect opaqueRect() const { return m_opaqueRect; }
    // Bounding rect of the pixels with alpha < 255, same coordinates; empty
    // for a fully opaque picture.
    Rect notOpaqueRect() const { return m_notOpaqueRect; }
    // What a render target's picture holds now (its owner keeps this up to
    // date as it draws): where it may be other than fully transparent, and
    // where other than fully opaque. Ignored for a picture that was loaded.
    void setContentBounds(const Rect& notTransparent, const Rect& notOpaque);

    // A loaded picture mostly transparent inside its bounding box is cut into
    // square tiles of kTileSize texels; a tile is marked when some pixel
    // within one texel of it has alpha > 0 (so that linear filtering in an
    // unmarked tile reads transparent pixels only). None for small, opaque
    // or render target pictures.
    static constexpr int kTileSize = 32;
    bool hasTiles() const { return !m_tiles.empty(); }
    int tileColumns() const { return m_tileColumns; }
    int tileRows() const { return static_cast<int>(m_tiles.size()) / std::max(1, m_tileColumns); }
    bool tileMarked(int column, int row) const {
        return m_tiles[static_cast<std::size_t>(row * m_tileColumns + column)] != 0;
    }
    // False once the context that made the texture is gone.
    bool isLive() const { return m_texture.isLive(); }

    // Tells this texture apart from every other one made in the run, also one
    // made later at the same address; and counts changes to its pixels (a
    // render target drawn into). Frame damage compares the two.
    std::uint64_t serial() const { return m_serial; }
    std::uint64_t contentVersion() const { return m_contentVersion; }
    // `area`: the pixels that may have changed, origin at the first stored row
    // (for a render target, its bottom row).
    void markContentChanged(const PixelRect& area);
    // The pixels that may have changed since `version`; false when that is
    // not known any more (too long ago): take the whole picture then.
    bool changedSince(std::uint64_t version, PixelRect& area) const;

    // GL memory held by every texture alive now (pictures and render
    // targets alike), at 4 bytes a pixel, and how many textures that is.
    static std::size_t liveBytes();
    static std::size_t liveCount();

private:
    friend struct detail::Creator;
    Texture2D();
    ~Texture2D() override;
    bool upload(int width, int height, const std::uint8_t* rgba);

    GLTexture m_texture;
    int m_width = 0;
    int m_height = 0;
    bool m_opaque = false;
    bool m_counted = false; // its bytes are in liveBytes()
    bool m_renderable = false;
    Rect m_opaqueRect;
    Rect m_notOpaqueRect;
    int m_tileColumns = 0;
    std::vector<std::uint8_t> m_tiles; // row by row, 1 = marked
    std::uint64_t m_serial;
    std::uint64_t m_contentVersion = 0;
    // The areas of the latest changes, a ring (drawing allocates nothing).
    static constexpr std::size_t kKeptChanges = 32;
    std::array<PixelRect, kKeptChanges> m_changes{};
};

} // namespace mk
