/*
 * Runs the cookie lookup over a table of headers, nearly all searched for "sid", and then over
 * unusual names: names that contain a separator, and the empty name.
 */
#include "gate/requestcookie.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct LookupCase {
  const char* header;
  bool found;
  const char* value;
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << '"' << c.header << '"'; }

class FindCookieValueTest : public testing::TestWithParam<LookupCase> {};

TEST_P(FindCookieValueTest, TakesTheFirstTokenThatStartsWithTheName) {
  const LookupCase& c = GetParam();
  // A leftover text shows that a failed lookup clears the value instead of leaving it alone.
  std::string value = "stale";
  EXPECT_EQ(FindCookieValue(c.header, "sid", value), c.found);
  EXPECT_EQ(value, c.value);
}

// In "sidsid=1;sid=2" the first "=" is at 6, so the name would start at 3, behind a "d", and is
// passed over. The next is at 12, the name starts at 9 behind ";", and "2" is found.
INSTANTIATE_TEST_SUITE_P(
    Headers, FindCookieValueTest,
    testing::Values(LookupCase{"sid=abc", true, "abc"}, LookupCase{"other=1; sid=abc", true, "abc"},
                    LookupCase{"other=1:sid=abc;x=2", true, "abc"},
                    LookupCase{"sid=first; sid=second", true, "first"},
                    LookupCase{"sid=", true, ""}, LookupCase{"other=xsid=abc", false, ""},
                    LookupCase{"other=sid=abc", false, ""}, LookupCase{"sidx=abc", false, ""},
                    LookupCase{"sid", false, ""}, LookupCase{"", false, ""},
                    LookupCase{"xsid=1; sid=2", true, "2"}, LookupCase{"sid sid=2", true, "2"},
                    LookupCase{"a=1 sid=v w", true, "v"}, LookupCase{"sid=v:w", true, "v"},
                    LookupCase{"sidsid=1;sid=2", true, "2"}));

TEST(FindCookieValueNameTest, ANameWithASeparatorBeginsNoToken) {
  std::string value = "stale";
  for (const char* name : {"s d", "s;d", "s:d"}) {
    EXPECT_FALSE(FindCookieValue("s d=1; s;d=2; s:d=3", name, value)) << name;
    EXPECT_EQ(value, "");
  }
  // The "=" at 1 follows "a" and does not count; the one at 5 follows a space and does.
  EXPECT_TRUE(FindCookieValue("a=1; =2", "", value)) << "the empty name begins \"=\"";
  EXPECT_EQ(value, "2");
}

}  // namespace
