#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace mk {

// Something a menu can press: it is selected while a finger holds it and
// activated (its action runs, with the item as sender) when the finger lifts
// on it. Anchored at its centre, like a sprite.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    template <class T> void setTarget(T* target, void (T::*action)(Ref*)) {
        m_callback = [target, action](Ref* sender) { (target->*action)(sender); };
    }

    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // The item's rectangle in its own space, where a touch presses it.
    Rect rect() const;

    bool init() override;

protected:
    MenuItem() = default;

private:
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

} // namespace mk
