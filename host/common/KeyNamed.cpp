// The key names alone, apart from their delivery, so that the script reader
// (and its fuzz target) needs nothing of the engine's input.
#include "host/common/KeyNames.h"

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

} // namespace host
