#pragma once

// Move-only owners of GL object names. A name is deleted only while the context
// that made it is current: once that context is gone its objects went with it,
// and the same number may already mean something else in a newer context.

#include <GLES2/gl2.h>

#include <utility>

namespace mk {

namespace detail {
// Id of the GLContext that is current on this thread (0: none). GLContext keeps it.
unsigned currentGLContextId();
void setCurrentGLContextId(unsigned id);

void deleteGLTexture(GLuint name);
void deleteGLFramebuffer(GLuint name);
void deleteGLBuffer(GLuint name);
void deleteGLShader(GLuint name);
void deleteGLProgram(GLuint name);
} // namespace detail

template <void (*Delete)(GLuint)> class GLHandle {
public:
    GLHandle() = default;
    // Takes ownership of a name made in the current context.
    explicit GLHandle(GLuint name)
        : m_name(name), m_contextId(name ? detail::currentGLContextId() : 0) {}
    GLHandle(const GLHandle&) = delete;
    GLHandle& operator=(const GLHandle&) = delete;
    GLHandle(GLHandle&& other) noexcept
        : m_name(std::exchange(other.m_name, 0)), m_contextId(std::exchange(other.m_contextId, 0)) {
    }
    GLHandle& operator=(GLHandle&& other) noexcept {
        if (this != &other) {
            reset();
            m_name = std::exchange(other.m_name, 0);
            m_contextId = std::exchange(other.m_contextId, 0);
        }
        return *this;
    }
    ~GLHandle() { reset(); }

    void reset() {
        if (m_name && m_contextId == detail::currentGLContextId()) Delete(m_name);
        m_name = 0;
        m_contextId = 0;
    }

    GLuint get() const { return m_name; }
    unsigned contextId() const { return m_contextId; }
    explicit operator bool() const { return m_name != 0; }
    // True while the context that made the name is current.
    bool isLive() const { return m_name != 0 && m_contextId == detail::currentGLContextId(); }

private:
    GLuint m_name = 0;
    unsigned m_contextId = 0;
};

using GLTexture = GLHandle<&detail::deleteGLTexture>;
using GLFramebuffer = GLHandle<&detail::deleteGLFramebuffer>;
using GLBuffer = GLHandle<&detail::deleteGLBuffer>;
using GLShader = GLHandle<&detail::deleteGLShader>;
using GLProgram = GLHandle<&detail::deleteGLProgram>;

// Helpers that make a new name in the current context (empty handle on failure).
GLTexture makeGLTexture();
GLFramebuffer makeGLFramebuffer();
GLBuffer makeGLBuffer();
// Compiles one shader stage; empty handle, with the driver's reason logged, when
// it does not compile.
GLShader compileGLShader(GLenum type, const char* source);

} // namespace mk
