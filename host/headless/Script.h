#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

// One line of a runner script. Coordinates are view pixels, origin top left.
// Touch commands may name their finger: `down#2 X Y`, `move#2 X Y`,
// `up#2 X Y`, `cancel#2` (where that finger last was), also `tap#2` and
// `drag#2`; without a mark a command is finger 1.
struct ScriptCommand {
    enum class Kind {
        Wait,
        Down,
        Move,
        Up,
        Tap,
        Drag,
        Cancel,
        Back,
        Menu,
        Key,
        Background,
        Foreground,
        Host,
        Shot,
        Quit
    };
    Kind kind = Kind::Wait;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float seconds = 0;
    int finger = 1;
    std::string text; // host message, shot file or key name
    int line = 0;
};

// Parses the whole script; a malformed line gives nothing and an error naming
// its line number.
constexpr int kLargestScriptFinger = 10;

std::optional<std::vector<ScriptCommand>> parseScript(const std::string& source,
                                                      std::string& error);

} // namespace host
