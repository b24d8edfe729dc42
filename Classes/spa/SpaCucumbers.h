#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "shell/Utils.h"

#include <functional>
#include <vector>

class helping;

// The cucumber slices of page 3: which cucumber (1 or 2) lies on which eye,
// which are used (a used cucumber cannot be taken from the shelf), which one
// is in the hand and whether it was laid during this carry. The two slices
// are menu items on the eyes (their own menu, depth 30 on the screen), hidden
// while their eye is free; tapping one drops both.
class SpaCucumbers {
public:
    // The picture of a cucumber carried or lying on an eye.
    static constexpr const char* kSlice = "spa/spa_cucumbe.png";
    // Cucumber k's picture on the shelf.
    static const char* shelfPicture(int cucumber);

    // The two slices, hidden on their eyes, tapping calling `tapped`.
    template <class Screen>
    void build(Screen* screen, void (Screen::*tapped)(mk::Ref*), float w, float h);

    mk::Menu* menu() const { return m_menu; }
    mk::MenuItemSprite* item(int eye) const {
        return eye == 0 || eye == 1 ? m_items[eye] : nullptr;
    }

    bool used(int cucumber) const { return m_used[cucumber - 1]; }
    // Cucumber k is taken from the shelf.
    void take(int cucumber);
    // At the finger `p`: lays the carried cucumber on the first free eye it
    // is over, unless it was laid during this carry. True when it was laid.
    bool layOnEye(mk::Vec2 p, helping& tests);
    // The carried cucumber is let go: the shelf picture its cell takes back,
    // or null when none was carried.
    const char* release();

    // Frees the eye and gives its slice to drop, or null when it was free.
    mk::MenuItemSprite* freeEye(int eye);
    // The slice falls below the window in 0.7 s, then `fallen` runs.
    void drop(mk::MenuItem* item, std::function<void(mk::Node*)> fallen) const;
    // The slice that fell is back on its eye, hidden, unless a new one lies
    // there.
    void settle(mk::Node* item);
    // A second after a tap: cucumber k is free again unless it lies on an eye;
    // true when its shelf cell should show it again (it is not in the hand).
    bool backOnShelf(int cucumber);
    // The eye the last cucumber laid lies on, -1 before any.
    int lastLaidEye() const { return m_lastLaid; }
    // Takes the slice off `eye` again (hidden, its cucumber free): the
    // cucumber it was, or 0 when the eye was free.
    int unlay(int eye);
    // Which cucumber lies on each eye and which are used, to lay them there
    // again (a slice falling stops and lies on its eye).
    struct Lying {
        int eyeHolds[2] = {0, 0};
        bool used[2] = {false, false};
    };
    Lying lying() const;
    void lieAgain(const Lying& lying);
    // Page 3 left: both cucumbers are free (the slices are dropped apart).
    void forgetUsed() { m_used[0] = m_used[1] = false; }

private:
    mk::Vec2 home(int eye) const;
    mk::Rect box(int eye) const;
    bool onAnEye(int cucumber) const;

    float m_w = 0;
    float m_h = 0;
    mk::MenuItemSprite* m_items[2] = {};
    mk::Menu* m_menu = nullptr; // a child of the screen
    int m_eyeHolds[2] = {0, 0}; // the cucumber on each eye, 0 for none
    bool m_used[2] = {false, false};
    int m_carrying = 0;
    int m_lastLaid = -1;
    bool m_laidThisCarry = false;
};

template <class Screen>
void SpaCucumbers::build(Screen* screen, void (Screen::*tapped)(mk::Ref*), float w, float h) {
    m_w = w;
    m_h = h;
    std::vector<mk::MenuItem*> items;
    for (int eye = 0; eye < 2; ++eye) {
        auto* item = mk::MenuItemSprite::create(mk::Sprite::create(kSlice),
                                                mk::Sprite::create(kSlice), screen, tapped);
        if (!item) continue;
        Utils::makeMultiResolution(item);
        item->setPosition(home(eye));
        item->setVisible(false);
        m_items[eye] = item;
        items.push_back(item);
    }
    m_menu = mk::Menu::createWithItems(items);
    m_menu->setPosition(0, 0);
    screen->addChild(m_menu, 30);
}
