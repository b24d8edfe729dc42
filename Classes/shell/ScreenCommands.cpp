/*
 * Carries out the steps of runCommand, which calls them in a fixed order: stay takes sound and
 * save, mayGo decides before anything is sent, then sayGoodbye and go do the leaving. The leaving
 * mark is set only in go, through ScreenExit, so the goodbye and the screen's hook run before it.
 */
#include "shell/ScreenCommands.h"

#include "engine/base/Log.h"
#include "shell/ButtonColumn.h"
#include "shell/HostBridge.h"
#include "shell/HostMessages.h"
#include "shell/PictureSaving.h"
#include "shell/helping.h"

#include <cstring>

namespace screen_commands {

bool stay(Command command, const CommandParts& parts) {
    if (command == Command::Sound) {
        // A press while the gate is not ready still counts as handled, so it never reaches noWay.
        if (parts.gate.ready()) parts.column.flipSound(parts.sounds);
        return true;
    }
    if (command == Command::Save) {
        if (parts.gate.ready()) savePictureToGallery(parts.sounds, parts.width, parts.height);
        return true;
    }
    return false;
}

bool mayGo(Command command, const ScreenGate& gate, ScreenId to) {
    // The Back key is never held back by the ready flag.
    if (command == Command::BackKey ? gate.leaving() : !gate.mayLeave()) return false;
    // Redo builds its scene from freshCopy, so its target is not looked up.
    return command == Command::Redo || screen_table::find(to);
}

void sayGoodbye(const CommandParts& parts, const ExitMessages& messages, const char* sound) {
    // A null ends the list early: {a, null, b} sends only a.
    for (const char* name : messages) {
        if (!name) break;
        if (std::strcmp(name, host_message::kFinishFlurry) == 0)
            parts.exit.sayGoodbye();
        else
            HostBridge::sendMessage(name);
    }
    if (sound && parts.sounds) parts.sounds->playSounds(sound);
}

void go(Command command, const CommandParts& parts, ScreenId to,
        ScreenPreparation::MakeScene freshCopy, const std::function<void()>& letGo) {
    if (command == Command::Redo)
        parts.exit.startAfresh(parts.gate, parts.screen, letGo, freshCopy);
    else
        parts.exit.leaveFor(parts.gate, to);
}

void noWay(const CommandParts& parts, Command command) {
    mk::log("%s: no way out for command %d", parts.exit.screenName(), static_cast<int>(command));
}

} // namespace screen_commands
