#pragma once

#include "host/common/Entry.h"
#include "host/common/Options.h"

namespace host {

// Runs the `makeover` program: sets up the asset and data folders and the
// seed, reads the script, then plays the game in a window (host/desktop) or
// headless (host/headless) until the script ends, the game ends the director
// or the window closes, and ends the run the same way for both. Returns the
// exit status.
int run(const Options& options, const ApplicationFactory& factory);

} // namespace host
