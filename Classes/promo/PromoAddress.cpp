#include "promo/PromoAddress.h"

#include "engine/services/UrlEncoding.h"

#ifndef MK_PROMO_URL
#define MK_PROMO_URL "http://127.0.0.1:8765/"
#endif
#ifndef MK_PROMO_USER_ID
#define MK_PROMO_USER_ID "5f3c9a12-7b4e-4d21-9c8a-31e6b7d0a4f2"
#endif
#ifndef MK_PROMO_BUNDLE_ID
#define MK_PROMO_BUNDLE_ID "salon.makeover.game"
#endif
#ifndef MK_PROMO_BRAND_ID
#define MK_PROMO_BRAND_ID "MKS"
#endif

namespace {

std::string withSlash(std::string url) {
    if (!url.empty() && url.back() != '/') url.push_back('/');
    return url;
}

std::string& address() {
    static std::string url = withSlash(MK_PROMO_URL);
    return url;
}

} // namespace

const std::string& promoServerUrl() {
    return address();
}

void setPromoServerUrl(const std::string& url) {
    if (!url.empty()) address() = withSlash(url);
}

void resetPromoServerUrl() {
    address() = withSlash(MK_PROMO_URL);
}

std::string promoFeedUrl() {
    // The device never fills in its own values here.
    return address() + "cpp.php?user_id=" MK_PROMO_USER_ID
                       "&device_name=iPad&os_version=6.0&ratina=YES&current_date=2014/09/26"
                       "&session_length=%28null%29&bundle_id=" MK_PROMO_BUNDLE_ID
                       "&platform=Android&brand_id=" MK_PROMO_BRAND_ID;
}

std::string promoTestUrl() {
    return address() + "test.php";
}

std::string promoReportUrl(const PromoQuery& query) {
    std::string url = address() + "download.php";
    // "?" goes before the first pair and "&" before later ones: (a, 1) and (b, 2) give
    // "download.php?a=1&b=2". Keys go in as they are, and an empty query adds nothing.
    char separator = '?';
    for (const auto& [key, value] : query) {
        url += separator + key + "=" + mk::percentEncode(value);
        separator = '&';
    }
    return url;
}
