/*
 * Cuts a text at each "$" and keeps empty parts, so n signs give n + 1 parts: "a$$b" gives "a", ""
 * and "b".
 */
#include "promo/splitstring.h"

std::vector<std::string> splitstring::androidSpliteString(const std::string& text) const {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t dollar = text.find('$'); dollar != std::string::npos;
         dollar = text.find('$', start)) {
        parts.push_back(text.substr(start, dollar - start));
        start = dollar + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}
