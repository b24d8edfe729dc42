/*
 * Joins the HTTP client, settings store, audio engine and message bridge to the director's frame
 * loop and to one ordered shutdown.
 */
#include "engine/services/Services.h"

#include "engine/scene/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/HttpClient.h"
#include "engine/services/MessageBridge.h"
#include "engine/services/SettingsStore.h"

namespace mk::services {

namespace {
// 0 while no hook is attached.
int g_hook = 0;
}

void attachToDirector() {
    Director* director = Director::getInstance();
    // Otherwise attaching twice would run endOfFrame twice a frame.
    if (g_hook) director->removeFrameEndHook(g_hook);
    g_hook = director->addFrameEndHook([] { endOfFrame(); });
}

void endOfFrame() {
    // Settings changed by a completion are thus written in the same frame.
    HttpClient::instance().dispatchCompleted();
    SettingsStore::instance().endOfFrame();
}

void shutdown() {
    if (g_hook) Director::getInstance()->removeFrameEndHook(g_hook);
    g_hook = 0;
    HttpClient::instance().shutdown();
    SettingsStore::instance().flush();
    AudioEngine::instance().close();
    MessageBridge::instance().reset();
}

} // namespace mk::services
