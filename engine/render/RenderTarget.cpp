/*
 * Draws into a texture through a framebuffer while keeping track of which pixels may be visible or
 * see-through. A pass opens with begin, which makes the target the renderer's current one, and
 * closes with end, which asks the renderer what was touched, folds that into two bounding areas
 * and hands them to the texture. Both areas may be too large but must not be too small, since
 * showing the target skips what they rule out. Code that calls GL directly flushes the renderer's
 * queue first and puts back the binding it changed.
 */
#include "engine/render/RenderTarget.h"

#include "engine/base/Log.h"
#include "engine/render/PixelRows.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"

#include <utility>

namespace mk {

RenderTarget::RenderTarget(int width, int height) : m_width(width), m_height(height) {
    m_texture = Texture2D::createRenderable(width, height);
    m_framebuffer = makeGLFramebuffer();
    if (!m_texture || !m_framebuffer) {
        log("RenderTarget: cannot make a %d x %d target", width, height);
        return;
    }
    // Quads still queued belong to the framebuffer bound until now, so they are issued before the
    // binding changes.
    Renderer::current().flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture->name(),
                           0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // Start from transparent black rather than whatever the memory held.
        GLboolean mask[4];
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        // glClear obeys the colour mask, so a channel switched off by the caller would keep its
        // old memory. The caller's mask is put back after the clear.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glColorMask(mask[0], mask[1], mask[2], mask[3]);
        m_valid = true;
        // Transparent black is nowhere opaque, while m_notTransparent stays empty as it was
        // initialised.
        m_notOpaque = whole();
        publishBounds();
    } else {
        log("RenderTarget: %d x %d framebuffer incomplete (0x%x)", width, height, status);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// Runs before the members are destroyed, so the renderer leaves the framebuffer while its name
// still exists.
RenderTarget::~RenderTarget() {
    if (m_active) {
        log("RenderTarget: destroyed between begin and end; ending it");
        end();
    }
}

// A pass in progress moves along, and the new owner has to end it. The source is left neither
// valid nor active, so its destructor ends nothing and a later begin on it is refused.
RenderTarget::RenderTarget(RenderTarget&& other) noexcept
    : m_width(other.m_width), m_height(other.m_height),
      m_valid(std::exchange(other.m_valid, false)), m_active(std::exchange(other.m_active, false)),
      m_framebuffer(std::move(other.m_framebuffer)), m_texture(std::move(other.m_texture)),
      m_passChanged(other.m_passChanged), m_notTransparent(other.m_notTransparent),
      m_notOpaque(other.m_notOpaque) {}

RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept {
    if (this != &other) {
        // The pass open on this target is closed while its own framebuffer and texture are still
        // here, before both are replaced.
        if (m_active) end();
        m_width = other.m_width;
        m_height = other.m_height;
        m_valid = std::exchange(other.m_valid, false);
        m_active = std::exchange(other.m_active, false);
        m_framebuffer = std::move(other.m_framebuffer);
        m_texture = std::move(other.m_texture);
        m_passChanged = other.m_passChanged;
        m_notTransparent = other.m_notTransparent;
        m_notOpaque = other.m_notOpaque;
    }
    return *this;
}

void RenderTarget::begin() {
    if (!m_valid) {
        log("RenderTarget: begin on a target that could not be made");
        return;
    }
    if (m_active) {
        log("RenderTarget: begin while already begun; ignored");
        return;
    }
    m_active = true;
    Renderer::current().pushTarget(m_framebuffer.get(), m_width, m_height);
}

void RenderTarget::beginWithClear(float r, float g, float b, float a) {
    begin();
    // Still inactive here means begin refused an invalid target, so a clear would land in whatever
    // target is current.
    if (!m_active) return;
    Renderer& renderer = Renderer::current();
    renderer.clear(r, g, b, a);
    // restartTouched below makes the renderer forget the clear, so it is remembered here for end
    // to report as changed. With a transparent clear and then one 10 x 10 quad, the whole picture
    // counts as changed but only those 10 x 10 pixels as possibly visible.
    m_passChanged = whole();
    // Alpha 0 leaves nothing visible and alpha 1 nothing see-through; 0.5 sets both areas to the
    // whole target.
    m_notTransparent = a > 0 ? whole() : PixelRect{};
    m_notOpaque = a < 1 ? whole() : PixelRect{};
    // What is drawn from here on is told apart from the clear.
    renderer.restartTouched();
}

void RenderTarget::clearForReuse() {
    if (!m_valid || m_active) return;
    // Pixels outside this area are already transparent black, so an untouched target costs no
    // drawing at all.
    const PixelRect area = m_notTransparent;
    if (!area.empty()) {
        begin();
        Renderer& renderer = Renderer::current();
        if (area == whole()) {
            renderer.clear(0, 0, 0, 0);
        } else {
            // A plain copy of transparent black over just that part.
            QuadCommand quad;
            quad.size =
                Size(static_cast<float>(area.x1 - area.x0), static_cast<float>(area.y1 - area.y0));
            quad.transform = AffineTransform::translation(static_cast<float>(area.x0),
                                                          static_cast<float>(area.y0));
            quad.color = {0, 0, 0, 0};
            // Source times one plus destination times zero overwrites the pixels. The normal blend
            // with alpha 0 would leave the old ones standing.
            quad.blend = {GL_ONE, GL_ZERO};
            const ColorMask mask = renderer.colorMask();
            // Unlike clear, a quad is subject to the colour mask, so all channels are opened for
            // it and the earlier mask is restored afterwards.
            renderer.setColorMask(true, true, true, true);
            renderer.drawQuad(quad);
            renderer.setColorMask(mask.r, mask.g, mask.b, mask.a);
        }
        end();
    }
    // Has to follow end, which counts the clearing itself as drawing and adds it to both areas.
    m_notTransparent = {};
    m_notOpaque = whole();
    publishBounds();
}

void RenderTarget::publishBounds() {
    const auto rectOf = [](const PixelRect& p) {
        return p.empty() ? Rect{}
                         : Rect(static_cast<float>(p.x0), static_cast<float>(p.y0),
                                static_cast<float>(p.x1 - p.x0), static_cast<float>(p.y1 - p.y0));
    };
    // The texture's rows are stored bottom first, so the target's rows are
    // its texture rows as they are.
    if (m_texture) m_texture->setContentBounds(rectOf(m_notTransparent), rectOf(m_notOpaque));
}

void RenderTarget::end() {
    if (!m_active) {
        if (m_valid) log("RenderTarget: end without begin; ignored");
        return;
    }
    m_active = false;
    Renderer& renderer = Renderer::current();
    // Whatever was drawn in between is in the picture now.
    const PixelRect touched = renderer.touchedInTarget().clippedTo(m_width, m_height);
    // Joins what was noted before a restart with what was touched since, so that users of the
    // texture see the full change.
    m_texture->markContentChanged(m_passChanged.unitedWith(touched));
    m_passChanged = {};
    m_notTransparent = m_notTransparent.unitedWith(touched);
    PixelRect after;
    // An opaque quad over the whole target cancels all earlier transparency, so only what was
    // touched after it can be see-through. If a 10 x 10 quad follows such a cover, the area
    // shrinks to that quad's; without a cover it can only grow.
    if (renderer.coveredOpaquelyInTarget(after))
        m_notOpaque = after.clippedTo(m_width, m_height);
    else
        m_notOpaque = m_notOpaque.unitedWith(touched);
    publishBounds();
    // Comes last because the touched area and the cover asked for above are those of the current
    // target, which this call changes.
    renderer.popTarget();
}

bool RenderTarget::readRaw(std::vector<std::uint8_t>& out) const {
    // A framebuffer name from a context that is gone could stand for another object now, so it is
    // not bound.
    if (!m_valid || !m_framebuffer.isLive()) {
        log("RenderTarget: nothing to read back");
        return false;
    }
    Renderer::current().flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.get());
    // Rows are width x 4 bytes, a multiple of 4, so this alignment adds no padding and the buffer
    // size below is exact.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    out.resize(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return true;
}

std::vector<std::uint8_t> RenderTarget::readArea(const PixelRect& area) const {
    // The result covers the clipped area, which may be smaller than the one asked for: {-5, 0, 10,
    // 10} gives 10 x 10 pixels, 400 bytes. Callers that need the layout should clip in the same
    // way.
    const PixelRect a = area.clippedTo(m_width, m_height);
    if (a.empty() || !m_valid || !m_framebuffer.isLive()) return {};
    Renderer::current().flush();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.get());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(a.area()) * 4);
    glReadPixels(a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return out;
}

