/*
 * Holds the id of the current GL context in one variable and makes, compiles and deletes GL
 * objects. The texture, framebuffer and buffer factories return an empty handle while that id is
 * 0, so they issue no GL call without a context. A handle records the id when it takes a name, and
 * its reset reaches the delete functions here only while the same id is current.
 */
#include "engine/render/GLHandle.h"

#include "engine/base/Log.h"

namespace mk {

namespace {
// Rendering happens on the main thread only; one current context at a time.
unsigned g_currentContextId = 0;
} // namespace

namespace detail {

unsigned currentGLContextId() {
    return g_currentContextId;
}
void setCurrentGLContextId(unsigned id) {
    g_currentContextId = id;
}

void deleteGLTexture(GLuint name) {
    glDeleteTextures(1, &name);
}
void deleteGLFramebuffer(GLuint name) {
    glDeleteFramebuffers(1, &name);
}
void deleteGLBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}
void deleteGLShader(GLuint name) {
    glDeleteShader(name);
}
void deleteGLProgram(GLuint name) {
    glDeleteProgram(name);
}

} // namespace detail

GLTexture makeGLTexture() {
    if (!detail::currentGLContextId()) return {};
    GLuint name = 0;
    glGenTextures(1, &name);
    return GLTexture(name);
}

GLFramebuffer makeGLFramebuffer() {
    if (!detail::currentGLContextId()) return {};
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return GLFramebuffer(name);
}

GLBuffer makeGLBuffer() {
    if (!detail::currentGLContextId()) return {};
    GLuint name = 0;
    glGenBuffers(1, &name);
    return GLBuffer(name);
}

GLShader compileGLShader(GLenum type, const char* source) {
    GLShader shader(glCreateShader(type));
    // glCreateShader gives 0 on failure, which makes the handle empty; there is then no object to
    // compile or ask for a log.
    if (!shader) return shader;
    glShaderSource(shader.get(), 1, &source, nullptr);
    glCompileShader(shader.get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader.get(), sizeof info, nullptr, info);
        log("GL: shader does not compile: %s", info);
        // Deletes the failed shader object, so the caller has only the empty handle to test.
        shader.reset();
    }
    return shader;
}

} // namespace mk
