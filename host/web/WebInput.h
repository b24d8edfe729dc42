#pragma once

#include <vector>

namespace host {

// Touches, the mouse (one finger) and keys, taken from the browser's events
// and handed to the engine at the start of a frame, in the order they came.
// The page's visibility acts at once: a hidden tab gets no frames, so the game
// goes to the background (music paused, the host told) while the tab hides,
// and comes back when it shows again. A touch that comes before the game has
// a scene is dropped, never kept for later.
class WebInput {
public:
    // Registers the browser callbacks on the canvas and the window.
    void attach(const char* canvasSelector, int surfaceWidth, int surfaceHeight);
    void deliver();
    // The canvas's backing store changed size.
    void setSurfaceSize(int width, int height) {
        m_width = width;
        m_height = height;
    }
    // The page was hidden (another tab, minimised, left) or shown again.
    void setHidden(bool hidden);
    // The phone's Back (the page's history went back): the game's Back key,
    // in turn with the other input.
    void pressBack() { m_queue.push_back(Event{Kind::Back}); }

private:
    enum class Kind { Began, Moved, Ended, Cancelled, Back, Menu, Undo };
    struct Event {
        Kind kind;
        int id = 0;
        float x = 0;
        float y = 0;
    };

    static int touchEvent(int type, const void* event, void* self);
    static int mouseEvent(int type, const void* event, void* self);
    static int keyEvent(int type, const void* event, void* self);
    static int visibilityEvent(int type, const void* event, void* self);

    void toSurface(double clientX, double clientY, float& x, float& y) const;

    const char* m_canvas = "#canvas";
    int m_width = 0;
    int m_height = 0;
    bool m_mouseDown = false;
    bool m_background = false;
    std::vector<Event> m_queue;
};

} // namespace host
