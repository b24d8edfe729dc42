#pragma once

#include "engine/input/KeypadDelegate.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Layer.h"

namespace mk {

// A layer that can hear touches (as sets, in every phase) and the device keys.
// Screens derive from it and override the handlers they need. Touches and keys
// can be switched on and off at any time, also from inside a handler or an
// action; they reach the layer only while it is in the running scene.
class InputLayer : public Layer, public StandardTouchDelegate, public KeypadDelegate {
public:
    static InputLayer* create();

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Among standard handlers; lower goes first. Takes effect at once.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

protected:
    friend struct detail::Creator;
    InputLayer() = default;
    ~InputLayer() override;

private:
    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
    int m_touchPriority = kLayerTouchPriority;
};

} // namespace mk
