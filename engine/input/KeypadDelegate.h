#pragma once

namespace mk {

// The device's Back and Menu keys (Escape and F1 on the desktop).
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

} // namespace mk
