#pragma once

#include "host/common/Entry.h"
#include "host/common/Options.h"

namespace host {

// Runs the program: sets up the folders, the GL context (a window or headless),
// the engine's services and the game, then plays until the script ends, the
// game ends the director or the window closes. Returns the exit status.
int run(const Options& options, const ApplicationFactory& factory);

} // namespace host
