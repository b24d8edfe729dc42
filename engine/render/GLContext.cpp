/*
 * Keeps the recorded id of the current GL context in step with successful switches, and reads the
 * window's pixels back as top-first RGBA rows.
 */
#include "engine/render/GLContext.h"

#include "engine/render/GLHandle.h"
#include "engine/render/PixelRows.h"

namespace mk {

namespace {
// Starts at 1 because an id of 0 is recorded when no context is current.
unsigned g_nextContextId = 1;
} // namespace

GLContext::GLContext() : m_id(g_nextContextId++) {}

GLContext::~GLContext() {
    forgetIfCurrent();
}

bool GLContext::makeCurrent() {
    if (!doMakeCurrent()) return false;
    // Recorded only once the switch succeeded; a failure leaves the earlier id standing.
    detail::setCurrentGLContextId(m_id);
    return true;
}

bool GLContext::isCurrent() const {
    return detail::currentGLContextId() == m_id;
}

void GLContext::forgetIfCurrent() {
    if (isCurrent()) detail::setCurrentGLContextId(0);
}

std::vector<std::uint8_t> GLContext::readWindowPixels() {
    if (!isCurrent() && !makeCurrent()) return {};
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0) return {};
    // The caller may have a render target bound, so its binding is put back after the read.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(h));
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // glReadPixels delivers the bottom row first.
    detail::flipRowsInPlace(pixels.data(), row, h);
    return pixels;
}

} // namespace mk
