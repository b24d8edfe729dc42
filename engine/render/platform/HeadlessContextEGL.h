#pragma once

#include "engine/render/GLContext.h"

#include <memory>

namespace mk {

// A GLES2 context on Mesa's surfaceless EGL platform (no display server). Its
// "window" is a w x h RGBA framebuffer object that the context owns. The new
// context is current. Null with a log line when EGL or GLES2 is not available.
std::unique_ptr<GLContext> createHeadlessContext(int width, int height);

} // namespace mk
