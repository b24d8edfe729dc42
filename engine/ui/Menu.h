#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"
#include "engine/ui/MenuItem.h"

#include <initializer_list>
#include <vector>

namespace mk {

class Array;

// Holds menu items and presses them. Menus hear touches before scroll views
// and layers; a touch that lands on a visible, enabled item is the menu's
// alone (the layers beneath never see it), any other touch passes on. The item
// under the finger shows its selected state; lifting the finger on it
// activates it once. A menu sits at (0, 0) until placed; items are placed in
// its space.
class Menu : public Node, public TargetedTouchDelegate {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    template <class... Items> static Menu* create(MenuItem* first, Items*... rest) {
        return create({first, static_cast<MenuItem*>(rest)...});
    }
    // Every element that is a MenuItem is added, in order.
    static Menu* createWithArray(Array* items);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void setTouchPriority(int priority);

    bool init() override;
    void onExit() override;

    bool ccTouchBegan(Touch* touch) override;
    void ccTouchMoved(Touch* touch) override;
    void ccTouchEnded(Touch* touch) override;
    void ccTouchCancelled(Touch* touch) override;

protected:
    friend struct detail::Creator;
    Menu() = default;
    ~Menu() override;

private:
    MenuItem* itemForTouch(const Touch* touch) const;
    bool isShownOnScreen() const;
    void finishTouch(bool activate, const Touch* touch);

    RefPtr<MenuItem> m_selected;
    RefPtr<Touch> m_touch;
    bool m_enabled = true;
    int m_priority = kMenuTouchPriority;
};

} // namespace mk
