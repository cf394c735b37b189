#include "h/datetimetext.h"

#include "h/juxrefs.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using WytGuiBase::AnsiStr;
using WytGuiBase::DateTime;

class DateTimeTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadEngineModel());
    // Patterns that tell the codes apart; 206 holds none.
    SetText(JuxId_StrDateTimePattern201, "'a' yyyy-MM-dd HH:mm:ss");
    SetText(JuxId_StrDateTimePattern202, "'b' dd.MM.yyyy");
    SetText(JuxId_StrDateTimePattern203, "'c' HH:mm");
    SetText(JuxId_StrDateTimePattern204, "'d' dd.MM. HH:mm:ss");
    SetText(JuxId_StrDateTimePattern205, "'e' MM/yyyy");
    SetText(JuxId_StrDateTimePattern206, "");
    SetText(JuxId_StrInvalidDateTime, "no date");
  }

  // The text of a string resource; empty clears it.
  static void SetText(JuxLib::ObjectId resource, const char* text) {
    JuxLib::ModelBuilder b;
    b.SetEntry("fixture texts");
    const JuxLib::ObjectKey key{resource, 0};
    if (*text == '\0') {
      b.Set(key, JuxLib::Meta::kNames, JuxLib::CJuxValueArray());
    } else {
      b.Names(key, {{JuxLib::Meta::Sys(9), text}});
    }
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  static std::string Format(const DateTime& value, std::int32_t code, bool short_form,
                            const char* before = "") {
    AnsiStr text(before);
    EXPECT_EQ(FormatDateTimeText(text, value, code, short_form), S_OK);
    return std::string(text.View());
  }
};

constexpr DateTime kAfternoon{2024, 3, 5, 14, 37, 12};

TEST_F(DateTimeTextTest, EachCodeWritesItsFormat) {
  struct Case {
    std::int32_t code;
    bool short_form;
    const char* expected;
  };
  const Case cases[] = {
      {0, false, "05.03.2024 14:37:12"},     {0, true, "05.03.2024 14:37"},
      {7, false, "05.03.2024 14:37:12"},     {200, true, "05.03.2024 14:37"},
      {201, false, "a 2024-03-05 14:37:12"}, {201, true, "a 2024-03-05 14:37:12"},
      {202, false, "b 05.03.2024"},          {203, false, "c 14:37"},
      {204, false, "d 05.03. 14:00:00"},     {205, false, "e 03/2024"},
      {207, false, "05.03.2024 14:37:12"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Format(kAfternoon, c.code, c.short_form), c.expected) << "code " << c.code;
  }
}

TEST_F(DateTimeTextTest, EmptyPatternLeavesTheText) {
  EXPECT_EQ(Format(kAfternoon, 206, false, "before"), "before");
}

TEST_F(DateTimeTextTest, InvalidDateTimeIgnoresTheCode) {
  const DateTime invalid[] = {{2023, 2, 29, 10, 0, 0}, {2024, 3, 5, 24, 0, 0}, {}};
  for (const DateTime& value : invalid) {
    for (std::int32_t code : {0, 201, 204, 206}) {
      EXPECT_EQ(Format(value, code, false, "before"), "no date") << "code " << code;
    }
  }
  SetText(JuxId_StrInvalidDateTime, "");
  JuxLib::ResetObjectCachesForTests();
  EXPECT_EQ(Format(invalid[0], 0, false, "before"), "");
}

}  // namespace
