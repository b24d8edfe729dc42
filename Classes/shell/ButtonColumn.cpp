/*
 * Puts a frame sprite and one menu of picture buttons on a screen, then changes or releases the
 * buttons by role. The header's build template calls addFrame, makeItem for each table row, and
 * finish, which positions the items and adds the menu. Later calls look a button up in m_items,
 * filled by build. The menu pointer is not owned, so unhook must run while the menu still exists
 * and clear once it is gone.
 */
#include "shell/ButtonColumn.h"

#include "engine/scene/Director.h"
#include "engine/services/SettingsStore.h"
#include "shell/ScreenLifecycle.h"
#include "shell/Utils.h"

bool ButtonColumn::soundIsOn() {
    return mk::SettingsStore::instance().getBoolForKey("sound_status");
}

mk::Sprite* ButtonColumn::addFrame(mk::Node* screen, const ColumnLook& look) {
    m_frame = mk::Sprite::create(look.frame);
    if (!m_frame) return nullptr; // logged by the sprite
    Utils::makeMultiResolution(m_frame.get());
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    m_frame->setPosition(Utils::byTheFace(look.frameX, look.frameY, win.width, win.height));
    screen->addChild(m_frame.get(), look.frameDepth);
    return m_frame.get();
}

mk::Vec2 ButtonColumn::pointOf(ButtonRole role, float fx, float fy) {
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    if (role == ButtonRole::LeftArrow || role == ButtonRole::RightArrow)
        return {fx * win.width, fy * win.height};
    return Utils::byTheFace(fx, fy, win.width, win.height);
}

mk::MenuItemSprite* ButtonColumn::makeItem(const char* normal, const char* selected) {
    mk::Sprite* picture = mk::Sprite::create(normal);
    mk::Sprite* pressed = selected ? mk::Sprite::create(selected) : picture;
    mk::MenuItemSprite* item = mk::MenuItemSprite::create(picture, pressed);
    if (item) Utils::makeMultiResolution(item);
    return item;
}

void ButtonColumn::finish(mk::Node* screen, const ColumnLook& look,
                          std::vector<mk::MenuItem*>& items, const float* xs, const float* ys) {
    // xs and ys run parallel to items and m_items: build leaves a button that could not be made
    // out of all four lists, so index i stays the same button throughout. Adding to one list alone
    // would shift the positions of later buttons.
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->setPosition(pointOf(m_items[i].role, xs[i], ys[i]));
    m_menu = mk::Menu::createWithItems(items);
    m_menu->setPosition(0, 0);
    screen->addChild(m_menu, look.menuDepth);
    if (look.arrowsStartHidden) showArrows(false, false);
}

mk::MenuItemSprite* ButtonColumn::item(ButtonRole role) const {
    for (const Entry& e : m_items)
        if (e.role == role) return e.item;
    return nullptr;
}

void ButtonColumn::showLeftArrow(bool shown) {
    if (mk::MenuItemSprite* arrow = item(ButtonRole::LeftArrow)) arrow->setVisible(shown);
}

void ButtonColumn::showRightArrow(bool shown) {
    if (mk::MenuItemSprite* arrow = item(ButtonRole::RightArrow)) arrow->setVisible(shown);
}

void ButtonColumn::showAvailable(ButtonRole role, bool available, const char* unavailable) {
    for (const Entry& e : m_items) {
        if (e.role != role) continue;
        // The enabled flag also stands for which picture is shown, so a repeated call returns
        // before loading a sprite. Changing the flag elsewhere would make this return early with
        // the old picture still up.
        if (e.item->isEnabled() == available) return;
        e.item->setEnabled(available);
        if (mk::Sprite* picture = mk::Sprite::create(available ? e.normal : unavailable)) {
            e.item->setNormalImage(picture);
        }
        return;
    }
}

void ButtonColumn::showArrows(bool left, bool right) {
    showLeftArrow(left);
    showRightArrow(right);
}

void ButtonColumn::flipSound(helping* sounds) const {
    flipSoundButton(sounds, m_menu, kSoundTag, m_sound);
}

void ButtonColumn::unhook() const {
    unhookMenu(m_menu);
}

void ButtonColumn::clear() {
    m_menu = nullptr;
    // With no entries, item returns null, and the arrow and availability calls do nothing until
    // build runs again.
    m_items.clear();
    m_frame.reset();
}
