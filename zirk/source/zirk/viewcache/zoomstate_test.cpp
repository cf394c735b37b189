#include "viewcache/zoomstate.h"

#include "h/juxvaluearray.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;

class ZoomStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadMetaModel();
    variables_ = JuxLib::CJuxDictionary::Create();
    variables_.Split();
  }

  void Stack(const std::vector<const char*>& levels) {
    std::vector<CJuxValue> names;
    for (const char* level : levels) names.push_back(JuxLib::CJuxString::FromCStr(level));
    variables_.SetEntry("sys_zoomstack",
                        JuxLib::CJuxValueArray::FromStrings(
                            names.data(), static_cast<std::uint32_t>(names.size())));
  }

  void Rows(const std::string& level, std::int64_t count, std::int64_t index) {
    variables_.SetEntryValue(("sys_zoomrowcount_" + level).c_str(),
                             JuxLib::CJuxInteger::FromInt64(count));
    variables_.SetEntryValue(("sys_zoomrowindex_" + level).c_str(),
                             JuxLib::CJuxInteger::FromInt64(index));
  }

  JuxLib::CJuxDictionary variables_;
};

TEST_F(ZoomStateTest, AnEmptyStackHasNoListAndNoRows) {
  std::int64_t count = -1, index = -1;
  EXPECT_EQ(GetZoomRowState(variables_, count, index, nullptr), S_OK);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(IsZoomListOpen(variables_));
  EXPECT_TRUE(JuxLib::IsNullValue(GetCurrentZoomList(variables_)));
}

TEST_F(ZoomStateTest, TheInnermostLevelIsReadWithoutALevel) {
  Stack({"a", "b"});
  Rows("a", 3, 1);
  Rows("b", 9, 4);
  std::int64_t count = 0, index = 0;
  EXPECT_EQ(GetZoomRowState(variables_, count, index, nullptr), S_OK);
  EXPECT_EQ(count, 9);
  EXPECT_EQ(index, 4);
}

TEST_F(ZoomStateTest, ALevelWithoutRowCountIsSkippedOnce) {
  Stack({"a", "b"});
  Rows("b", 9, 4);
  struct Case {
    std::int64_t level;
    std::int64_t count;
    std::int64_t next;
  };
  // Level 0 has no rows: b is read and the level after it is 2; level 1
  // reads b as well.
  for (const Case& c : {Case{0, 9, 2}, Case{1, 9, 2}}) {
    std::int64_t count = 0, index = 0;
    CJuxValue level = JuxLib::CJuxInteger::FromInt64(c.level);
    EXPECT_EQ(GetZoomRowState(variables_, count, index, &level), S_OK);
    EXPECT_EQ(count, c.count) << c.level;
    EXPECT_EQ(level.ToInteger(), c.next) << c.level;
  }
}

TEST_F(ZoomStateTest, ALevelIsOpenWhileItsListHoldsAnObject) {
  Stack({"a"});
  EXPECT_FALSE(IsZoomListOpen(variables_));
  const JuxLib::CJuxObject list = JuxLib::Store::Get().MakeObject(JuxLib::MakeId(1, 402));
  variables_.SetEntryValue("sys_zoomlist_a", list);
  EXPECT_TRUE(IsZoomListOpen(variables_));
  EXPECT_TRUE(GetCurrentZoomList(variables_) == list);
}

}  // namespace
