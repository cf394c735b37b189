// The selection text of a posted list read against its rows, table by
// table: indices, objects by address (looked up with the user's read
// check), keys, the column and the force mark.
#include "posted/selectiontext.h"

#include "juxlib/testing/documents.h"
#include "juxlib/testing/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::Testing::Documents;

constexpr const char* kLetter = "JUX.1.500.1.100";

class SelectionTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    for (const char* row : {"r0", "r1", "r2"}) {
      ASSERT_EQ(rows_.Append(JuxLib::CJuxString::FromCStr(row)), S_OK);
    }
  }

  // Each index, and each object as its text or its object id.
  static std::string Describe(const JuxLib::CJuxValueArray& values) {
    std::string text;
    for (std::uint32_t i = 0; i < values.GetCount(); ++i) {
      if (i > 0) text += ",";
      const CJuxValue& value = values[i];
      if (value.GetTag() == JuxLib::JuxTag::kObject) {
        text += "#" + std::to_string(JuxLib::CJuxObject::FromValue(value).GetID());
      } else if (value.GetTag() == JuxLib::JuxTag::kString) {
        text += JuxLib::CJuxString::GetChars(value);
      } else {
        text += std::to_string(value.ToInteger());
      }
    }
    return text;
  }

  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
  JuxLib::CJuxValueArray rows_;
};

TEST_F(SelectionTextTest, EntriesSelectRowsByIndexObjectOrKey) {
  const std::string letter = std::to_string(Documents::kLetterObject);
  const struct {
    std::string text;
    bool keyed;
    const char* indices;
    std::string objects;
    bool force;
  } cases[] = {
      {"0;2", false, "0,2", "r0,r2", false},
      {"7;-1", false, "7,-1", "", false},
      {"x", false, "0", "r0", false},
      {"~1", false, "1", "r1", true},
      {std::string("4#") + kLetter, false, "4", "#" + letter, false},
      {"4#abc", false, "", "", false},
      {std::string(kLetter), false, "", "", false},
      {"a;b", true, "", "a,b", false},
      {std::string("3#") + kLetter, true, "3", "#" + letter, false},
      {"", false, "", "", false},
  };
  JuxLib::Testing::ScopedSession session;
  session.Set(Documents::kAnna);
  for (const auto& c : cases) {
    SelectionText read;
    ParseSelectionText(c.text, transaction_, c.keyed, rows_, read);
    EXPECT_EQ(Describe(read.indices), c.indices) << c.text;
    EXPECT_EQ(Describe(read.objects), c.objects) << c.text;
    EXPECT_EQ(read.force, c.force) << c.text;
  }
}

TEST_F(SelectionTextTest, AnObjectTheUserMayNotReadIsLeftOutAsAMissingOne) {
  JuxLib::Testing::ScopedSession session;
  session.Set(Documents::kBob);
  for (const std::string& text :
       {std::string("1#") + kLetter, std::string("1#JUX.1.500.1.99999")}) {
    SelectionText read;
    ParseSelectionText(text, transaction_, false, rows_, read);
    EXPECT_EQ(read.indices.GetCount(), 0u) << text;
    EXPECT_EQ(read.objects.GetCount(), 0u) << text;
  }
  SelectionText column;
  ParseSelectionText(std::string("1/") + kLetter, transaction_, false, rows_, column);
  EXPECT_FALSE(JuxLib::HasValue(column.column_object)) << "a column by address too";
}

TEST_F(SelectionTextTest, TheColumnFollowsTheFirstSlash) {
  JuxLib::Testing::ScopedSession session;
  session.Set(Documents::kAnna);
  SelectionText read;
  ParseSelectionText("1/title", transaction_, false, rows_, read);
  EXPECT_EQ(std::string(JuxLib::CJuxString::GetChars(read.column_text)), "title");
  ParseSelectionText(std::string("1/") + kLetter, transaction_, false, rows_, read);
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(read.column_object).GetID(), Documents::kLetterObject);
  EXPECT_FALSE(JuxLib::HasValue(read.column_text));
  EXPECT_EQ(Describe(read.indices), "1");
}

}  // namespace
