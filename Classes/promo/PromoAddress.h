#pragma once

#include <string>
#include <utility>
#include <vector>

// Where the promotion server is. The build sets the default (CMake cache
// variable MK_PROMO_URL); a host may point the game at another server before
// the game starts (the hosts' --promo-url).
const std::string& promoServerUrl();
// An empty address keeps the one in use; a missing trailing slash is added.
void setPromoServerUrl(const std::string& url);
// Back to the build's default.
void resetPromoServerUrl();

// The feed request: "cpp.php" with the query fixed by the build, sent as it
// stands.
std::string promoFeedUrl();
// The download report: "download.php" with the given keys and values in their
// order, every value percent-encoded.
// The server's test answer, which echoes any method and body: the HTTP
// demonstration scene talks to it.
std::string promoTestUrl();
using PromoQuery = std::vector<std::pair<std::string, std::string>>;
std::string promoReportUrl(const PromoQuery& query);
