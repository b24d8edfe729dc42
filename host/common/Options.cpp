/*
 * Turns the command line into an Options value, or into an error text and no value. Arguments are
 * read once from left to right; a local helper takes the following argument as an option's value,
 * and numbers and sizes go through parsers that accept only a fully consumed text. The first fault
 * ends the reading, so nothing after it is looked at. The one rule between two options is tested
 * after the loop, which makes it independent of their order. The usage text also forms the start
 * of the help text.
 */
#include "host/common/Options.h"

#include <charconv>
#include <cstring>
#include <string>

namespace host {

namespace {

// Splits at the first "x": "768x1024" reads "768" up to position 3 and "1024" up to the end.
// "768x1024x2" fails because the second number stops at the next "x", and "x1024" fails because
// nothing stands before it. Each side may be 1 to 8192. The outputs may already be changed on
// failure, so the callers give up the whole result.
bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    const char* s = text.c_str();
    auto r1 = std::from_chars(s, s + x, w);
    auto r2 = std::from_chars(s + x + 1, s + text.size(), h);
    return r1.ec == std::errc() && r1.ptr == s + x && r2.ec == std::errc() &&
           r2.ptr == s + text.size() && w > 0 && h > 0 && w <= 8192 && h <= 8192;
}

// from_chars takes no leading space or plus sign, and the pointer test refuses trailing text:
// "12x" stops after 2 of 3 characters. A number too big for T comes back as an error.
template <class T> bool parseNumber(const std::string& text, T& out) {
    const char* s = text.c_str();
    auto r = std::from_chars(s, s + text.size(), out);
    return r.ec == std::errc() && r.ptr == s + text.size();
}

} // namespace

// An option given twice keeps its last value.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i past the value, so the loop does not read it as an option. The next argument is
        // taken whatever it looks like: "--seed --headless" fails as a bad seed, while "--script
        // --headless" names a script file.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "missing value after " + a;
                return false;
            }
            out = argv[++i];
            return true;
        };
        // A folder or file option given an empty value would fall back silently.
        auto path = [&](std::string& out) {
            if (!value(out)) return false;
            if (out.empty()) error = a + " needs a non-empty path";
            return !out.empty();
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--full-redraw") {
            o.fullRedraw = true;
        } else if (a == "--dump-settings") {
            o.dumpSettings = true;
        } else if (a == "--help" || a == "-h") {
            o.showHelp = true;
        } else if (a == "--version") {
            o.showVersion = true;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!parseSize(v, o.width, o.height)) {
                error = "bad --size '" + v + "' (expected WxH)";
                return std::nullopt;
            }
            o.sizeGiven = true;
        } else if (a == "--screen") {
            if (!value(v)) return std::nullopt;
            if (!parseSize(v, o.screenWidth, o.screenHeight)) {
                error = "bad --screen '" + v + "' (expected WxH)";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!path(o.dataDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!path(o.assetsDir)) return std::nullopt;
        } else if (a == "--gallery") {
            if (!path(o.galleryDir)) return std::nullopt;
        } else if (a == "--promo-url") {
            // Read with value, not path, so an empty text is accepted here, as it is for --scene
            // and --showcase.
            if (!value(o.promoUrl)) return std::nullopt;
        } else if (a == "--script") {
            if (!path(o.scriptFile)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--showcase") {
            if (!value(o.showcase)) return std::nullopt;
        } else if (a == "--host-log") {
            if (!path(o.hostLogFile)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.seed)) {
                error = "bad --seed '" + v + "'";
                return std::nullopt;
            }
            // A flag rather than a special number, so that 0 remains usable as a seed.
            o.seedGiven = true;
        } else if (a == "--monkey") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.monkeySeed)) {
                error = "bad --monkey '" + v + "' (expected a seed number)";
                return std::nullopt;
            }
            o.monkey = true;
            // A monkey run is made headless here, whether or not --headless is given as well.
            o.headless = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.frames) || o.frames < 0) {
                error = "bad --frames '" + v + "'";
                return std::nullopt;
            }
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // parseSize lets only positive widths through, so a width above 0 stands for a --screen that
    // was given.
    if (o.sizeGiven && o.screenWidth > 0) {
        error = "--size and --screen cannot be given together (--size is the layout drawn 1:1, "
                "--screen a device screen that picks its layout)";
        return std::nullopt;
    }
    return o;
}

const char* usageText() {
    return "usage: makeover [--headless] [--size WxH | --screen WxH] [--data-dir DIR]\n"
           "                [--assets DIR] [--gallery DIR] [--promo-url URL] [--seed N]\n"
           "                [--script FILE] [--host-log FILE] [--dump-settings] [--frames N]\n"
           "                [--showcase engine|widgets|masks] [--monkey SEED] [--full-redraw]\n"
           "                [--scene http]\n"
           "       makeover --help | --version\n";
}

const char* helpText() {
    // Static, so the pointer from c_str stays good after the call; the text is joined once, on the
    // first call. The usage text ends in a line break and the raw string starts with one, which
    // makes the blank line between them.
    static const std::string text = std::string(usageText()) + R"(
Plays Makeover Salon in a window, or headless against a script.

  --headless           no window: frames of exactly 1/60 s, for scripts and CI
  --size WxH           the layout the game plays, drawn 1:1 (default 768x1024;
                       640x1136 is the tall device)
  --screen WxH         headless: a device screen of WxH pixels; the host picks
                       the layout for its shape and centres it
  --data-dir DIR       where the settings and pictures (DIR/files/) go (default
                       $XDG_DATA_HOME/makeover-salon or ~/.local/share/makeover-salon)
  --assets DIR         the game's pictures and sounds (default: the installed or
                       built copy beside the program)
  --gallery DIR        where saved pictures are copied (default: your pictures folder)
  --promo-url URL      the promotion server the game asks for its feed
  --seed N             seeds the game's random source, so that a run repeats
  --script FILE        plays one command a line (wait, tap, drag, down, move, up,
                       back, menu, background, foreground, host, shot, quit)
  --host-log FILE      writes every message the game sends to the host, a line each
  --dump-settings      prints the settings store at exit
  --frames N           stops after N frames
  --showcase NAME      plays a showcase of the engine instead of the game
                       (engine, widgets or masks)
  --monkey SEED        plays headless as a monkey would: random touches over every
                       screen, for a minute or --frames N
  --full-redraw        draws every frame whole, not only what changed
  --scene NAME         opens that scene in place of the main menu (http: the
                       HTTP test scene, GET/POST/PUT/DELETE to the promotion server)
  --help               prints this text (also -h)
  --version            prints the version
)";
    return text.c_str();
}

} // namespace host
