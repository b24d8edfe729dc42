#include "host/common/HostServicesAddress.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(AddressPolicy, OpensOnlyPlainHttpAndHttpsAddresses) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8765/", true},
        {"https://games.example.com/title?id=12&from=salon#top", true},
        {"HTTPS://GAMES.EXAMPLE.COM/", true},
        {"http://[::1]:8765/more", true},
        {"http://localhost", true},
        {"https://example.com/a%20b", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/file", false},
        {"market://details?id=x", false},
        {"mailto:someone@example.com", false},
        {"data:text/html,hi", false},
        {"//example.com/", false},
        {"example.com", false},
        {"http://", false},
        {"http:///path", false},
        {"http://exa mple.com/", false},
        {"http://example.com/ --option", false},
        {"http://example.com/\nsecond", false},
        {std::string("http://example.com/\0x", 21), false},
        {"http://ex\xc3\xa4mple.com/", false},
        {"http://user:pass@example.com/", false},
        {"http://-rf.example.com/", false},
        {"http://example.com:0/", false},
        {"http://example.com:99999/", false},
        {"http://example.com:/", false},
        {"http://example.com:80a/", false},
        {"http://[::1/", false},
        {"http://ex;ample.com/", false},
        {"-http://example.com/", false},
        {"https://" + std::string(2100, 'a') + ".com/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        std::string why = addressRefusal(c.url);
        EXPECT_EQ(why.empty(), c.allowed) << why;
    }
}

} // namespace
} // namespace host
