/*
 * Keeps the single application object of the run and passes the host's lifecycle calls to it. A
 * surface call creates and launches it once; the hooks test the pointer, so they do nothing before
 * it exists or after shutdown.
 */
#include "host/common/Entry.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/services/EngineShutdown.h"

namespace host {

namespace {
std::unique_ptr<mk::Application> g_app;
bool g_started = false;
} // namespace

bool surfaceCreated(int width, int height, const ApplicationFactory& factory) {
    if (g_started) return false;
    // Set before the factory runs, so a factory that returns null is not tried again until
    // shutdownApplication clears the flag.
    g_started = true;
    mk::Director::getInstance()->setFrameSize(static_cast<float>(width),
                                              static_cast<float>(height));
    g_app = factory();
    if (!g_app) {
        mk::log("host: no application object was made");
        return false;
    }
    g_app->applicationDidFinishLaunching();
    return true;
}

void enterBackground() {
    if (g_app) g_app->applicationDidEnterBackground();
}

void enterForeground() {
    if (g_app) g_app->applicationWillEnterForeground();
}

void shutdownApplication() {
    g_app.reset();
    g_started = false;
}

void shutdownRun(const std::function<void()>& afterServices) {
    shutdownApplication();
    mk::shutdownEngine(afterServices);
}

bool applicationStarted() {
    return g_started;
}

} // namespace host
