/*
 * Turns touches into presses of the child items. ccTouchBegan() claims a touch by keeping it in
 * m_touch and selecting the item under it, moves carry the selection from item to item, and ending
 * or cancelling clears both through finishTouch(). One touch is followed at a time; m_selected may
 * be null while the finger is off the items.
 */
#include "engine/ui/Menu.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/Values.h"
#include "engine/input/TouchDispatcher.h"

namespace mk {

Menu* Menu::create() {
    return createWithItems({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithItems(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithArray(Array* items) {
    std::vector<MenuItem*> list;
    if (items) {
        for (std::size_t i = 0; i < items->count(); ++i) {
            if (auto* item = dynamic_cast<MenuItem*>(items->objectAtIndex(i)))
                list.push_back(item);
            else
                log("Menu: array element %zu is not a menu item; skipped", i);
        }
    }
    return createWithItems(list);
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = mk::create<Menu>();
    if (!menu) return nullptr;
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    return menu;
}

bool Menu::init() {
    if (!Node::init()) return false;
    TouchDispatcher::instance().addTargetedDelegate(this, this, m_priority, true);
    return true;
}

Menu::~Menu() {
    TouchDispatcher::instance().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
}

void Menu::setTouchPriority(int priority) {
    m_priority = priority;
    TouchDispatcher::instance().addTargetedDelegate(this, this, priority, true);
}

// Leaving the scene in mid-touch drops the press without activating it. Later events for that
// touch no longer match m_touch and are ignored.
void Menu::onExit() {
    if (m_selected) m_selected->unselected();
    m_selected.reset();
    m_touch.reset();
    Node::onExit();
}

bool Menu::isShownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    const auto& children = getChildren();
    // Topmost first: the last drawn child wins where items overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Children that are not menu items, and hidden or disabled items, do not block an item
        // beneath them.
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Vec2 local = item->convertToNodeSpace(touch->getLocation());
        if (item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::ccTouchBegan(Touch* touch) {
    // The menu is registered from init() until its destructor, so it must itself refuse touches
    // while off the scene or under a hidden ancestor.
    if (m_touch || !m_enabled || !isRunning() || !isShownOnScreen()) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    m_touch = touch;
    m_selected = item;
    item->selected();
    return true;
}

void Menu::ccTouchMoved(Touch* touch) {
    if (touch != m_touch.get()) return;
    // If the menu is hidden in mid-touch the selection goes, but the touch stays claimed.
    MenuItem* item = isShownOnScreen() ? itemForTouch(touch) : nullptr;
    if (item == m_selected.get()) return;
    if (m_selected) m_selected->unselected();
    m_selected = item;
    if (item) item->selected();
}

void Menu::finishTouch(bool activate, const Touch* touch) {
    // The action may release the menu or the item, so local references hold both until the return.
    // The members are cleared before it runs, so an onExit() it causes finds no press left to
    // undo.
    RefPtr<Menu> keepAlive(this);
    RefPtr<MenuItem> item = m_selected;
    m_selected.reset();
    m_touch.reset();
    if (!item) return;
    item->unselected();
    if (!activate || !m_enabled || !isShownOnScreen()) return;
    // Only on lift-off over the same item, still visible and enabled.
    if (itemForTouch(touch) != item.get()) return;
    item->activate();
}

void Menu::ccTouchEnded(Touch* touch) {
    if (touch != m_touch.get()) return;
    finishTouch(true, touch);
}

void Menu::ccTouchCancelled(Touch* touch) {
    if (touch != m_touch.get()) return;
    finishTouch(false, touch);
}

} // namespace mk
