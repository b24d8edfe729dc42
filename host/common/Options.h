#pragma once

#include <optional>
#include <string>

namespace host {

// Command line of the `makeover` program.
struct Options {
    bool headless = false;
    int width = 768;
    int height = 1024;
    // --size WxH: that layout, drawn 1:1 on a surface of its size.
    bool sizeGiven = false;
    // --screen WxH (0 when not given): a device screen of that many pixels;
    // the host picks the layout and its placement (host/common/ViewLayout).
    int screenWidth = 0;
    int screenHeight = 0;
    std::string dataDir;
    std::string assetsDir;
    std::string galleryDir;
    std::string promoUrl;
    std::string scriptFile;
    std::string hostLogFile;
    bool dumpSettings = false;
    bool seedGiven = false;
    unsigned long long seed = 0;
    long frames = -1; // -1: no limit with a script, a short demo without one
    // --monkey SEED: the monkey player plays headless (one minute unless --frames says).
    bool monkey = false;
    unsigned long long monkeySeed = 0;
    // --scene NAME: the game opens that scene in place of the main menu.
    std::string scene;
    // Plays an engine showcase scene instead of the game (engine, widgets, masks).
    std::string showcase;
    // --full-redraw: every frame draws the whole window, not only what changed.
    bool fullRedraw = false;
    bool showHelp = false;
    bool showVersion = false;
};

// Parses argv; on error returns nothing and fills `error`.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);

// The synopsis, one short line to an option.
const char* usageText();
// --help: the synopsis and what every option does.
const char* helpText();

} // namespace host
