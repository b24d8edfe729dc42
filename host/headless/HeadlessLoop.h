#pragma once

#include "host/common/Entry.h"
#include "host/common/Options.h"
#include "host/headless/Script.h"

#include <vector>

namespace host {

// Plays the game without a display: an EGL surfaceless GLES2 context of the
// options' size, sounds decoded into SDL's dummy device, and a clock that
// advances exactly 1/60 s a frame. Plays `script` when there is one, else the
// monkey with --monkey, else the five-second demo (or --frames frames).
// `finish` ends the run (game, services, scenes) before the context goes.
// Returns the exit status.
int runHeadless(const Options& options, const ApplicationFactory& factory,
                const std::vector<ScriptCommand>* script, void (*finish)(const Options&));

} // namespace host
