/*
 * Runs an item's action and gives its touch area from the content size.
 */
#include "engine/ui/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace mk {

bool MenuItem::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The action may drop the last other reference to this item.
    RefPtr<MenuItem> keepAlive(this);
    auto callback = m_callback; // the action may replace it
    callback(this);
}

Rect MenuItem::rect() const {
    return Rect({0, 0}, getContentSize());
}

} // namespace mk
