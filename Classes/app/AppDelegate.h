#pragma once

#include "engine/base/Application.h"
#include "engine/base/RefPtr.h"

#include <string>

class helping;

// The application object the engine drives: prepares the saved settings,
// starts the main menu and follows the host into the background and back.
class AppDelegate : public mk::Application {
public:
    // `firstScene` names a launch scene (app/LaunchScenes) to open in place
    // of the main menu; empty for the menu.
    explicit AppDelegate(std::string firstScene = {});
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Fires 5 s after a return to the foreground, on the scene that was running
    // then: puts a promotion pop-up above everything on the scene running now.
    static void callToScene(float dt);

private:
    // Only for starting the background loop; lives as long as the application.
    mk::RefPtr<helping> m_helping;
    std::string m_firstScene;
};
