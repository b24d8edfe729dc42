#include "host/common/Options.h"
#include "host/common/Runner.h"
#include "host/common/Showcases.h"

#include "engine/base/Application.h"
#include "promo/PromoAddress.h"
#include "shell/AppDelegate.h"

#include <cstdio>
#include <memory>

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
    // --promo-url points the game itself at another promotion server; without
    // it the host's more-games page uses the game's own default too.
    if (options->promoUrl.empty())
        options->promoUrl = promoServerUrl();
    else
        setPromoServerUrl(options->promoUrl);
    if (options->showcase.empty())
        return host::run(*options, [] { return std::make_unique<AppDelegate>(); });
    // --showcase plays one of the engine's showcase scenes instead of the game.
    std::string showcase = options->showcase;
    if (!host::createShowcaseApplication(showcase)) {
        std::fprintf(stderr, "makeover: unknown showcase '%s'\n", showcase.c_str());
        return 2;
    }
    return host::run(*options, [showcase] { return host::createShowcaseApplication(showcase); });
}
