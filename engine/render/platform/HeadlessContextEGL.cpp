#include "engine/render/platform/HeadlessContextEGL.h"

#include "engine/base/Log.h"
#include "engine/render/GLHandle.h"
#include "engine/render/platform/WindowSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds only. The driver's LLVM keeps its thread-local data in a
// block glibc allocates with malloc. When that block happens to start 16 bytes
// into a page, this toolchain's sanitizer runtime takes the 16 bytes before it
// for an old glibc's TLS header, reads a nonsense range from them, and the leak
// check at exit crashes scanning it ("Tracer caught signal 11"). The block is
// an ordinary heap chunk the leak check reaches through glibc's own tables, so
// the guess is switched off; address, leak and undefined checks all stay on.
// ASAN_OPTIONS given at run time still take precedence.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

namespace mk {

namespace {

// The surfaceless display is one per process and stays initialised once made:
// terminating it unloads the driver, and making it again for every context
// (tests make many) costs time and leaks inside the driver.
EGLDisplay g_display = EGL_NO_DISPLAY;

EGLDisplay acquireDisplay() {
    if (g_display != EGL_NO_DISPLAY) return g_display;
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        log("EGL: the surfaceless platform is not available");
        return EGL_NO_DISPLAY;
    }
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        log("EGL: eglGetPlatformDisplayEXT is missing");
        return EGL_NO_DISPLAY;
    }
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        log("EGL: cannot initialise the surfaceless display (0x%x)", eglGetError());
        return EGL_NO_DISPLAY;
    }
    g_display = display;
    return display;
}

class HeadlessContextEGL final : public GLContext {
public:
    HeadlessContextEGL(int width, int height) : m_width(width), m_height(height) {}

    ~HeadlessContextEGL() override {
        if (m_context != EGL_NO_CONTEXT) {
            // Delete our objects in our own context, then give the thread back
            // the context that was current before, if it was another one.
            const bool wasCurrent = isCurrent();
            const unsigned previousId = detail::currentGLContextId();
            const EGLContext previous = eglGetCurrentContext();
            if (wasCurrent || makeCurrent()) {
                m_framebuffer.reset();
                m_colour.reset();
            }
            eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(m_display, m_context);
            if (!wasCurrent && previous != EGL_NO_CONTEXT && previous != m_context &&
                eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, previous))
                detail::setCurrentGLContextId(previousId);
            else
                detail::setCurrentGLContextId(0);
        }
        forgetIfCurrent();
    }

    bool init() {
        m_display = acquireDisplay();
        if (m_display == EGL_NO_DISPLAY) return false;
        if (!eglBindAPI(EGL_OPENGL_ES_API)) {
            log("EGL: OpenGL ES is not available (0x%x)", eglGetError());
            return false;
        }
        const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE,
                                        EGL_OPENGL_ES2_BIT,
                                        EGL_SURFACE_TYPE,
                                        EGL_PBUFFER_BIT,
                                        EGL_RED_SIZE,
                                        8,
                                        EGL_GREEN_SIZE,
                                        8,
                                        EGL_BLUE_SIZE,
                                        8,
                                        EGL_ALPHA_SIZE,
                                        8,
                                        EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        if (!eglChooseConfig(m_display, configAttribs, &config, 1, &count) || count < 1) {
            log("EGL: no GLES2 configuration (0x%x)", eglGetError());
            return false;
        }
        const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, contextAttribs);
        if (m_context == EGL_NO_CONTEXT) {
            log("EGL: cannot create a GLES2 context (0x%x)", eglGetError());
            return false;
        }
        if (!makeCurrent()) return false;
        return makeWindow();
    }

    void swapBuffers() override {
        // Nothing is presented; finishing keeps frame timing honest in benchmarks.
        glFlush();
    }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    GLuint windowFramebuffer() const override { return m_framebuffer.get(); }

protected:
    bool doMakeCurrent() override {
        if (!eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context)) {
            log("EGL: cannot make the context current (0x%x)", eglGetError());
            return false;
        }
        return true;
    }

private:
    bool makeWindow() {
        m_colour = makeGLTexture();
        m_framebuffer = makeGLFramebuffer();
        if (!m_colour || !m_framebuffer) {
            log("EGL: cannot create the window framebuffer");
            return false;
        }
        const GLenum status = attachWindowSurface(m_colour, m_framebuffer, m_width, m_height);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            log("EGL: the window framebuffer is incomplete (0x%x)", status);
            return false;
        }
        glViewport(0, 0, m_width, m_height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return true;
    }

    int m_width;
    int m_height;
    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLContext m_context = EGL_NO_CONTEXT;
    GLTexture m_colour;
    GLFramebuffer m_framebuffer;
};

} // namespace

std::unique_ptr<GLContext> createHeadlessContext(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        log("EGL: a headless window of %d x %d pixels is refused", width, height);
        return nullptr;
    }
    auto context = std::make_unique<HeadlessContextEGL>(width, height);
    if (!context->init()) return nullptr;
    return context;
}

} // namespace mk