void RenderTarget::writeArea(const PixelRect& area, const std::uint8_t* rgba) {
    if (area.empty() || !rgba || !m_valid || !m_texture || m_active) return;
    // Refused rather than clipped, because the rows in rgba are as long as the full area and
    // clipping would shift them.
    if (area.clippedTo(m_width, m_height) != area) {
        log("RenderTarget: pixels for an area outside the target; not written");
        return;
    }
    // Queued quads that show this texture must be drawn with its old pixels first.
    Renderer::current().flush();
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, m_texture->name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0,
                    GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    // The upload goes around the renderer, so no touched area will report it and the change is
    // recorded here.
    m_texture->markContentChanged(area);
    // What went back may hold anything: the bounds only grow.
    m_notTransparent = m_notTransparent.unitedWith(area);
    m_notOpaque = m_notOpaque.unitedWith(area);
    publishBounds();
}

std::vector<std::uint8_t> RenderTarget::readPixels() const {
    std::vector<std::uint8_t> pixels;
    if (!readRaw(pixels)) return {};
    const std::size_t row = static_cast<std::size_t>(m_width) * 4;
    detail::flipRowsInPlace(pixels.data(), row, m_height);
    return pixels;
}

std::vector<std::uint8_t> RenderTarget::readPixelsBottomUp() const {
    std::vector<std::uint8_t> pixels;
    if (!readRaw(pixels)) return {};
    return pixels;
}

// The saved picture has no alpha channel: a see-through pixel is written with its stored colour as
// it is. False means either that nothing could be read back or that the file could not be written.
bool RenderTarget::saveToPNG(const std::string& fullPath) const {
    std::vector<std::uint8_t> pixels;
    if (!readRaw(pixels)) return false;
    // Written straight from GL's bottom-first rows: no flip, no RGB copy.
    return encodePNG(fullPath, m_width, m_height, pixels.data(), false, true);
}

} // namespace mk
