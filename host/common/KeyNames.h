#pragma once

#include <string_view>

namespace host {

// The keys the game takes, by the names the desktop window gives the keys it
// is sent and scripts use: "escape" or "back" (the Back key), "f1" or "menu"
// (the Menu key), "ctrl+z" or "cmd+z" (undo). Letters in any case.
enum class GameKey { None, Back, Menu, Undo };

GameKey keyNamed(std::string_view name);
// Hands the key to the game as its window does.
void deliverKey(GameKey key);

} // namespace host
