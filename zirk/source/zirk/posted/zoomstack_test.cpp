#include "posted/zoomstack.h"

#include "viewcache/viewresult.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;

class ZoomStackTest : public EvaluationTest {
 protected:
  void SetUp() override {
    EvaluationTest::SetUp();
    scope_ = JuxLib::CJuxRuntime::CreateDictionary();
  }
  HRESULT Apply(std::int64_t code, const char* command = "", std::int64_t page = 2,
                std::vector<std::int64_t> path = {0, 5}) {
    ViewResult result;
    InitViewResult(result);
    result.code = JuxLib::CJuxInteger::FromInt64(code);
    result.command = Text(command);
    result.branch_page = JuxLib::CJuxInteger::FromInt64(page);
    JuxLib::CJuxValueArray index;
    for (const std::int64_t entry : path) {
      EXPECT_EQ(index.Append(JuxLib::CJuxInteger::FromInt64(entry)), S_OK);
    }
    result.branch_index = index;
    result.view = Object(Documents::kTitle);
    return ApplyZoomCommand(result, scope_);
  }
  // The scope's entries as "key=value" (the first value), sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> entries;
    for (std::uint32_t i = 0; i < scope_.GetEntryCount(); ++i) {
      const WytGuiBase::AnsiStr key = scope_.GetEntryKey(i);
      const JuxLib::CJuxValueArray values =
          JuxLib::CJuxValueArray::FromValue(scope_.GetEntry(key.GetChars()));
      std::string text(key.View());
      text += "=";
      for (std::uint32_t j = 0; j < values.GetCount(); ++j) {
        if (j > 0) text += ",";
        const CJuxValue& value = values[j];
        text += value.GetTag() == JuxLib::JuxTag::kInteger  ? std::to_string(value.ToInteger())
                : value.GetTag() == JuxLib::JuxTag::kObject ? "object"
                                                            : TextOf(value);
      }
      entries.push_back(text);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
  }

  JuxLib::CJuxDictionary scope_;
};

TEST_F(ZoomStackTest, AZoomIntoARowKeepsTheNonEmptyPartsOfItsCommand) {
  ASSERT_EQ(Apply(5004, "1|25|3"), S_OK);
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"sys_zoomreadonly=1", "sys_zoomrowcount_2_0_5=25",
                                      "sys_zoomrowindex_2_0_5=3", "sys_zoomstack=2_0_5"}));
  scope_ = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(Apply(5004, "|x|"), S_OK);
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"sys_zoomrowcount_2_0_5=0", "sys_zoomstack=2_0_5"}));
}

TEST_F(ZoomStackTest, ANestedZoomKeepsItsViewAndZoomingBackReturnsToTheLevelBelow) {
  ASSERT_EQ(Apply(5014, "", 1, {3}), S_OK);
  ASSERT_EQ(Apply(5004, "isreadonly|4|1"), S_OK);
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"sys_zoomlist_1_3=object", "sys_zoomreadonly=isreadonly",
                                      "sys_zoomrowcount_2_0_5=4", "sys_zoomrowindex_2_0_5=1",
                                      "sys_zoomstack=1_3,2_0_5"}))
      << "a zoom into a row names no list";
  ASSERT_EQ(Apply(5005), S_OK);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"sys_zoomlist=object", "sys_zoomlist_1_3=object",
                                                 "sys_zoomrowcount_2_0_5=4",
                                                 "sys_zoomrowindex_2_0_5=1", "sys_zoomstack=1_3"}));
}

TEST_F(ZoomStackTest, ZoomingBackFromTheLastLevelRemovesEveryLevelsEntries) {
  for (const std::int64_t code : {5005, 5007, 5022, 5023}) {
    SCOPED_TRACE(code);
    scope_ = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(Apply(5014, "", 1, {3}), S_OK);
    ASSERT_EQ(Apply(5004, "1|25|3", 1, {3}), S_OK);
    ASSERT_EQ(scope_.SetEntryValue("sys_zoomlistother", Text("kept")), S_OK);
    ASSERT_EQ(Apply(code), S_OK);
    ASSERT_EQ(Apply(code), S_OK);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"sys_zoomlistother=kept", "sys_zoomstack="}));
    ASSERT_EQ(Apply(code), S_OK) << "an empty stack stays empty";
    EXPECT_EQ(Entries(), (std::vector<std::string>{"sys_zoomlistother=kept", "sys_zoomstack="}));
  }
}

}  // namespace
