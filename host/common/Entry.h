#pragma once

#include <functional>
#include <memory>

namespace mk {
class Application;
}

namespace host {

// Makes the application object the first time the surface is created.
using ApplicationFactory = std::function<std::unique_ptr<mk::Application>()>;

// The surface-created call: the first call gives the window a frame size equal
// to the surface, creates the application object and starts it (its launch
// hook); later calls do nothing. Returns whether this call started the game.
bool surfaceCreated(int width, int height, const ApplicationFactory& factory);
// Lifecycle hooks from the host; nothing happens before the surface exists.
void enterBackground();
void enterForeground();
// Destroys the application object (end of the run).
void shutdownApplication();
// Ends a run, the way every host and test harness does: the application object
// first, then the engine (mk::shutdownEngine, which calls `afterServices` once
// the settings are durable and before the scenes go).
void shutdownRun(const std::function<void()>& afterServices = {});
bool applicationStarted();

} // namespace host
