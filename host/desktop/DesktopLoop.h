#pragma once

#include "host/common/Entry.h"
#include "host/common/Options.h"

namespace host {

// Plays the game in an SDL2 window on the real clock until the window closes
// or the game ends the director. The mouse is one finger, touch-screen events
// are real touches, Escape is Back and F1 is Menu; minimising or losing the
// window sends the game to the background and restoring it brings it back.
// `finish` ends the run (game, services, scenes) before the window closes.
int runDesktop(const Options& options, const ApplicationFactory& factory,
               void (*finish)(const Options&));

} // namespace host
