#pragma once

namespace mk {

// The game's application object: the host calls these three hooks. Exactly one
// exists at a time; the host owns it.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Once, when the engine is ready. Returns whether start-up succeeded.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    static Application* sharedApplication();
};

} // namespace mk
