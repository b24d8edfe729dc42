#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace mk {

// A GLES2 context and the window it draws to. Platforms supply one
// implementation each (headless EGL here, an SDL window in host/desktop).
class GLContext {
public:
    virtual ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    // Makes this the current context of the thread; also tells the GL object
    // owners which context is current, so subclasses implement doMakeCurrent.
    bool makeCurrent();
    bool isCurrent() const;
    virtual void swapBuffers() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // 0 for a real window; an FBO for a surfaceless context.
    virtual GLuint windowFramebuffer() const = 0;

    // What the window shows: RGBA, top row first. Makes the context current.
    std::vector<std::uint8_t> readWindowPixels();

    // Unique per context in this process; GL object owners record it.
    unsigned id() const { return m_id; }

protected:
    GLContext();
    virtual bool doMakeCurrent() = 0;
    // Subclasses call this first in their destructor, before the GL context is
    // destroyed, so that objects outliving it do not try to delete their names.
    void forgetIfCurrent();

private:
    unsigned m_id;
};

} // namespace mk
