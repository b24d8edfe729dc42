#pragma once

// A screen's buttons by role: the item its button column built for a role.
// Makeover screens publish the table they build their column from
// (`buttonTable()`) and the column itself (`buttonColumn()`); the main menu has
// no column, only its sound item (tag 10) and the more-games item.

#include "closet/dressUp.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "makeup/makeUp.h"
#include "menu/MainMenuScene.h"
#include "shell/ButtonColumn.h"
#include "spa/HelloWorld.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <span>

namespace mk::test {

template <class T>
concept ScreenWithButtonTable = requires(const T& screen) {
    { T::buttonTable() } -> std::convertible_to<std::span<const ColumnButton<T>>>;
    { screen.buttonColumn() } -> std::convertible_to<const ButtonColumn&>;
};

namespace detail {

// A screen that does not publish its table: its top-bar menu and the roles of
// that menu's items in the order the screen adds them.
template <class T> struct BuiltColumn;
template <> struct BuiltColumn<HelloWorld> {
    static Menu* menu(const HelloWorld& s) { return s.getButtonMenu(); }
    static constexpr std::array<ButtonRole, 8> roles = {
        ButtonRole::LeftArrow, ButtonRole::RightArrow, ButtonRole::Closet, ButtonRole::MakeUp,
        ButtonRole::Back,      ButtonRole::Sound,      ButtonRole::Redo,   ButtonRole::Save};
};
template <> struct BuiltColumn<makeUp> {
    static Menu* menu(const makeUp& s) { return s.getTopMenu(); }
    static constexpr std::array<ButtonRole, 8> roles = {
        ButtonRole::LeftArrow, ButtonRole::RightArrow, ButtonRole::Closet, ButtonRole::Spa,
        ButtonRole::Back,      ButtonRole::Sound,      ButtonRole::Redo,   ButtonRole::Save};
};
template <> struct BuiltColumn<dressUp> {
    static Menu* menu(const dressUp& s) { return s.getTopMenu(); }
    static constexpr std::array<ButtonRole, 8> roles = {
        ButtonRole::LeftArrow, ButtonRole::RightArrow, ButtonRole::MakeUp, ButtonRole::Spa,
        ButtonRole::Back,      ButtonRole::Sound,      ButtonRole::Save,   ButtonRole::Redo};
};

} // namespace detail

// The item built for `role` on the screen, or null when it has none.
template <class T> MenuItemSprite* columnItem(const T& screen, ButtonRole role) {
    if constexpr (ScreenWithButtonTable<T>) {
        return screen.buttonColumn().item(role);
    } else {
        Menu* menu = detail::BuiltColumn<T>::menu(screen);
        if (!menu) return nullptr;
        const auto& roles = detail::BuiltColumn<T>::roles;
        const auto& items = menu->getChildren();
        for (std::size_t i = 0; i < roles.size() && i < items.size(); ++i)
            if (roles[i] == role) return dynamic_cast<MenuItemSprite*>(items[i]);
        return nullptr;
    }
}

// The main menu's buttons: only the sound item has a role.
inline MenuItemSprite* columnItem(const MainMenuScene& menu, ButtonRole role) {
    if (role != ButtonRole::Sound || !menu.getButtonMenu()) return nullptr;
    return dynamic_cast<MenuItemSprite*>(
        menu.getButtonMenu()->getChildByTag(MainMenuScene::kSoundItemTag));
}

} // namespace mk::test
