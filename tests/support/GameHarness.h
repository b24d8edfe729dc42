#pragma once

// Boots the whole game headless, as the program does: a HeadlessEngine at a
// chosen size, the settings store in its temporary data folder, the services'
// frame hook, a silent (dummy) audio device, and the application object
// started through the host's surface-created call. Host messages and audio
// calls are recorded in the order they happen.
//
//   mk::test::GameHarness game(768, 1024);
//   ASSERT_TRUE(game.ok());
//   game.launch();
//   game.step(10);
//   game.tap(100, 900); // view coordinates, origin top left
//   EXPECT_EQ(game.hostMessages().back(), "...");

#include "tests/support/HeadlessEngine.h"

#include <memory>
#include <string>
#include <vector>

namespace mk {
class Scene;
class SettingsStore;
} // namespace mk

namespace mk::test {

class GameHarness {
public:
    explicit GameHarness(int width = 768, int height = 1024);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    bool ok() const { return m_engine.ok(); }
    HeadlessEngine& engine() { return m_engine; }

    // The surface-created call with the game's application object, then one
    // frame so that the first scene is entered.
    void launch();
    // The same, opening the named launch scene in place of the main menu (the
    // program's --scene NAME).
    void launch(const std::string& firstScene);
    // Ends the running game as the process would at exit and launches it again
    // in the same data folder (a relaunch of the app on the same device).
    void relaunch();
    // Ends the game as a host ends a run (host::shutdownRun): application
    // object gone, services shut down, scenes, handlers and pictures let go.
    void shutdown();

    void background();
    void foreground();

    void step(int frames = 1) { m_engine.step(frames); }
    void advance(double seconds) { m_engine.advance(seconds); }

    // One finger, view coordinates (origin top left), no frame in between.
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    // A cancelled touch (a call or a notification took it), where it is.
    void cancel(float x, float y);
    // The same for any finger: ids from 1; the ones above are finger 1.
    void down(int finger, float x, float y);
    void move(int finger, float x, float y);
    void up(int finger, float x, float y);
    void cancel(int finger, float x, float y);
    // Down, one frame, up, one frame.
    void tap(float x, float y);
    // Down, then `frames` frames each followed by a move along the line, then
    // up at the end point and one frame: a finger dragged over the screen.
    void drag(float x1, float y1, float x2, float y2, int frames);
    void back();
    void menuKey();

    // Game-to-host JSON texts, in the order sent.
    const std::vector<std::string>& hostMessages() const { return m_record->messages; }
    // The "calling_method_name" of each, in order.
    std::vector<std::string> hostMessageNames() const;
    // The audio engine's record of calls since launch or the last clear.
    std::vector<std::string> audioCalls() const;
    // Host messages ("host " + JSON) and audio calls ("audio " + call) merged
    // in the order they happened, since launch or the last clear.
    std::vector<std::string> timeline() const;
    void clearRecords();

    SettingsStore& settings();
    Scene* runningScene() const;

private:
    void installSinks();

    HeadlessEngine m_engine;
    struct Record {
        std::vector<std::string> messages;
        // Each event of the timeline; audio calls are pulled in up to the
        // moment a message is sent.
        std::vector<std::string> events;
        std::size_t audioSeen = 0;
        void pullAudio();
    };
    std::shared_ptr<Record> m_record;
    bool m_launched = false;
};

} // namespace mk::test
