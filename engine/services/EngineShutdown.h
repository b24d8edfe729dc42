#pragma once

#include <functional>

namespace mk {

// Ends a run of the engine, in the order its parts need: the worker first
// (its jobs not started dropped, the one under way finished), the services
// (HTTP transfers aborted, their completions never run; the settings written
// durably; the audio device closed; the bridge's sinks forgotten), then
// `afterServices` (where a host prints or keeps the final settings), then the
// scenes (the director lets go of them), the touch and key handlers, the
// objects still in the autorelease pool and, last, the cached pictures, which
// nothing uses by then. The game's own part (its application object) ends
// before this; see host::shutdownRun. Safe to call again.
void shutdownEngine(const std::function<void()>& afterServices = {});

} // namespace mk
