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
  std::string value = "stale";
  EXPECT_EQ(FindCookieValue(c.header, "sid", value), c.found);
  EXPECT_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, FindCookieValueTest,
    testing::Values(LookupCase{"sid=abc", true, "abc"}, LookupCase{"other=1; sid=abc", true, "abc"},
                    LookupCase{"other=1:sid=abc;x=2", true, "abc"},
                    LookupCase{"sid=first; sid=second", true, "first"},
                    LookupCase{"sid=", true, ""}, LookupCase{"other=xsid=abc", false, ""},
                    LookupCase{"other=sid=abc", false, ""}, LookupCase{"sidx=abc", false, ""},
                    LookupCase{"sid", false, ""}, LookupCase{"", false, ""}));

}  // namespace
