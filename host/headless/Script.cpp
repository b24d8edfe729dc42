/*
 * Turns script text into a list of commands, one line at a time. The first word of a line picks
 * the command, and the helpers then take its fields from the same stream, each moving it on, so
 * the order of the reads is the order of the fields. The first bad line rejects the whole script
 * with an error that names the line, so a caller never gets half a script.
 */
#include "host/headless/Script.h"

#include "host/common/KeyNames.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace host {

namespace {

// strtof has to use up the whole word: "12px" is refused, as are "nan" and "1e99", which overflows
// to infinity. `out` may be overwritten even when the read fails.
bool readFloat(std::istringstream& in, float& out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// A duration the frame counter can hold once turned into 1/60 s frames.
bool readSeconds(std::istringstream& in, float& out) {
    // Keeps the frame count that FrameDriver::play rounds from this within a long.
    return readFloat(in, out) && out >= 0 &&
           static_cast<double>(out) * 60.0 < static_cast<double>(std::numeric_limits<long>::max());
}

// Takes a word from the stream when there is one, so it must be the last read of a line. It is
// what makes "wait 1 2" malformed.
bool atEnd(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

// Dropping "\r" lets scripts with CRLF line ends parse the same.
std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// "down#2" -> "down", finger 2; "down" -> finger 1. False for a mark that
// names no finger ("down#", "down#0", "down#x", "down#11").
bool splitFinger(std::string& word, int& finger) {
    const auto mark = word.find('#');
    if (mark == std::string::npos) return true;
    const std::string digits = word.substr(mark + 1);
    word.resize(mark);
    // At most two digits, so std::stoi below cannot overflow and throw.
    if (digits.empty() || digits.size() > 2) return false;
    for (char ch : digits)
        if (ch < '0' || ch > '9') return false;
    finger = std::stoi(digits);
    return finger >= 1 && finger <= kLargestScriptFinger;
}

// The commands that may carry a finger mark; "wait#2" is refused.
bool isTouch(const std::string& word) {
    return word == "down" || word == "move" || word == "up" || word == "tap" || word == "drag" ||
           word == "cancel";
}

} // namespace

std::optional<std::vector<ScriptCommand>> parseScript(const std::string& source,
                                                      std::string& error) {
    using K = ScriptCommand::Kind;
    std::vector<ScriptCommand> commands;
    std::istringstream lines(source);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        // Blank and comment lines count too, so that errors give the line as an editor shows it.
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string word;
        in >> word;
        ScriptCommand c;
        c.line = lineNo;
        bool ok = true;
        // Only the first word is searched for a mark, so a "#" in a later word, as in "shot
        // a#1.png", stays part of the text.
        if (word.find('#') != std::string::npos) {
            std::string touch = word;
            // splitFinger comes first because it cuts the mark off, leaving the bare word isTouch
            // compares.
            if (!splitFinger(touch, c.finger) || !isTouch(touch)) {
                error = "script line " + std::to_string(lineNo) + ": malformed '" + line +
                        "' (a finger is #1 to #" + std::to_string(kLargestScriptFinger) +
                        " after a touch command)";
                return std::nullopt;
            }
            word = touch;
        }
        if (word == "wait") {
            c.kind = K::Wait;
            ok = readSeconds(in, c.seconds) && atEnd(in);
        } else if (word == "down" || word == "move" || word == "up" || word == "tap") {
            c.kind = word == "down"   ? K::Down
                     : word == "move" ? K::Move
                     : word == "up"   ? K::Up
                                      : K::Tap;
            ok = readFloat(in, c.x1) && readFloat(in, c.y1) && atEnd(in);
        } else if (word == "cancel") {
            c.kind = K::Cancel;
            ok = atEnd(in);
        } else if (word == "drag") {
            c.kind = K::Drag;
            ok = readFloat(in, c.x1) && readFloat(in, c.y1) && readFloat(in, c.x2) &&
                 readFloat(in, c.y2) && readSeconds(in, c.seconds) && atEnd(in);
        } else if (word == "back" || word == "menu" || word == "background" ||
                   word == "foreground" || word == "quit") {
            c.kind = word == "back"         ? K::Back
                     : word == "menu"       ? K::Menu
                     : word == "background" ? K::Background
                     : word == "foreground" ? K::Foreground
                                            : K::Quit;
            ok = atEnd(in);
        } else if (word == "key") {
            // A key as the desktop window delivers it: `key ctrl+z`.
            c.kind = K::Key;
            // An unknown key name fails here, before anything is played, and not in the middle of
            // a run.
            ok = static_cast<bool>(in >> c.text) && atEnd(in) && keyNamed(c.text) != GameKey::None;
        } else if (word == "host" || word == "shot") {
            c.kind = word == "host" ? K::Host : K::Shot;
            // The rest of the line is taken whole, so a text or file name may hold spaces; trim
            // removes the gap after the command word.
            std::getline(in, c.text);
            c.text = trim(c.text);
            ok = !c.text.empty();
        } else {
            error = "script line " + std::to_string(lineNo) + ": unknown command '" + word + "'";
            return std::nullopt;
        }
        if (!ok) {
            error = "script line " + std::to_string(lineNo) + ": malformed '" + line + "'";
            return std::nullopt;
        }
        commands.push_back(std::move(c));
    }
    // A script of blank lines and comments gives an empty list, which is not an error.
    return commands;
}

} // namespace host
