#include "engine/base/Application.h"
#include "host/common/EngineShowcase.h"
#include "host/common/Options.h"
#include "host/common/Runner.h"

#include "engine/scene/Director.h"

#include <cstdio>
#include <memory>

namespace {

// Shows the engine showcase until the game's own first scene exists.
class ShowcaseApplication : public mk::Application {
public:
    bool applicationDidFinishLaunching() override {
        mk::Director::getInstance()->runWithScene(host::createEngineShowcaseScene());
        return true;
    }
    void applicationDidEnterBackground() override { mk::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override {
        mk::Director::getInstance()->startAnimation();
    }
};

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = host::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "makeover: %s\n%s", error.c_str(), host::usageText());
        return 2;
    }
    if (options->showHelp) {
        std::fputs(host::usageText(), stdout);
        return 0;
    }
    return host::run(*options, [] { return std::make_unique<ShowcaseApplication>(); });
}
