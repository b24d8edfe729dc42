#pragma once

namespace mk::services {

// Runs the services' share of every frame from the director's end-of-frame
// hook: HTTP completions first, then the settings store's write of the frame's
// changes. Call once the director is set up (again after Director::reset()).
void attachToDirector();

// One frame's share by hand, for a loop that does not use the hook.
void endOfFrame();

// End of a run: aborts HTTP transfers (their completions never run), writes
// the settings durably, closes the audio device and forgets the bridge's sinks
// and registrations. Call before the director lets go of its scenes.
void shutdown();

} // namespace mk::services
