#pragma once

namespace host {

// SIGINT and SIGTERM end a run the way `quit` does: the frame loops see the
// request, finish the frame and shut down in order (settings flushed, exit
// status 0). Installed after the audio and video libraries have started, so
// that their own handlers, which only queue an event, do not stay in place.
void installStopSignals();
bool stopRequested();
// The signal that asked for the stop, 0 while none has.
int stopSignal();

} // namespace host
