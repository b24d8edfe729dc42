#include "examples/Showcases.h"
#include "host/BuildVersion.h"
#include "host/Runner.h"
#include "host/common/Options.h"

#include "app/AppDelegate.h"
#include "app/LaunchScenes.h"
#include "engine/base/Application.h"
#include "promo/PromoAddress.h"

#include <cstdio>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Window-sized pixel buffers (screen reads for saves and face pictures,
    // the software GL's render targets) come and go all through play. With a
    // fixed threshold they are always mapped apart and given back when freed;
    // left to grow, the threshold moves them into the heap, which then keeps
    // them: at 1536x2048 resident memory climbed in 12 MiB steps.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    std::string error;
    auto options = host::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "makeover: %s (see makeover --help)\n", error.c_str());
        return 2;
    }
    if (options->showHelp) {
        std::fputs(host::helpText(), stdout);
        return 0;
    }
    if (options->showVersion) {
        std::fputs(host::versionText(), stdout);
        return 0;
    }
    // --promo-url points the game itself at another promotion server; without
    // it the host's more-games page uses the game's own default too.
    if (options->promoUrl.empty())
        options->promoUrl = promoServerUrl();
    else
        setPromoServerUrl(options->promoUrl);
    // --scene opens one of the game's own scenes in place of the main menu.
    if (!options->scene.empty() && !isLaunchSceneName(options->scene)) {
        std::fprintf(stderr, "makeover: unknown scene '%s' (known: %s; see makeover --help)\n",
                     options->scene.c_str(), launchSceneNames());
        return 2;
    }
    if (options->showcase.empty()) {
        const std::string scene = options->scene;
        return host::run(*options, [scene] { return std::make_unique<AppDelegate>(scene); });
    }
    // --showcase plays one of the showcases (examples/) instead of the game.
    std::string showcase = options->showcase;
    if (!examples::createShowcaseApplication(showcase)) {
        std::fprintf(stderr, "makeover: unknown showcase '%s'\n", showcase.c_str());
        return 2;
    }
    return host::run(*options,
                     [showcase] { return examples::createShowcaseApplication(showcase); });
}
