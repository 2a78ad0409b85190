// URL clean-up and host naming for error messages.
#include <gtest/gtest.h>

#include "net/RequestUrl.h"

namespace tarn::net {
namespace {

TEST(RequestUrlTest, EscapesOnlyWhatCannotTravelInAUrl) {
    EXPECT_EQ(requestUrl(u"http://h/p?a=1&b=%20x"), "http://h/p?a=1&b=%20x");
    EXPECT_EQ(requestUrl(u"http://h/a b?q=\u0633"), "http://h/a%20b?q=%D8%B3");
    EXPECT_EQ(requestUrl(u"http://h/\t\x7F"), "http://h/%09%7F");
}

TEST(RequestUrlTest, HostOfUrlDropsEverythingElse) {
    struct Case {
        const char* url;
        const char* host;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/path?secret=1", "127.0.0.1"},
        {"https://user:pass@example.com/x", "example.com"},
        {"http://[::1]:80/", "[::1]"},
        {"example.com?x", "example.com"},
        {"http:///path", "(no host)"},
        {"", "(no host)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hostOfUrl(c.url), c.host) << c.url;
    }
}

TEST(RequestUrlTest, OnlyTheHttpsSchemeCountsAsHttps) {
    const struct {
        const char* url;
        bool https;
    } cases[] = {
        {"https://h/", true}, {"HTTPS://h/", true},
        {"Https://h", true},  {"http://h/https://", false},
        {"https:/h", false},  {"example.com/https://x", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isHttpsUrl(c.url), c.https) << c.url;
    }
}

}  // namespace
}  // namespace tarn::net
