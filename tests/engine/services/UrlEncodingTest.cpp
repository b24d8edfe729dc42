/*
 * Pins percentEncode twice: hand-picked strings fix the exact output, then a sweep over the 256
 * byte values checks the unreserved set against an independently computed answer.
 */
#include "engine/services/UrlEncoding.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

namespace mk {
namespace {

TEST(UrlEncodingTest, KeepsOnlyUnreservedCharacters) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"Pet Spa", "Pet%20Spa"},
        {"a&b=c#d", "a%26b%3Dc%23d"},
        {"100%+1", "100%25%2B1"},
        {"2014/09/26", "2014%2F09%2F26"},
        {"(null)", "%28null%29"},
        {"caf\xc3\xa9", "caf%C3%A9"},
        {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
        {"?:@!$'*,;[]", "%3F%3A%40%21%24%27%2A%2C%3B%5B%5D"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(percentEncode(c.in), c.out) << c.in;
}

TEST(UrlEncodingTest, EveryByteOutsideTheUnreservedSetIsEncoded) {
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const std::string encoded = percentEncode(std::string(1, c));
        // isalnum gets the int b, from 0 to 255, because a plain char may be negative for bytes
        // above 127, which isalnum does not accept.
        const bool unreserved = std::isalnum(b) || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            EXPECT_EQ(encoded, std::string(1, c)) << b;
        } else {
            // Three characters and the terminating zero: byte 10 gives "%0A".
            char expected[4];
            std::snprintf(expected, sizeof expected, "%%%02X", b);
            EXPECT_EQ(encoded, expected) << b;
        }
    }
}

} // namespace
} // namespace mk
