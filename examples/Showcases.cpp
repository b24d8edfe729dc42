/*
 * Maps a showcase name to an application object that gets its scene from a builder function, so
 * one class serves all three showcases.
 */
#include "examples/Showcases.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "examples/EngineShowcase.h"
#include "examples/MaskShowcase.h"
#include "examples/WidgetShowcase.h"

#include <functional>

namespace examples {

namespace {

class ShowcaseApplication : public mk::Application {
public:
    explicit ShowcaseApplication(std::function<mk::Scene*()> make) : m_make(std::move(make)) {}
    bool applicationDidFinishLaunching() override {
        // The builder runs here and not in the constructor, because the scenes read the window
        // size from the Director as they are built.
        mk::Director::getInstance()->runWithScene(m_make());
        return true;
    }
    // Animation stops while the application is in the background and resumes with the call below.
    void applicationDidEnterBackground() override { mk::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override {
        mk::Director::getInstance()->startAnimation();
    }

private:
    std::function<mk::Scene*()> m_make;
};

} // namespace

std::unique_ptr<mk::Application> createShowcaseApplication(const std::string& name) {
    if (name == "engine") return std::make_unique<ShowcaseApplication>(createEngineShowcaseScene);
    if (name == "widgets") return std::make_unique<ShowcaseApplication>(createWidgetShowcaseScene);
    if (name == "masks") return std::make_unique<ShowcaseApplication>(createMaskShowcaseScene);
    // An unknown name is logged and gives null, which the caller must check.
    mk::log("showcase: unknown showcase '%s'", name.c_str());
    return nullptr;
}

} // namespace examples
