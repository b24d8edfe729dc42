#pragma once

#include "engine/render/GLContext.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace host {

// An SDL2 window with a GLES2 context. The window opens at the requested size,
// fitted to the display when it is larger. The game draws into a framebuffer
// of the window's drawable size (device pixels, high-DPI included), which
// keeps the last frame; presenting copies it into the window 1:1.
class SdlWindowContext : public mk::GLContext {
public:
    static std::unique_ptr<SdlWindowContext> create(const std::string& title, int width,
                                                    int height);
    ~SdlWindowContext() override;

    // Presents the kept picture (the back buffer is not relied on after a swap).
    void swapBuffers() override;
    // The surface: the drawable's size in pixels when last synced.
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    GLuint windowFramebuffer() const override;

    SDL_Window* window() const { return m_window; }
    // Follows the drawable's size (after a resize); true when it changed, the
    // kept picture then being undefined until the next whole frame.
    bool syncDrawableSize();
    // Converts a position in window coordinates to surface pixels (origin top left).
    void windowToSurface(float wx, float wy, float& sx, float& sy) const;

protected:
    bool doMakeCurrent() override;

private:
    SdlWindowContext(int width, int height);
    bool init(const std::string& title);
    bool allocateSurface();
    struct Impl;

    int m_width;
    int m_height;
    SDL_Window* m_window = nullptr;
    void* m_glContext = nullptr;
    std::unique_ptr<Impl> m_impl;
};

} // namespace host
