#include "steps/flow/inplacecommand.h"

#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

namespace {

TEST(InplaceCommandTest, OnlyInplaceViewAndAbortTextsCount) {
  JuxLib::Testing::LoadMetaModel();
  const struct {
    const char* text;
    bool inplace;
  } cases[] = {
      {"IV_", true},
      {"IV_EDIT", true},
      {"IV", false},
      {"iv_x", false},
      {"INPLACEEDIT_ABORT", true},
      {"INPLACEEDIT_ABORT_NOW", true},
      {"INPLACEEDIT_ABOR", false},
      {"XIV_", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsInplaceViewOrAbortCommand(JuxLib::CJuxString::FromCStr(c.text)), c.inplace)
        << c.text;
  }
  EXPECT_FALSE(IsInplaceViewOrAbortCommand(JuxLib::CJuxInteger::FromInt64(3)));
  EXPECT_FALSE(IsInplaceViewOrAbortCommand(JuxLib::CJuxValue()));
}

}  // namespace
