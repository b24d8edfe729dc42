#pragma once

#include "engine/render/GLContext.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace host {

// An SDL2 window with a GLES2 context. The game draws into a framebuffer of the
// requested surface size; presenting scales it into the window, which is fitted
// to the display when the surface is taller than the screen. So window points
// stay equal to surface pixels for the game whatever the window's size.
class SdlWindowContext : public mk::GLContext {
public:
    static std::unique_ptr<SdlWindowContext> create(const std::string& title, int width,
                                                    int height);
    ~SdlWindowContext() override;

    void swapBuffers() override;
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    GLuint windowFramebuffer() const override;

    SDL_Window* window() const { return m_window; }
    // Converts a position in window pixels to surface pixels (origin top left).
    void windowToSurface(float wx, float wy, float& sx, float& sy) const;

protected:
    bool doMakeCurrent() override;

private:
    SdlWindowContext(int width, int height);
    bool init(const std::string& title);
    struct Impl;

    int m_width;
    int m_height;
    SDL_Window* m_window = nullptr;
    void* m_glContext = nullptr;
    std::unique_ptr<Impl> m_impl;
};

} // namespace host
