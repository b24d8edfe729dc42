/*
 * Keeps one global pointer to the application object: each constructor takes it over, and the
 * destructor clears it only while it still points there.
 */
#include "engine/base/Application.h"

#include "engine/base/Log.h"

namespace mk {

namespace {
Application* g_application = nullptr;
}

Application::Application() {
    if (g_application) log("Application: a second application object replaces the first");
    g_application = this;
}

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

Application* Application::sharedApplication() {
    return g_application;
}

} // namespace mk
