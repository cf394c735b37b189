#include "win/stringres.h"

#include <gtest/gtest.h>

namespace {

TEST(StringResourceTest, LookupPerModule) {
  static const int kModuleA = 0;
  static const int kModuleB = 0;
  const StringResource table[] = {{101, "Speichern"},
                                  {102,
                                   "\xC3\x9C"
                                   "bersicht"}};
  RegisterStringResources(&kModuleA, table);

  EXPECT_EQ(LoadStringResource(&kModuleA, 101), "Speichern");
  EXPECT_EQ(LoadStringResource(&kModuleA, 102),
            "\xC3\x9C"
            "bersicht");
  EXPECT_EQ(LoadStringResource(&kModuleA, 103), std::nullopt);
  EXPECT_EQ(LoadStringResource(&kModuleB, 101), std::nullopt);

  const StringResource replacement[] = {{101, "Save"}};
  RegisterStringResources(&kModuleA, replacement);
  EXPECT_EQ(LoadStringResource(&kModuleA, 101), "Save");
  EXPECT_EQ(LoadStringResource(&kModuleA, 102), std::nullopt);

  UnregisterStringResources(&kModuleA);
  EXPECT_EQ(LoadStringResource(&kModuleA, 101), std::nullopt);
}

}  // namespace
