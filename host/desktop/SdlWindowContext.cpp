/*
 * Opens an SDL window with a GLES2 context and gives the game an offscreen surface to draw into
 * instead of the window itself. init brings up video, window, context, surface and present program
 * in that order, each step resting on earlier ones, and create hands out the object only if all of
 * it worked. After that swapBuffers draws the surface's texture over the whole window and swaps.
 * The stored size in drawable pixels ties the parts together: syncDrawableSize rebuilds the
 * surface when it changes, and windowToSurface scales input positions to it.
 */
#include "host/desktop/SdlWindowContext.h"

#include "engine/base/Log.h"
#include "engine/render/GLHandle.h"
#include "engine/render/platform/WindowSurface.h"

#include <SDL.h>

#include <algorithm>

namespace host {

namespace {

// The quad's corners are already clip coordinates, so they are only halved and shifted for the
// texture: -1 reads at 0, 1 reads at 1.
const char* kVertex = R"(
attribute vec2 a_pos;
varying vec2 v_uv;
void main() {
    v_uv = a_pos * 0.5 + 0.5;
    gl_Position = vec4(a_pos, 0.0, 1.0);
}
)";

// Alpha is forced to 1, so that whatever alpha the game left in the surface cannot make the window
// see-through on a compositing desktop.
const char* kFragment = R"(
precision mediump float;
varying vec2 v_uv;
uniform sampler2D u_tex;
void main() { gl_FragColor = vec4(texture2D(u_tex, v_uv).rgb, 1.0); }
)";

} // namespace

// These objects belong to the GL context and have to be released while it is current, so the
// destructor resets them before it deletes the context.
struct SdlWindowContext::Impl {
    mk::GLTexture colour;
    mk::GLFramebuffer framebuffer;
    mk::GLProgram program;
    mk::GLBuffer quad;
};

SdlWindowContext::SdlWindowContext(int width, int height) : m_width(width), m_height(height) {}

std::unique_ptr<SdlWindowContext> SdlWindowContext::create(const std::string& title, int width,
                                                           int height) {
    // Plain new, because make_unique cannot reach the private constructor. When init fails
    // part-way the destructor runs on a half-built object, which is why it tests each handle
    // first.
    std::unique_ptr<SdlWindowContext> context(new SdlWindowContext(width, height));
    if (!context->init(title)) return nullptr;
    return context;
}

