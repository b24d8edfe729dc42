#pragma once

// The commands of a makeover screen's button column and the device's Back key,
// run the same way on every screen from the screen's own record of how they
// differ: where each way out leads, its sound, the messages it sends the host
// on the way (in their order) and the screen's own step before it goes.
//
// Every command is gated alike: the Back key only while the screen is not
// already leaving; the buttons that lead away only while it is ready and not
// leaving; sound and save while it is ready.

#include "shell/ScreenExit.h"
#include "shell/ScreenGate.h"
#include "shell/ScreenPreparation.h"
#include "shell/ScreenTable.h"

#include <array>
#include <span>

class ButtonColumn;
class helping;

// The column's six commands and the Back key.
enum class Command { BackKey, Back, ToSpa, ToMakeUp, ToCloset, Sound, Redo, Save };

// The messages a way out sends the host, in order, up to the first null.
// host_message::kFinishFlurry goes with the screen's name.
using ExitMessages = std::array<const char*, 3>;

// One command that leads away: its messages, then its sound, then the screen's
// own hook, then the scene change (to the screen `to`; redo starts the screen
// afresh).
template <class Screen> struct WayOut {
    Command command;
    ScreenId to;
    const char* sound; // null: none
    ExitMessages messages;
    void (Screen::*hook)() = nullptr;
};

// A screen's record: its ways out, and for redo what empties its parts and
// what makes its fresh copy.
template <class Screen> struct CommandRecord {
    std::span<const WayOut<Screen>> ways;
    void (Screen::*letGo)();
    ScreenPreparation::MakeScene freshCopy;
};

// The parts of the screen its commands use.
struct CommandParts {
    mk::Node* screen;
    ScreenGate& gate;
    const ScreenExit& exit;
    const ButtonColumn& column;
    helping* sounds;
    float width, height;
};

namespace screen_commands {

// Sound and save (the commands that stay): true when `command` was one.
bool stay(Command command, const CommandParts& parts);
// Whether `command` may lead away now: the gate lets it, and the screen it
// leads to is in the table (redo needs none).
bool mayGo(Command command, const ScreenGate& gate, ScreenId to);
// The messages, then the sound.
void sayGoodbye(const CommandParts& parts, const ExitMessages& messages, const char* sound);
// Leaves for the screen `to`, or for redo starts afresh with `freshCopy`.
void go(Command command, const CommandParts& parts, ScreenId to,
        ScreenPreparation::MakeScene freshCopy, const std::function<void()>& letGo);
// Logs a command the screen has no way for.
void noWay(const CommandParts& parts, Command command);

} // namespace screen_commands

// Runs `command` on `screen` as its record says.
template <class Screen>
void runCommand(Screen& screen, const CommandRecord<Screen>& record, const CommandParts& parts,
                Command command) {
    if (screen_commands::stay(command, parts)) return;
    const WayOut<Screen>* way = nullptr;
    for (const WayOut<Screen>& w : record.ways)
        if (w.command == command) way = &w;
    if (!way) return screen_commands::noWay(parts, command);
    if (!screen_commands::mayGo(command, parts.gate, way->to)) return;
    screen_commands::sayGoodbye(parts, way->messages, way->sound);
    if (way->hook) (screen.*way->hook)();
    screen_commands::go(command, parts, way->to, record.freshCopy, [&screen, &record] {
        if (record.letGo) (screen.*record.letGo)();
    });
}
