/*
 * Drives the whole game inside a test process: it starts and ends the application through the
 * host's entry calls, hands touches and keys straight to the dispatchers, and records what the
 * game sends out. The dispatchers, message bridge, settings store and audio engine are shared
 * instances, so the constructor and launch prepare them before the game runs. Host messages arrive
 * through a sink while audio calls are pulled from the engine's own list, and both meet in one
 * record. Of the input methods, only tap and drag step frames themselves.
 */
#include "tests/support/GameHarness.h"

#include "app/AppDelegate.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/MessageBridge.h"
#include "engine/services/Services.h"
#include "engine/services/SettingsStore.h"
#include "host/common/Entry.h"
#include "promo/PromoAddress.h"

#include <jansson.h>

namespace mk::test {

namespace {
constexpr int kFinger = 1;
} // namespace

// The engine member is declared first and so is built before this body runs; the store is reopened
// with the engine already in place. The resets drop what an earlier test in the same process left
// behind.
GameHarness::GameHarness(int width, int height)
    : m_engine(width, height), m_record(std::make_shared<Record>()) {
    TouchDispatcher::instance().reset();
    KeypadDispatcher::instance().reset();
    MessageBridge::instance().reset();
    SettingsStore::reopenInstance();
    // No test reaches a promotion server by chance: one that wants one starts
    // its own and points the game at it.
    setPromoServerUrl("http://127.0.0.1:9/");
}

GameHarness::~GameHarness() {
    // The engine's own end (with the harness's engine) writes the settings
    // into the data folder before it goes, also when the game never ran.
    shutdown();
}

void GameHarness::installSinks() {
    // The sink holds its own share of the record and not the harness, so the record stays alive
    // for as long as the bridge keeps the sink.
    auto record = m_record;
    MessageBridge::instance().setHostSink([record](const std::string& json) {
        // Audio calls made before this message must enter the timeline ahead of it; without this
        // pull they would be listed after it.
        record->pullAudio();
        record->messages.push_back(json);
        record->events.push_back("host " + json);
    });
    services::attachToDirector();
    AudioEngine& audio = AudioEngine::instance();
    if (!audio.isOpen()) audio.open(AudioEngine::Device::Dummy);
    // The seen count is an index into the engine's call list, so the two are cleared together. A
    // stale count of 5 would hide the first five new calls.
    audio.clearCalls();
    m_record->audioSeen = 0;
}

// Appends the calls not yet copied: with 3 seen and 5 in the list, it adds those at index 3 and 4
// and leaves the count at 5, so a second pull adds nothing.
void GameHarness::Record::pullAudio() {
    const auto& calls = AudioEngine::instance().calls();
    for (; audioSeen < calls.size(); ++audioSeen)
        events.push_back("audio " + calls[audioSeen]);
}

std::vector<std::string> GameHarness::timeline() const {
    // Picks up the audio calls made since the last host message, which no later message has pulled
    // in yet.
    m_record->pullAudio();
    return m_record->events;
}

void GameHarness::launch() {
    launch(std::string());
}

void GameHarness::launch(const std::string& firstScene) {
    // The sinks go in before the surface is created, so that messages and sounds of the start-up
    // itself are recorded.
    installSinks();
    m_launched = host::surfaceCreated(m_engine.width(), m_engine.height(), [firstScene] {
        return std::make_unique<AppDelegate>(firstScene);
    });
    step(1);
}

void GameHarness::shutdown() {
    if (!m_launched) return;
    // Cleared before the run is ended, so a further call returns early, as when the destructor
    // follows an explicit shutdown.
    m_launched = false;
    host::shutdownRun();
}

// The shutdown comes first because it writes the settings that the reopened store then reads back.
// Clearing the records after it also drops whatever the ending game sent. The new run starts
// without a named first scene, even if the earlier launch had one.
void GameHarness::relaunch() {
    shutdown();
    m_record->messages.clear();
    m_record->events.clear();
    // A new process reads the store from its file.
    SettingsStore::reopenInstance();
    Director::getInstance()->setFrameSize(static_cast<float>(m_engine.width()),
                                          static_cast<float>(m_engine.height()));
    launch();
}

void GameHarness::background() {
    host::enterBackground();
}

void GameHarness::foreground() {
    host::enterForeground();
}

void GameHarness::down(float x, float y) {
    down(kFinger, x, y);
}

void GameHarness::move(float x, float y) {
    move(kFinger, x, y);
}

void GameHarness::up(float x, float y) {
    up(kFinger, x, y);
}

void GameHarness::cancel(float x, float y) {
    cancel(kFinger, x, y);
}

void GameHarness::down(int finger, float x, float y) {
    TouchDispatcher::instance().touchBegan(finger, x, y);
}

void GameHarness::move(int finger, float x, float y) {
    TouchDispatcher::instance().touchMoved(finger, x, y);
}

void GameHarness::up(int finger, float x, float y) {
    TouchDispatcher::instance().touchEnded(finger, x, y);
}

void GameHarness::cancel(int finger, float x, float y) {
    TouchDispatcher::instance().touchCancelled(finger, x, y);
}

void GameHarness::tap(float x, float y) {
    down(x, y);
    step(1);
    up(x, y);
    step(1);
}

void GameHarness::drag(float x1, float y1, float x2, float y2, int frames) {
    // At least one frame, which also keeps the division below from dividing by zero.
    if (frames < 1) frames = 1;
    down(x1, y1);
    for (int i = 1; i <= frames; ++i) {
        step(1);
        // The fraction reaches exactly 1 on the last step: from x 0 to 100 in 4 frames the moves
        // go to 25, 50, 75 and 100, and the finger lifts where it already is.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    up(x2, y2);
    step(1);
}

void GameHarness::back() {
    KeypadDispatcher::instance().keyBack();
}

void GameHarness::menuKey() {
    KeypadDispatcher::instance().keyMenu();
}

std::vector<std::string> GameHarness::hostMessageNames() const {
    std::vector<std::string> names;
    for (const std::string& text : m_record->messages) {
        json_error_t error;
        json_t* root = json_loadb(text.data(), text.size(), 0, &error);
        const json_t* name = root ? json_object_get(root, "calling_method_name") : nullptr;
        // A text that does not parse, or has no such string, still adds a "?", so that names and
        // messages share their indexes. The name is copied into the list before the root that owns
        // it is released.
        names.push_back(json_is_string(name) ? json_string_value(name) : "?");
        json_decref(root);
    }
    return names;
}

std::vector<std::string> GameHarness::audioCalls() const {
    return AudioEngine::instance().calls();
}

// Audio calls not yet pulled into the timeline are dropped as well, since the engine's list is
// emptied and the seen count returns to 0 with it.
void GameHarness::clearRecords() {
    m_record->messages.clear();
    m_record->events.clear();
    m_record->audioSeen = 0;
    AudioEngine::instance().clearCalls();
}

SettingsStore& GameHarness::settings() {
    return SettingsStore::instance();
}

Scene* GameHarness::runningScene() const {
    return Director::getInstance()->getRunningScene();
}

} // namespace mk::test