bool SdlWindowContext::init(const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        mk::log("desktop: cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    // SDL applies these attributes to windows and contexts created afterwards, so they must come
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // Fit a surface taller or wider than the display into it, keeping its shape.
    int winW = m_width, winH = m_height;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The 1.0 keeps a small surface from being enlarged. With 1280 x 760 usable, 768 x 1024
        // gets min(1, 1.67, 720 / 1024) = 0.703 and opens at 540 x 720.
        float fit = std::min({1.0f, static_cast<float>(usable.w) / static_cast<float>(m_width),
                              static_cast<float>(usable.h - 40) / static_cast<float>(m_height)});
        if (fit < 1.0f) {
            winW = std::max(1, static_cast<int>(static_cast<float>(m_width) * fit));
            winH = std::max(1, static_cast<int>(static_cast<float>(m_height) * fit));
        }
    }
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, winW,
                                winH, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!m_window) {
        mk::log("desktop: cannot open a window: %s", SDL_GetError());
        return false;
    }
    m_glContext = SDL_GL_CreateContext(m_window);
    if (!m_glContext) {
        mk::log("desktop: cannot create a GLES2 context: %s", SDL_GetError());
        return false;
    }
    if (!makeCurrent()) return false;
    SDL_GL_SetSwapInterval(1);

    m_impl = std::make_unique<Impl>();
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(m_window, &dw, &dh);
    // From here on the members hold the drawable's pixels, no longer the requested size, which may
    // have been shrunk to fit the display.
    m_width = std::max(1, dw);
    m_height = std::max(1, dh);
    if (!allocateSurface()) return false;

    mk::GLShader vs = mk::compileGLShader(GL_VERTEX_SHADER, kVertex);
    mk::GLShader fs = mk::compileGLShader(GL_FRAGMENT_SHADER, kFragment);
    if (!vs || !fs) return false;
    m_impl->program = mk::GLProgram(glCreateProgram());
    glAttachShader(m_impl->program.get(), vs.get());
    glAttachShader(m_impl->program.get(), fs.get());
    // A binding takes effect only at the next link, so it precedes glLinkProgram. swapBuffers
    // relies on a_pos being at location 0.
    glBindAttribLocation(m_impl->program.get(), 0, "a_pos");
    glLinkProgram(m_impl->program.get());
    GLint linked = 0;
    glGetProgramiv(m_impl->program.get(), GL_LINK_STATUS, &linked);
    if (!linked) {
        mk::log("desktop: present program did not link");
        return false;
    }
    // The sampler reads texture unit 0 for good; set once, not every frame.
    glUseProgram(m_impl->program.get());
    glUniform1i(glGetUniformLocation(m_impl->program.get(), "u_tex"), 0);
    // Corners in strip order: bottom left, bottom right, top left, top right.
    const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    m_impl->quad = mk::makeGLBuffer();
    glBindBuffer(GL_ARRAY_BUFFER, m_impl->quad.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

// Makes new objects at m_width x m_height, so the earlier picture is not carried over and a
// framebuffer name taken before the call is out of date.
bool SdlWindowContext::allocateSurface() {
    m_impl->colour = mk::makeGLTexture();
    m_impl->framebuffer = mk::makeGLFramebuffer();
    // Copied 1:1 to the window: no filtering wanted.
    if (mk::attachWindowSurface(m_impl->colour, m_impl->framebuffer, m_width, m_height) !=
        GL_FRAMEBUFFER_COMPLETE) {
        mk::log("desktop: the surface framebuffer of %d x %d is incomplete", m_width, m_height);
        return false;
    }
    return true;
}

bool SdlWindowContext::syncDrawableSize() {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(m_window, &dw, &dh);
    // An empty drawable is ignored and the last surface kept, since a texture of no size could not
    // be drawn into.
    if (dw <= 0 || dh <= 0 || (dw == m_width && dh == m_height)) return false;
    if (!isCurrent() && !makeCurrent()) return false;
    const int oldW = m_width, oldH = m_height;
    m_width = dw;
    m_height = dh;
    if (!allocateSurface()) {
        // The failed attempt has already replaced the old objects, so going back to the old size
        // takes a fresh allocation too. Returning false tells the caller that its placement still
        // stands.
        m_width = oldW;
        m_height = oldH;
        allocateSurface();
        return false;
    }
    return true;
}

SdlWindowContext::~SdlWindowContext() {
    if (m_glContext) {
        // GL objects can only be deleted with their context current, so they go first, then the
        // context, then the window.
        if (isCurrent() || makeCurrent()) m_impl.reset();
        forgetIfCurrent();
        SDL_GL_DeleteContext(m_glContext);
    }
    if (m_window) SDL_DestroyWindow(m_window);
}

bool SdlWindowContext::doMakeCurrent() {
    if (SDL_GL_MakeCurrent(m_window, m_glContext) != 0) {
        mk::log("desktop: cannot make the context current: %s", SDL_GetError());
        return false;
    }
    return true;
}

GLuint SdlWindowContext::windowFramebuffer() const {
    return m_impl ? m_impl->framebuffer.get() : 0;
}

void SdlWindowContext::swapBuffers() {
    // The whole kept picture every time: what the back buffer holds after a
    // swap is undefined, so nothing is drawn on top of its old content.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The game's drawing may have left any state behind, and a leftover scissor or colour mask
    // would spoil the copy. None of it is restored afterwards, so drawing code must not count on
    // its settings outliving a present.
    glViewport(0, 0, m_width, m_height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glUseProgram(m_impl->program.get());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_impl->colour.get());
    glBindBuffer(GL_ARRAY_BUFFER, m_impl->quad.get());
    glEnableVertexAttribArray(0);
    // The null pointer is an offset into the bound quad buffer, so the buffer has to be bound
    // before this call.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    SDL_GL_SwapWindow(m_window);
    // Binds the surface again, so that later drawing lands in the kept picture and not in the
    // window.
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer());
}

void SdlWindowContext::windowToSurface(float wx, float wy, float& sx, float& sy) const {
    // Window coordinates are not drawable pixels on a high-DPI display.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    // With a window 800 wide and a drawable of 1600, x = 100 becomes 200. A window size of zero
    // passes the position through instead of dividing by it.
    sx = ww > 0 ? wx * static_cast<float>(m_width) / static_cast<float>(ww) : wx;
    sy = wh > 0 ? wy * static_cast<float>(m_height) / static_cast<float>(wh) : wy;
}

} // namespace host
