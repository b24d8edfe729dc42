// The promotion feed parser on any bytes: games within the limits, none
// holding the "$" the stored lists are joined with, never a crash.
#include "engine/base/Log.h"
#include "promo/PromoFeed.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (mk::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    auto games = parsePromoFeed(reinterpret_cast<const char*>(data), size);
    if (games.size() > PromoFeedLimits::kMaxGames) std::abort();
    for (const PromoGame& g : games) {
        for (const std::string* f : {&g.name, &g.url, &g.promotext, &g.image})
            if (f->find('$') != std::string::npos) std::abort();
        if (g.name.size() > PromoFeedLimits::kMaxNameBytes ||
            g.promotext.size() > PromoFeedLimits::kMaxTextBytes ||
            g.url.size() > PromoFeedLimits::kMaxAddressBytes ||
            g.image.size() > PromoFeedLimits::kMaxAddressBytes)
            std::abort();
    }
    return 0;
}
