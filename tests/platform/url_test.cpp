/*
 * Checks the URL helpers with tables of input and expected output: the two encodings, reading the
 * scheme, and deciding whether text is a usable http or https address.
 */
#include "pg/base/url.hpp"

#include <gtest/gtest.h>

namespace {

TEST(UrlTest, PercentEncodeKeepsOnlyUnreserved) {
    // Encoding works byte by byte, so the three-byte euro sign becomes three escapes. The string
    // holding a zero byte needs an explicit length, or it would end at that byte.
    const std::pair<std::string, std::string> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"&=+?/#%", "%26%3D%2B%3F%2F%23%25"},
        {"Zo\xc3\xab \xe2\x82\xac", "Zo%C3%AB%20%E2%82%AC"},  // UTF-8 bytes, upper-case hex
        {std::string("\x00\x7f", 2), "%00%7F"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(pg::url::percentEncode(in), out) << in;
}

TEST(UrlTest, FormEncodeJoinsInOrderWithPlusForSpace) {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // Fields keep the order given, b before a. A real plus becomes %2B, so it cannot be confused
    // with the plus that stands for a space.
    const std::pair<Fields, std::string> cases[] = {
        {{}, ""},
        {{{"b", "2"}, {"a", "1"}}, "b=2&a=1"},
        {{{"name", "Zo\xc3\xab & co"}, {"sum", "1+1=2"}}, "name=Zo%C3%AB+%26+co&sum=1%2B1%3D2"},
        {{{"a b", ""}, {"", "x"}}, "a+b=&=x"},
    };
    for (const auto& [fields, out] : cases) EXPECT_EQ(pg::url::formEncode(fields), out) << out;
}

TEST(UrlTest, SchemeIsLowerCasedOrEmpty) {
    const std::pair<std::string, std::string> cases[] = {
        {"HTTPS://x", "https"}, {"market://details?id=a", "market"}, {"javascript:alert(1)", "javascript"},
        {"svn+ssh://h", "svn+ssh"}, {"www.example.com", ""}, {":x", ""}, {"1http://x", ""},
        {"ht tp://x", ""}, {"/path:with:colons", ""}, {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(pg::url::scheme(in), out) << in;
}

TEST(UrlTest, IsHttpNeedsSchemeAndHost) {
    const std::pair<std::string, bool> cases[] = {
        {"http://example.com", true}, {"HTTPS://example.com/a?b#c", true}, {"http://u:p@h:8080/x", true},
        {"http://[::1]:80/", true}, {"http://127.0.0.1:1", true},
        {"http://", false}, {"http:///path", false}, {"http://:80/", false}, {"http://user@/x", false},
        {"http://[]/", false}, {"http:example.com", false}, {"ftp://example.com", false},
        {"example.com", false}, {"http://a b.com", false}, {"http://a.com/\n", false},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(pg::url::isHttp(in), out) << in;
}

}  // namespace
