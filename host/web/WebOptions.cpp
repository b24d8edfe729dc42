#include "host/web/WebOptions.h"

#include "engine/base/Log.h"

#include <string>
#include <vector>

namespace host::web {

namespace {
// What a page address may set; the desktop's folders, sizes and scripts have
// no meaning in a browser tab.
constexpr const char* kPageKeys[] = {"--promo-url", "--seed", "--showcase", "--scene"};

bool isPageKey(const std::string& key) {
    for (const char* k : kPageKeys)
        if (key == k) return true;
    return false;
}
} // namespace

Options pageOptions(int argc, const char* const* argv) {
    std::vector<const char*> kept{argc > 0 ? argv[0] : "makeover"};
    for (int i = 1; i < argc; i += 2) {
        const std::string key = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        const std::string name = key.rfind("--", 0) == 0 ? key.substr(2) : key;
        if (!isPageKey(key)) {
            mk::log("makeover: address option '%s' ignored (the page has no such option)",
                    name.c_str());
            continue;
        }
        const char* pair[] = {kept[0], argv[i], value};
        std::string error;
        if (!parseOptions(3, pair, error)) {
            mk::log("makeover: address option '%s' ignored: %s", name.c_str(), error.c_str());
            continue;
        }
        kept.push_back(argv[i]);
        kept.push_back(value);
    }
    std::string error;
    auto options = parseOptions(static_cast<int>(kept.size()), kept.data(), error);
    // Every pair parsed alone, so together they parse too; a later pair of the
    // same key wins, as on the command line.
    return options ? *options : Options{};
}

} // namespace host::web
