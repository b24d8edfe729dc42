#include "host/web/WebInput.h"

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "host/common/Entry.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

namespace host {

namespace {
// Same numbering as the desktop host: the mouse is finger 0, touches follow.
constexpr int kMouseFinger = 0;
constexpr int kTouchBase = 1000;
WebInput* g_input = nullptr;

// clang-format off
// Leaving the page (another address, the tab closed, a phone's app switch)
// may come without a visibility change.
EM_JS(void, mk_watch_page_leaving, (), {
    window.addEventListener("pagehide", function () { Module._mk_web_page_hidden(1); });
    window.addEventListener("pageshow", function () {
        if (document.visibilityState !== "hidden") Module._mk_web_page_hidden(0);
    });
});
// clang-format on
} // namespace

void WebInput::attach(const char* canvasSelector, int surfaceWidth, int surfaceHeight) {
    m_canvas = canvasSelector;
    m_width = surfaceWidth;
    m_height = surfaceHeight;
    auto touch = reinterpret_cast<em_touch_callback_func>(&WebInput::touchEvent);
    emscripten_set_touchstart_callback(m_canvas, this, true, touch);
    emscripten_set_touchmove_callback(m_canvas, this, true, touch);
    emscripten_set_touchend_callback(m_canvas, this, true, touch);
    emscripten_set_touchcancel_callback(m_canvas, this, true, touch);
    auto mouse = reinterpret_cast<em_mouse_callback_func>(&WebInput::mouseEvent);
    emscripten_set_mousedown_callback(m_canvas, this, true, mouse);
    // Moves and the release are followed outside the canvas too, as a finger
    // that slides off the screen edge still ends its touch.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                    reinterpret_cast<em_key_callback_func>(&WebInput::keyEvent));
    emscripten_set_visibilitychange_callback(
        this, true,
        reinterpret_cast<em_visibilitychange_callback_func>(&WebInput::visibilityEvent));
    g_input = this;
    mk_watch_page_leaving();
}

// clang-format off
EM_JS(void, mk_canvas_rect, (const char* selector, double* out), {
    var c = document.querySelector(UTF8ToString(selector));
    var r = c ? c.getBoundingClientRect() : {left: 0, top: 0, width: 0, height: 0};
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});
// clang-format on

// Page (client) coordinates to the game's points, origin top left: the canvas
// is shown at its CSS size, which the page fits to the window, and the game's
// window sits in its backing store where the director placed it. A finger on
// the backdrop around it lands outside the window.
void WebInput::toSurface(double clientX, double clientY, float& x, float& y) const {
    double r[4] = {0, 0, 0, 0};
    mk_canvas_rect(m_canvas, r);
    const double cx = clientX - r[0], cy = clientY - r[1];
    const auto px = static_cast<float>(r[2] > 0 ? cx * m_width / r[2] : cx);
    const auto py = static_cast<float>(r[3] > 0 ? cy * m_height / r[3] : cy);
    mk::Director::getInstance()->getViewPlacement().viewToPoints(px, py, x, y);
}

int WebInput::touchEvent(int type, const void* event, void* self) {
    auto* in = static_cast<WebInput*>(self);
    const auto* e = static_cast<const EmscriptenTouchEvent*>(event);
    Kind kind = Kind::Moved;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) kind = Kind::Began;
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) kind = Kind::Ended;
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) kind = Kind::Cancelled;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        Event ev{kind, kTouchBase + static_cast<int>(t.identifier & 0xffff)};
        in->toSurface(t.clientX, t.clientY, ev.x, ev.y);
        in->m_queue.push_back(ev);
    }
    return 1; // no synthesised mouse events, no page scrolling or zoom
}

