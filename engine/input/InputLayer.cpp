/*
 * Registers a layer with the touch and keypad dispatchers as its flags change, and withdraws it on
 * destruction because they keep plain pointers to it.
 */
#include "engine/input/InputLayer.h"

#include "engine/base/Create.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace mk {

InputLayer* InputLayer::create() {
    return mk::create<InputLayer>();
}

InputLayer::~InputLayer() {
    TouchDispatcher::instance().removeDelegate(static_cast<StandardTouchDelegate*>(this));
    KeypadDispatcher::instance().removeDelegate(static_cast<KeypadDelegate*>(this));
}

void InputLayer::setTouchEnabled(bool enabled) {
    // Turning on what is already on must not register again, which would give the handler a new
    // serial and change its place among equals.
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    auto& dispatcher = TouchDispatcher::instance();
    if (enabled)
        dispatcher.addStandardDelegate(this, this, m_touchPriority);
    else
        dispatcher.removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

void InputLayer::setTouchPriority(int priority) {
    m_touchPriority = priority;
    // Adding again replaces the old registration; while touches are off, the priority is only
    // stored for the next enable.
    if (m_touchEnabled) TouchDispatcher::instance().addStandardDelegate(this, this, priority);
}

void InputLayer::setKeypadEnabled(bool enabled) {
    if (enabled == m_keypadEnabled) return;
    m_keypadEnabled = enabled;
    auto& dispatcher = KeypadDispatcher::instance();
    if (enabled)
        dispatcher.addDelegate(this, this);
    else
        dispatcher.removeDelegate(this);
}

} // namespace mk
