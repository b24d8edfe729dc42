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
bool applicationStarted();

} // namespace host
