#include "host/common/KeyNames.h"

#include "engine/input/KeypadDispatcher.h"

#include <cctype>
#include <string>

namespace host {

GameKey keyNamed(std::string_view name) {
    std::string n;
    for (char c : name)
        n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n == "escape" || n == "back") return GameKey::Back;
    if (n == "f1" || n == "menu") return GameKey::Menu;
    if (n == "ctrl+z" || n == "cmd+z") return GameKey::Undo;
    return GameKey::None;
}

void deliverKey(GameKey key) {
    auto& keys = mk::KeypadDispatcher::instance();
    switch (key) {
    case GameKey::Back:
        keys.keyBack();
        break;
    case GameKey::Menu:
        keys.keyMenu();
        break;
    case GameKey::Undo:
        keys.keyUndo();
        break;
    case GameKey::None:
        break;
    }
}

} // namespace host
