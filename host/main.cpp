#include "host/common/Options.h"
#include "host/common/Runner.h"
#include "host/common/Showcases.h"

#include "engine/base/Application.h"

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
    std::string showcase = options->showcase.empty() ? "engine" : options->showcase;
    if (!host::createShowcaseApplication(showcase)) {
        std::fprintf(stderr, "makeover: unknown showcase '%s'\n", showcase.c_str());
        return 2;
    }
    // Until the game's own first scene exists, the program shows the engine showcase.
    return host::run(*options, [showcase] { return host::createShowcaseApplication(showcase); });
}
