#include "h/elementvalue.h"

#include "h/testing/fakekernel.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxInteger;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

TEST(ElementValueTest, FromStringGivesTextOrAbsent) {
  CJuxString text = CJuxString::FromCStr("caption");
  struct Case {
    const char* name;
    CJuxValue value;
    const char* expected;  // null: absent
  };
  Case cases[] = {
      {"string", text, "caption"},
      {"list of one", FakeKernel::ListOf({text}), "caption"},
      {"list of two", FakeKernel::ListOf({text, text}), nullptr},
      {"integer", CJuxInteger::FromInt64(3), nullptr},
      {"blank", CJuxValue(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ElementValue value = ElementValue::FromString(c.value);
    if (c.expected) {
      EXPECT_EQ(value.kind, ElementValue::kText);
      EXPECT_STREQ(value.value.text, c.expected);
    } else {
      EXPECT_EQ(value.kind, ElementValue::kAbsent);
    }
  }
}

TEST(ElementValueTest, FromAnsiStrPointsAtTheCharacters) {
  WytGuiBase::AnsiStr text("abc");
  ElementValue value = ElementValue::FromAnsiStr(text);
  EXPECT_EQ(value.kind, ElementValue::kText);
  EXPECT_EQ(value.value.text, text.GetChars());
  EXPECT_EQ(ElementValue::FromAnsiStr(WytGuiBase::AnsiStr()).kind, ElementValue::kAbsent);
  EXPECT_EQ(ElementValue::Text(nullptr).kind, ElementValue::kAbsent);
}

}  // namespace
