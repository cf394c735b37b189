#include "viewcache/zoomstate.h"

#include "h/juxvaluearray.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "viewcache/testing/zoomtest.h"
#include "viewcache/viewprocesscontext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;

using ZoomStateTest = ZoomTest;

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

TEST(ZoomPathTest, TheFirstNumberIsTheZoomTheRestThePath) {
  std::string long_text = "5";
  for (int i = 0; i < 130; ++i) long_text += "_" + std::to_string(i);
  struct Case {
    const char* text;
    std::uint32_t zoom;
    std::vector<std::uint32_t> path;
  };
  std::vector<std::uint32_t> first_128(ZoomRecord::kMaxPath);
  for (std::uint32_t i = 0; i < ZoomRecord::kMaxPath; ++i) first_128[i] = i;
  const Case cases[] = {
      {"17_0_3_1", 17, {0, 3, 1}},
      {"x_2", 0, {2}},
      {"9", 9, {}},
      {"4294967296_1", 0, {1}},  // written as 64 bits, kept as 32
      {long_text.c_str(), 5, first_128},
      {nullptr, ZoomRecord::kNoZoom, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text != nullptr ? c.text : "null");
    ZoomRecord record;
    record.path_length = 7;
    EXPECT_EQ(ParseZoomPath(c.text, record), S_OK);
    EXPECT_EQ(record.zoom_number, c.zoom);
    EXPECT_EQ(std::vector<std::uint32_t>(record.index_path, record.index_path + record.path_length),
              c.path);
  }
}

TEST_F(ZoomStateTest, TheInnermostLevelIsLoadedIntoTheContext) {
  const JuxLib::CJuxObject list = JuxLib::Store::Get().MakeObject(JuxLib::MakeId(1, 402));
  Stack({"3_0", "17_0_3_1"});
  variables_.SetEntryValue("sys_zoomlist_17_0_3_1", list);
  ViewProcessContext context;
  ZoomRecord record;
  EXPECT_EQ(LoadZoomState(context, record, variables_), S_OK);
  EXPECT_EQ(context.zoom, &record);
  EXPECT_EQ(record.zoom_number, 17u);
  EXPECT_EQ(record.path_length, 3u);
  EXPECT_TRUE(JuxLib::CJuxObject::FromValue(context.zoom_object) == list);
}

TEST_F(ZoomStateTest, WithoutAZoomTheRecordKeepsItsPreset) {
  const JuxLib::CJuxObject list = JuxLib::Store::Get().MakeObject(JuxLib::MakeId(1, 402));
  variables_.SetEntryValue("sys_zoomlist_", list);
  ViewProcessContext context;
  ZoomRecord record;
  EXPECT_EQ(LoadZoomState(context, record, variables_), S_OK);
  EXPECT_EQ(context.zoom, nullptr);
  EXPECT_EQ(record.zoom_number, ZoomRecord::kNoZoom);
  EXPECT_TRUE(JuxLib::CJuxObject::FromValue(context.zoom_object) == list)
      << "read from the entry of the empty text";
}

TEST_F(ZoomStateTest, TheReadOnlyMarkIsReadOnce) {
  struct Case {
    const char* mark;  // null: no entry
    bool before;
    bool after;
  };
  const Case cases[] = {{"isreadonly", false, true},
                        {"readonly", true, false},
                        {"ISREADONLY", true, false},
                        {nullptr, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark != nullptr ? c.mark : "none");
    if (c.mark != nullptr) {
      variables_.SetEntryValue("sys_zoomreadonly", JuxLib::CJuxString::FromCStr(c.mark));
    }
    ViewProcessContext context;
    context.zoom_read_only = c.before;
    ZoomRecord record;
    LoadZoomState(context, record, variables_);
    EXPECT_EQ(context.zoom_read_only, c.after);
    EXPECT_FALSE(variables_.TestEntry("sys_zoomreadonly")) << "consumed";
  }
}

TEST_F(ZoomStateTest, PoppingClosesOnlyTheInnermostLevel) {
  Stack({"3_0_1", "17_0_3_1"});
  Rows("3_0_1", 5, 2);
  Rows("17_0_3_1", 4, 1);
  variables_.SetEntryValue("sys_zoomlist_17_0_3_1", JuxLib::CJuxString::FromCStr("list"));
  variables_.SetEntryValue("sys_zoomreadonly", JuxLib::CJuxString::FromCStr("isreadonly"));
  EXPECT_TRUE(HasZoomLevel(variables_));
  EXPECT_EQ(PopZoomLevel(variables_), S_OK);
  for (const char* key : {"sys_zoomlist_17_0_3_1", "sys_zoomrowcount_17_0_3_1",
                          "sys_zoomrowindex_17_0_3_1", "sys_zoomreadonly"}) {
    EXPECT_FALSE(variables_.HasEntry(key)) << key;
  }
  EXPECT_TRUE(variables_.HasEntry("sys_zoomrowcount_3_0_1")) << "the outer level stays";
  ASSERT_EQ(variables_.GetEntryValueCount("sys_zoomstack"), 1u);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(variables_.GetEntryValue("sys_zoomstack")), "3_0_1");

  EXPECT_EQ(PopZoomLevel(variables_), S_OK);
  EXPECT_FALSE(HasZoomLevel(variables_));
  EXPECT_EQ(PopZoomLevel(variables_), S_OK) << "an empty stack changes nothing";
  EXPECT_FALSE(HasZoomLevel(variables_));
}

}  // namespace
