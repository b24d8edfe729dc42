/*
 * Passes a game key on to the keypad dispatcher as the matching call; None reaches nothing, so an
 * unrecognised name needs no check beforehand.
 */
#include "host/common/KeyNames.h"

#include "engine/input/KeypadDispatcher.h"

namespace host {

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
