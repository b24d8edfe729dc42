#pragma once

// The window picture of a context that draws into a texture of its own and
// copies it to the screen (or reads it back) texel for texel.

#include "engine/render/GLHandle.h"

namespace mk {

// Gives `colour` RGBA storage of `width` x `height` with no filtering and
// clamped edges, attaches it to `framebuffer`, leaves that framebuffer bound
// and returns its status.
inline GLenum attachWindowSurface(const GLTexture& colour, const GLFramebuffer& framebuffer,
                                  int width, int height) {
    glBindTexture(GL_TEXTURE_2D, colour.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.get(), 0);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER);
}

} // namespace mk
