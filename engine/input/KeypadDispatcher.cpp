/*
 * Hands a device key to the registered delegates. The host calls end in dispatch, which numbers
 * the running scene, copies the handlers that can hear the key, sorts them and calls them in turn;
 * no delegate can keep a key from the next. Handlers are shared records, so the registry may
 * change during a dispatch.
 */
#include "engine/input/KeypadDispatcher.h"

#include "engine/base/Log.h"
#include "engine/input/detail/HandlerOrder.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace mk {

KeypadDispatcher& KeypadDispatcher::instance() {
    static KeypadDispatcher dispatcher;
    return dispatcher;
}

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate, Node* owner) {
    // A second add changes nothing: the first owner and serial stay until the delegate is removed.
    if (!delegate || isRegistered(delegate)) return;
    auto h = std::make_shared<Handler>();
    h->delegate = delegate;
    h->owner = owner;
    h->serial = ++m_serial;
    m_handlers.push_back(std::move(h));
}

void KeypadDispatcher::removeDelegate(const KeypadDelegate* delegate) {
    std::erase_if(m_handlers, [&](const auto& h) {
        if (h->delegate != delegate) return false;
        // A dispatch under way holds this record in its own list; the flag is what stops it there.
        h->alive = false;
        return true;
    });
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::any_of(m_handlers.begin(), m_handlers.end(),
                       [&](const auto& h) { return h->delegate == delegate; });
}

void KeypadDispatcher::keyBack() {
    dispatch(Key::Back);
}
void KeypadDispatcher::keyMenu() {
    dispatch(Key::Menu);
}
void KeypadDispatcher::keyUndo() {
    dispatch(Key::Undo);
}

void KeypadDispatcher::reset() {
    for (auto& h : m_handlers)
        h->alive = false;
    m_handlers.clear();
}

void KeypadDispatcher::dispatch(Key key) {
    Director* director = Director::getInstance();
    if (!director || !director->getRunningScene()) return;
    if (director->isInTransition()) {
        const char* name = key == Key::Back ? "Back" : key == Key::Menu ? "Menu" : "Undo";
        log("keys: %s key during a scene transition, dropped", name);
        return;
    }
    const auto order = detail::DrawOrder::ofRunningScene();
    auto active = [&](const Handler& h) {
        return h.alive && (!h.owner || (order.contains(h.owner) && h.owner->isRunning()));
    };
    std::vector<std::shared_ptr<Handler>> list;
    for (const auto& h : m_handlers)
        if (active(*h)) list.push_back(h);
    // The higher draw index goes first, then the newer registration: indexes 4, 9, 9 with serials
    // 1, 2, 3 are called in serial order 3, 2, 1.
    std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
        const int da = a->owner ? order.indexOf(a->owner) : -1;
        const int db = b->owner ? order.indexOf(b->owner) : -1;
        if (da != db) return da > db;
        return a->serial > b->serial;
    });
    for (const auto& h : list) {
        // Asked again because a delegate called earlier may have removed this one or stopped its
        // node.
        if (!active(*h)) continue;
        switch (key) {
        case Key::Back:
            h->delegate->keyBackClicked();
            break;
        case Key::Menu:
            h->delegate->keyMenuClicked();
            break;
        case Key::Undo:
            h->delegate->keyUndoClicked();
            break;
        }
    }
}

} // namespace mk
