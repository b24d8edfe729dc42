#pragma once

#include <functional>

namespace mk {
class Node;
} // namespace mk

// Whether a makeover screen takes touches and commands now. Every screen
// spells these the same way:
// - ready: while clear, touches, shelf arrows and button commands do nothing
//   (the device Back key is never gated);
// - touch on: while off (a tool hops or glides home), no new touch is taken;
// - leaving: the screen has asked for another scene and takes no second one.
class ScreenGate {
public:
    bool ready() const { return m_ready; }
    void setReady(bool ready) { m_ready = ready; }
    bool touchOn() const { return m_touchOn; }
    void setTouchOn(bool on) { m_touchOn = on; }
    bool leaving() const { return m_leaving; }
    // Marks the screen as leaving; false when it already was, so a second
    // command in the same frame does nothing.
    bool leave();
    // Ready and not leaving: a command that leads away may run.
    bool mayLeave() const { return m_ready && !m_leaving; }

    // The pause after a shelf page turn: commands are off until `seconds`
    // later, when `ended` runs (the screen's TimeDisplay, which calls
    // endPause). The pause is a deferred call on `screen`, so it dies with it.
    void pauseAfterPaging(mk::Node* screen, float seconds, std::function<void()> ended);
    // Ends the pause: ready again.
    void endPause() { m_ready = true; }

private:
    bool m_ready = false;
    bool m_touchOn = false;
    bool m_leaving = false;
};
