/*
 * Gives the renderer a WebGL context on a canvas of the page. create() sizes the canvas, asks the
 * browser for a context and makes it current, giving null if any step fails; resize() later
 * changes the canvas under the same context.
 */
#include "host/web/WebCanvasContext.h"

#include "engine/base/Log.h"

#include <emscripten/html5.h>

namespace host {

std::unique_ptr<WebCanvasContext> WebCanvasContext::create(const char* canvasSelector, int width,
                                                           int height) {
    if (emscripten_set_canvas_element_size(canvasSelector, width, height) !=
        EMSCRIPTEN_RESULT_SUCCESS) {
        mk::log("web: no canvas %s on the page", canvasSelector);
        return nullptr;
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    // Keeps the last frame readable for the page's screenshots and tests.
    attributes.preserveDrawingBuffer = true;
    // WebGL 1.0 is the browser's counterpart of OpenGL ES 2.0.
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle =
        emscripten_webgl_create_context(canvasSelector, &attributes);
    if (handle <= 0) {
        mk::log("web: this browser gives no WebGL context (%d)", static_cast<int>(handle));
        return nullptr;
    }
    // From here the object owns the handle, so a failed makeCurrent() below destroys the context
    // again.
    std::unique_ptr<WebCanvasContext> context(new WebCanvasContext(handle, width, height));
    // Keeps the pointer, not a copy, and resize() uses it again, so the selector text must outlive
    // the context.
    context->m_canvas = canvasSelector;
    if (!context->makeCurrent()) return nullptr;
    return context;
}

bool WebCanvasContext::resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (emscripten_set_canvas_element_size(m_canvas, width, height) != EMSCRIPTEN_RESULT_SUCCESS) {
        mk::log("web: the canvas %s cannot take %d x %d pixels", m_canvas, width, height);
        return false;
    }
    // Stored only once the canvas has taken the size; a refusal leaves the old values.
    m_width = width;
    m_height = height;
    return true;
}

WebCanvasContext::~WebCanvasContext() {
    forgetIfCurrent();
    emscripten_webgl_destroy_context(m_handle);
}

bool WebCanvasContext::doMakeCurrent() {
    return emscripten_webgl_make_context_current(m_handle) == EMSCRIPTEN_RESULT_SUCCESS;
}

} // namespace host
