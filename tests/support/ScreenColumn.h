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

#include <concepts>
#include <span>

namespace mk::test {

template <class T>
concept ScreenWithButtonTable = requires(const T& screen) {
    { T::buttonTable() } -> std::convertible_to<std::span<const ColumnButton<T>>>;
    { screen.buttonColumn() } -> std::convertible_to<const ButtonColumn&>;
};

// The item the screen's column built for `role`, or null when it has none.
template <ScreenWithButtonTable T> MenuItemSprite* columnItem(const T& screen, ButtonRole role) {
    return screen.buttonColumn().item(role);
}

// The main menu's buttons: only the sound item has a role.
inline MenuItemSprite* columnItem(const MainMenuScene& menu, ButtonRole role) {
    if (role != ButtonRole::Sound || !menu.getButtonMenu()) return nullptr;
    return dynamic_cast<MenuItemSprite*>(
        menu.getButtonMenu()->getChildByTag(MainMenuScene::kSoundItemTag));
}

static_assert(ScreenWithButtonTable<HelloWorld> && ScreenWithButtonTable<makeUp> &&
                  ScreenWithButtonTable<dressUp>,
              "each makeover screen publishes the table its button column is built from");
} // namespace mk::test
