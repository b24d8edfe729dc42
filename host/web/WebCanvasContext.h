#pragma once

#include "engine/render/GLContext.h"

#include <emscripten/html5_webgl.h>

#include <memory>

namespace host {

// The page's canvas as a WebGL 1 context: the engine's GLES2 renderer draws
// into it unchanged. The browser shows the frame when the frame callback
// returns, so swapping does nothing.
class WebCanvasContext final : public mk::GLContext {
public:
    // Null (with a log line) when the browser gives no WebGL.
    static std::unique_ptr<WebCanvasContext> create(const char* canvasSelector, int width,
                                                    int height);
    ~WebCanvasContext() override;

    void swapBuffers() override {}
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    GLuint windowFramebuffer() const override { return 0; }
    // A new backing store of `width` x `height` pixels (its content is gone).
    bool resize(int width, int height);

private:
    WebCanvasContext(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle, int width, int height)
        : m_handle(handle), m_width(width), m_height(height) {}
    bool doMakeCurrent() override;

    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE m_handle;
    const char* m_canvas = "#canvas";
    int m_width;
    int m_height;
};

} // namespace host
