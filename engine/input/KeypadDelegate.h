#pragma once

namespace mk {

// The device's Back and Menu keys (Escape and F1 on the desktop), and the
// undo key (Ctrl+Z on the desktop, Ctrl or Cmd+Z in the browser).
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    virtual void keyUndoClicked() {}
};

} // namespace mk
