#include "shell/ButtonColumn.h"

#include "engine/scene/Director.h"
#include "engine/services/SettingsStore.h"
#include "shell/ScreenLifecycle.h"
#include "shell/Utils.h"

bool ButtonColumn::soundIsOn() {
    return mk::SettingsStore::instance().getBoolForKey("sound_status");
}

mk::Sprite* ButtonColumn::addFrame(mk::Node* screen, const ColumnLook& look) {
    const mk::Size win = mk::Director::getInstance()->getWinSize();
    m_w = win.width;
    m_h = win.height;
    m_frame = mk::Sprite::create(look.frame);
    if (!m_frame) return nullptr; // logged by the sprite
    Utils::makeMultiResolution(m_frame.get());
    m_frame->setPosition(look.frameX * m_w, look.frameY * m_h);
    screen->addChild(m_frame.get(), look.frameDepth);
    return m_frame.get();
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
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->setPosition(xs[i] * m_w, ys[i] * m_h);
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
    m_items.clear();
    m_frame.reset();
}
