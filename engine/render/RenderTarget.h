#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/GLHandle.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mk {

// An off-screen framebuffer with an RGBA texture of a given pixel size. Between
// begin and end everything drawn through Renderer::current() lands here, in the
// target's own coordinate space (points = its pixels, origin bottom left).
// Targets nest: end restores the target, viewport and projection before.
// The texture is stored bottom row first (GL order), so a sprite showing it
// sets flipY.
class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(RenderTarget&&) noexcept;
    RenderTarget& operator=(RenderTarget&&) noexcept;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // False (after a log line at construction) when the GL could not make it.
    bool isValid() const { return m_valid; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    Texture2D* texture() const { return m_texture.get(); }

    // Keeps the content.
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    bool isActive() const { return m_active; }
    // Where the picture may hold anything but fully transparent pixels: the
    // union of what was drawn since the last transparent clear (origin bottom
    // left). The texture's bounds follow it, and where the picture may be less
    // than opaque (what was drawn since it was last cleared or covered with
    // something opaque), so that showing the target draws only where it can
    // change the screen.
    PixelRect drawnArea() const { return m_notTransparent; }
    // Back to transparent black as a new target starts, clearing only what
    // was drawn (see RenderTargetPool).
    void clearForReuse();

    // RGBA, top row first; empty when the target is invalid.
    std::vector<std::uint8_t> readPixels() const;
    // RGBA, bottom row first (as the GL reads it; encodePNG takes it so).
    std::vector<std::uint8_t> readPixelsBottomUp() const;
    // RGBA of `area` (origin bottom left, held to the target), bottom row
    // first; empty when the target is invalid or the area is empty.
    std::vector<std::uint8_t> readArea(const PixelRect& area) const;
    // Puts RGBA pixels laid out as readArea gives them back over `area`, as
    // they are: what shows the target redraws there.
    void writeArea(const PixelRect& area, const std::uint8_t* rgba);
    // Upright RGB PNG.
    bool saveToPNG(const std::string& fullPath) const;

private:
    // Bottom row first, as GL reads it.
    bool readRaw(std::vector<std::uint8_t>& out) const;
    PixelRect whole() const { return {0, 0, m_width, m_height}; }
    void publishBounds();

    int m_width = 0;
    int m_height = 0;
    bool m_valid = false;
    bool m_active = false;
    GLFramebuffer m_framebuffer;
    RefPtr<Texture2D> m_texture;
    PixelRect m_passChanged{}; // what this pass changed before its restart
    PixelRect m_notTransparent{};
    PixelRect m_notOpaque{};
};

} // namespace mk
