#include "gate/origin.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct OriginCase {
  const char* url;
  const char* origin;  // empty: none
};

void PrintTo(const OriginCase& c, std::ostream* out) { *out << '"' << c.url << '"'; }

class ParseOriginTest : public testing::TestWithParam<OriginCase> {};

TEST_P(ParseOriginTest, KeepsSchemeHostAndPortOnly) {
  const OriginCase& c = GetParam();
  const std::optional<Origin> origin = ParseOrigin(c.url);
  EXPECT_EQ(origin ? origin->ToString() : "", c.origin);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ParseOriginTest,
    testing::Values(
        OriginCase{"https://www.example.com", "https://www.example.com"},
        OriginCase{"HTTPS://WWW.Example.COM:443/app?x=1", "https://www.example.com"},
        OriginCase{"http://example.com:80", "http://example.com"},
        OriginCase{"http://example.com:8080/x#y", "http://example.com:8080"},
        OriginCase{"https://example.com:80", "https://example.com:80"},
        OriginCase{"https://example.com?q", "https://example.com"},
        OriginCase{"http://[::1]:8080/", "http://[::1]:8080"},
        OriginCase{"https://trusted.example@evil.example", ""},
        OriginCase{"https://evil.example\\@trusted.example", ""},
        OriginCase{"https://example.com\\evil", ""}, OriginCase{"https://exa mple.com", ""},
        OriginCase{"https://example.com:", ""}, OriginCase{"https://example.com:0", ""},
        OriginCase{"https://example.com:65536", ""}, OriginCase{"https://example.com:8o", ""},
        OriginCase{"https://[::1", ""}, OriginCase{"https://", ""}, OriginCase{"//example.com", ""},
        OriginCase{"1http://example.com", ""}, OriginCase{"null", ""}, OriginCase{"", ""}));

TEST(OriginTest, DefaultPortsEqualNone) {
  EXPECT_EQ(ParseOrigin("https://example.com:443"), ParseOrigin("https://EXAMPLE.com/"));
  EXPECT_NE(ParseOrigin("https://example.com"), ParseOrigin("http://example.com"));
  EXPECT_NE(ParseOrigin("https://example.com"), ParseOrigin("https://example.com.evil.org"));
  EXPECT_NE(ParseOrigin("https://example.com:8443"), ParseOrigin("https://example.com"));
}

TEST(OriginTest, SchemeIsALetterThenSchemeCharacters) {
  EXPECT_TRUE(IsUrlScheme("coap+tcp"));
  EXPECT_TRUE(IsUrlScheme("JavaScript"));
  EXPECT_FALSE(IsUrlScheme("1http"));
  EXPECT_FALSE(IsUrlScheme("java script"));
  EXPECT_FALSE(IsUrlScheme(""));
}

}  // namespace