int WebInput::mouseEvent(int type, const void* event, void* self) {
    auto* in = static_cast<WebInput*>(self);
    const auto* e = static_cast<const EmscriptenMouseEvent*>(event);
    Event ev{Kind::Moved, kMouseFinger};
    in->toSurface(e->clientX, e->clientY, ev.x, ev.y);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (e->button != 0) return 0;
        in->m_mouseDown = true;
        ev.kind = Kind::Began;
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        if (e->button != 0 || !in->m_mouseDown) return 0;
        in->m_mouseDown = false;
        ev.kind = Kind::Ended;
    } else if (!in->m_mouseDown) {
        return 0;
    }
    in->m_queue.push_back(ev);
    return 1;
}

int WebInput::keyEvent(int, const void* event, void* self) {
    auto* in = static_cast<WebInput*>(self);
    const auto* e = static_cast<const EmscriptenKeyboardEvent*>(event);
    if (e->repeat) return 0;
    if (std::strcmp(e->key, "Escape") == 0 || std::strcmp(e->key, "Backspace") == 0 ||
        std::strcmp(e->key, "BrowserBack") == 0) {
        in->m_queue.push_back(Event{Kind::Back});
        return 1;
    }
    if (std::strcmp(e->key, "ContextMenu") == 0 || std::strcmp(e->key, "F1") == 0) {
        in->m_queue.push_back(Event{Kind::Menu});
        return 1;
    }
    // Ctrl+Z, or Cmd+Z on a Mac, takes a step back (and not the browser's).
    if ((e->ctrlKey || e->metaKey) && !e->altKey &&
        (std::strcmp(e->key, "z") == 0 || std::strcmp(e->key, "Z") == 0)) {
        in->m_queue.push_back(Event{Kind::Undo});
        return 1;
    }
    return 0;
}

int WebInput::visibilityEvent(int, const void* event, void* self) {
    auto* in = static_cast<WebInput*>(self);
    const auto* e = static_cast<const EmscriptenVisibilityChangeEvent*>(event);
    in->setHidden(e->hidden != 0);
    return 0;
}

void WebInput::setHidden(bool hidden) {
    if (hidden == m_background) return;
    m_background = hidden;
    if (!hidden) {
        enterForeground();
        return;
    }
    // Fingers on the glass are gone when the page comes back.
    std::size_t kept = 0;
    for (const Event& ev : m_queue)
        if (ev.kind == Kind::Back || ev.kind == Kind::Menu || ev.kind == Kind::Undo)
            m_queue[kept++] = ev;
    m_queue.resize(kept);
    m_mouseDown = false;
    mk::TouchDispatcher::instance().cancelAllTouches();
    enterBackground();
}

void WebInput::deliver() {
    auto& touches = mk::TouchDispatcher::instance();
    // Nothing could take a touch yet; acting on it later would surprise.
    const bool started = mk::Director::getInstance()->getRunningScene() != nullptr;
    for (const Event& ev : m_queue) {
        const bool isTouch = ev.kind == Kind::Began || ev.kind == Kind::Moved ||
                             ev.kind == Kind::Ended || ev.kind == Kind::Cancelled;
        if (isTouch && !started) continue;
        switch (ev.kind) {
        case Kind::Began:
            touches.touchBegan(ev.id, ev.x, ev.y);
            break;
        case Kind::Moved:
            touches.touchMoved(ev.id, ev.x, ev.y);
            break;
        case Kind::Ended:
            touches.touchEnded(ev.id, ev.x, ev.y);
            break;
        case Kind::Cancelled:
            touches.touchCancelled(ev.id, ev.x, ev.y);
            break;
        case Kind::Back:
            mk::KeypadDispatcher::instance().keyBack();
            break;
        case Kind::Menu:
            mk::KeypadDispatcher::instance().keyMenu();
            break;
        case Kind::Undo:
            mk::KeypadDispatcher::instance().keyUndo();
            break;
        }
    }
    m_queue.clear();
}

} // namespace host

extern "C" EMSCRIPTEN_KEEPALIVE void mk_web_page_hidden(int hidden) {
    if (host::g_input) host::g_input->setHidden(hidden != 0);
}
