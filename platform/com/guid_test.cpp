#include "com/guid.h"

#include "com/unknown.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

TEST(GuidTest, ParseAndFormatRoundTrip) {
  auto g = ParseGuid("{99be1a0a-f4bb-4e1e-badd-6835ec96958f}");
  ASSERT_TRUE(g);
  EXPECT_EQ(FormatGuid(*g), "{99BE1A0A-F4BB-4E1E-BADD-6835EC96958F}");
  EXPECT_EQ(*g, MakeGuid("99BE1A0A-F4BB-4E1E-BADD-6835EC96958F"));
  EXPECT_EQ(ParseGuid("99BE1A0A-F4BB-4E1E-BADD-6835EC96958F"), g);
}

TEST(GuidTest, RejectsMalformedText) {
  for (const char* bad :
       {"", "{}", "{99BE1A0A-F4BB-4E1E-BADD-6835EC96958}", "{99BE1A0A-F4BB-4E1E-BADD-6835EC96958G}",
        "(99BE1A0A-F4BB-4E1E-BADD-6835EC96958F)", "99BE1A0A+F4BB-4E1E-BADD-6835EC96958F"}) {
    EXPECT_FALSE(ParseGuid(bad)) << bad;
  }
}

TEST(GuidTest, HashSeparatesIds) {
  std::unordered_set<GUID> ids{IID_IUnknown, IID_IClassFactory, GUID_NULL};
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_EQ(FormatGuid(IID_IUnknown), "{00000000-0000-0000-C000-000000000046}");
}

}  // namespace
