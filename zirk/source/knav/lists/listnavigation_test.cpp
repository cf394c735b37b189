// The list's Navigation on the recording site: paging as the flags, the
// dispatcher's options, the rows per page and the stored first row give it.
#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/metamodel.h"
#include "lists/xmllistview.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;
using knav_testing::RecordingSite;

constexpr std::uint64_t kPagedFlags = 1ull << 1 | 1ull << 25;

struct NavigationCase {
  const char* what;
  std::uint64_t flags;
  std::int64_t rows_per_page;
  std::int32_t skip_paging;
  std::int32_t rows;
  CJuxValue stored;  // "firstrow" before the call; blank for none
  std::string expected;
  std::int64_t stored_after;  // -1: no entry
  bool paging_option = true;  // the dispatcher holds option 7
};

TEST(ListNavigationTest, PagingAsFlagsRowsAndTheStoredFirstRowGiveIt) {
  const auto row = [](std::int64_t n) { return JuxLib::CJuxInteger::FromInt64(n); };
  const NavigationCase cases[] = {
      {"100 of 100: no page", kPagedFlags, 100, 0, 100, CJuxValue(),
       "<Navigation rowcount=\"100\"/>", -1},
      {"250 from 100", kPagedFlags, 100, 0, 250, row(100),
       "<Navigation rowindex=\"100\" rowsperpage=\"100\" rowcount=\"250\"/>", 100},
      {"from 500: the first page shown, 500 kept", kPagedFlags, 100, 0, 250, row(500),
       "<Navigation rowindex=\"0\" rowsperpage=\"100\" rowcount=\"250\"/>", 500},
      {"-5 stored back as 0", kPagedFlags, 100, 0, 250, row(-5),
       "<Navigation rowindex=\"0\" rowsperpage=\"100\" rowcount=\"250\"/>", 0},
      {"bit 11 pages too", 1ull << 11 | 1ull << 25, 100, 0, 200, CJuxValue(),
       "<Navigation rowindex=\"0\" rowsperpage=\"100\" rowcount=\"200\"/>", -1},
      {"skipped paging", kPagedFlags, 100, 1, 250, row(-5), "<Navigation rowcount=\"250\"/>", -5},
      {"no paging flag", 1ull << 25, 100, 0, 250, CJuxValue(), "<Navigation rowcount=\"250\"/>",
       -1},
      {"without option 7", kPagedFlags, 100, 0, 250, CJuxValue(), "<Navigation rowcount=\"250\"/>",
       -1, false},
      {"paging not allowed", 1ull << 1, 100, 0, 250, CJuxValue(), "<Navigation rowcount=\"250\"/>",
       -1},
      {"a page of 0 rows", kPagedFlags, 0, 0, 250, row(100), "<Navigation rowcount=\"250\"/>", 100},
      {"a page of -1 rows", kPagedFlags, -1, 0, 250, row(-5), "<Navigation rowcount=\"250\"/>", -5},
  };
  for (const NavigationCase& c : cases) {
    auto site = ComObject<RecordingSite>::Create();
    site->flags = c.flags;
    site->dispatcher_options = {c.paging_option ? 7 : 16};
    auto customization = JuxLib::CJuxDictionary::Create();
    if (JuxLib::HasValue(c.stored))
      ASSERT_EQ(customization.SetEntryValue("firstrow", c.stored), S_OK);
    site->customization = customization;
    auto list = ComObject<CXMLListView>::Create();
    ASSERT_EQ(list->SetSite(site->GetUnknown()), S_OK);
    list->rows_per_page = c.rows_per_page;
    EXPECT_EQ(list->WriteNavigation(c.skip_paging, c.rows, c.rows, 0, 0, 0), S_OK) << c.what;
    const std::string xml = site->Xml();
    EXPECT_NE(xml.find(c.expected), std::string::npos) << c.what << "\n" << xml;
    const CJuxValue after = customization.GetEntryValue("firstrow");
    EXPECT_EQ(JuxLib::HasValue(after) ? after.ToInteger() : -1, c.stored_after) << c.what;
  }
}

TEST(ListNavigationTest, APrefilteredListIsMarkedAndAnUnsitedListFails) {
  auto site = ComObject<RecordingSite>::Create();
  auto list = ComObject<CXMLListView>::Create();
  ASSERT_EQ(list->SetSite(site->GetUnknown()), S_OK);
  EXPECT_EQ(list->WriteNavigation(0, 3, 3, 0, 0, 1), S_OK);
  const std::string xml = site->Xml();
  EXPECT_NE(xml.find("<Navigation rowcount=\"3\" isprefiltered=\"1\"/>"), std::string::npos) << xml;
  auto unsited = ComObject<CXMLListView>::Create();
  EXPECT_EQ(unsited->WriteNavigation(0, 3, 3, 0, 0, 0), E_UNEXPECTED);
}

TEST(ListNavigationTest, TheKernelsMessageTellsTheRowsAndValues) {
  JuxLib::Testing::LoadEngineModel();
  if (HasFatalFailure()) return;
  constexpr JuxLib::ObjectId kFolder = JuxLib::MakeId(500, 9311);
  JuxLib::ModelBuilder b;
  b.Object(kFolder, JuxLib::Meta::kComponentObject, "folder");
  ASSERT_TRUE(b.Commit()) << b.GetError();
  JuxLib::ActionRegistry::Get().BindBuiltIn(
      JuxId_GetChildCountText, [](JuxLib::ActionContext& call) {
        const std::string text = std::to_string(GetParameterValue(call.method, 1).ToInteger()) +
                                 " of " +
                                 std::to_string(GetParameterValue(call.method, 2).ToInteger());
        return JuxLib::SetParameter(call.method, 3, JuxLib::CJuxObject(),
                                    JuxLib::CJuxString::FromCStr(text.c_str()));
      });
  auto site = ComObject<RecordingSite>::Create();
  site->current_object = JuxLib::Store::Get().MakeObject(kFolder);
  auto list = ComObject<CXMLListView>::Create();
  ASSERT_EQ(list->SetSite(site->GetUnknown()), S_OK);
  EXPECT_EQ(list->WriteNavigation(0, 3, 5, 0, 0, 0), S_OK);
  JuxLib::ActionRegistry::Get().Unbind(JuxId_GetChildCountText);
  const std::string xml = site->Xml();
  EXPECT_NE(xml.find("message=\"3 of 5\""), std::string::npos) << xml;
}

}  // namespace
