// One complete list written through the list view created by its ProgID,
// every writer operation called in the order the engine's list writer calls
// them, on the recording site's element stack: checked against golden XML
// and JSON with long and short names. CTest checks that the goldens are
// well-formed XML and strict JSON. Renew them after a change of the page
// data, from the build folder:
//   OVT_WRITE_GOLDEN=1 bin/ovtknav_lists_test --gtest_filter='ListGolden*'
#include "framework/testdata/goldenfile.h"
#include "framework/testdata/progidcontrols.h"
#include "lists/testdata/listviewfixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using knav_testing::Text;
using knav_testing::ValueList;

constexpr ObjectId kFirstReport = JuxLib::MakeId(500, 9421);
constexpr ObjectId kSecondReport = JuxLib::MakeId(500, 9422);

class ListGoldenTest : public knav_testing::ListViewFixture {
 protected:
  void SetUp() override {
    ListViewFixture::SetUp();
    JuxLib::ModelBuilder b;
    b.Object(kFirstReport, JuxId_Object, "firstreport");
    b.Object(kSecondReport, JuxId_Object, "secondreport");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // A table with its first column fixed, a detailed head tip and drop
    // flags, the objects' icons shown.
    site->flags = knav_testing::Bit(32) | knav_testing::Bit(56);
    site->offer_drop_flags = true;
    site->drop_flags = "7";
    site->properties[6] = Text("1");
    JuxLib::CJuxValueArray columns;
    for (int i = 0; i < 3; ++i) {
      auto column = JuxLib::CJuxAggregate::Create(*JuxRef_ColumnSetting());
      ASSERT_EQ(column.SetAttributeValue(knav_testing::Model(JuxId_columnfixed),
                                         knav_testing::Boolean(i == 0)),
                S_OK);
      ASSERT_EQ(columns.Append(column), S_OK);
    }
    auto settings = JuxLib::CJuxAggregate::Create(*JuxRef_DisplayView());
    ASSERT_EQ(settings.SetAttributeValue(*JuxRef_viewattribute(), Object(kDocuments)), S_OK);
    ASSERT_EQ(settings.SetAttribute(*JuxRef_viewcolumns(), columns), S_OK);
    auto customization = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(customization.SetEntryValue("columns", settings), S_OK);
    site->customization = customization;
    Script(JuxId_GetListHeadTip, [](JuxLib::CJuxMethod& method) {
      Answer(method, 2, Text("Reports of the folder"));
      Answer(method, 3, ValueList({Text("Sorted by title"), Text("Two of three shown")}));
    });
  }

  // The list view as the engine makes it: by ProgID, initialised, sited and
  // bound to the list's attribute.
  ComPtr<IListViewWriter> Create() {
    ComPtr<IControl> control = knav_testing::CreateControl<IControl>("RIDUZI.XMLListView");
    if (!control) return {};
    const CJuxValue bound = Object(kDocuments);
    EXPECT_EQ(control->InitializeEx(&bound, nullptr, "RIDUZI.XMLListView", "", nullptr, 0), S_OK);
    EXPECT_EQ(control->SetSite(site->GetUnknown()), S_OK);
    EXPECT_EQ(control->BindAttribute(&bound, "reports", 0), S_OK);
    ComPtr<IListViewWriter> writer;
    EXPECT_EQ(control->QueryInterface(IListViewWriter::kIid, writer.PutVoid()), S_OK);
    return writer;
  }

  // Two of three reports in one group, in the order of the engine's list
  // writer: frame, select tool, navigation, head, body, identifiers,
  // overview, streaming criteria, the end with the selection.
  void WriteList() {
    ComPtr<IListViewWriter> created = Create();
    ASSERT_NE(created.Get(), nullptr);
    IListViewWriter& w = *created.Get();
    const CJuxValue rows[] = {Object(kFirstReport), Object(kSecondReport)};
    const char* titles[] = {"First report", "Second <report> & more"};
    const CJuxValue no_activity;
    EXPECT_EQ(w.BeginList(0, 1, 1, "p7_2_0", "", 2, 3, 0, 1, 0, 1, 0, 1), S_OK);
    EXPECT_EQ(w.WriteSelectTool(0, 1), S_OK);
    EXPECT_EQ(w.EndSelectTool(), S_OK);
    EXPECT_EQ(w.WriteNavigation(1, 2, 3, 0, 0, 0), S_OK);
    EXPECT_EQ(w.BeginListHead(), S_OK);
    EXPECT_EQ(w.WriteColumnEntry(2, 0, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(w.WriteColumnEntry(3, 0, "title", "1:5", 0), S_OK);
    EXPECT_EQ(w.WriteColumnEntry(4, 1, "state", "1:6", 2), S_OK);
    EXPECT_EQ(
        w.WriteHeadEntry(0, 0, nullptr, 0, 0, 1, "Title", 1, 1, "1:5", "title", 0, 0, 1, 1, 2),
        S_OK);
    EXPECT_EQ(w.EndHeadEntry(0, 0, 0), S_OK);
    EXPECT_EQ(
        w.WriteHeadEntry(1, 0, nullptr, 0, 0, 0, "State", 0, 0, "1:6", "state", 0, 0, 1, 1, 2),
        S_OK);
    EXPECT_EQ(w.EndHeadEntry(0, 0, 0), S_OK);
    EXPECT_EQ(w.EndListHead(), S_OK);
    EXPECT_EQ(w.BeginListBody(), S_OK);
    EXPECT_EQ(w.BeginGroupHead("Reports", "Reports", 0, 2), S_OK);
    EXPECT_EQ(w.EndGroupHead(nullptr), S_OK);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(w.BeginListData(i, &rows[i], "a;b", "", 0, &no_activity, 0), S_OK);
      EXPECT_EQ(w.BeginDataLeader(0, i + 1, 0), S_OK);
      EXPECT_EQ(w.EndDataLeader(), S_OK);
      EXPECT_EQ(w.BeginDataEntry(0, "", 1), S_OK);
      EXPECT_EQ(w.EndDataEntry(titles[i]), S_OK);
      EXPECT_EQ(w.BeginDataEntry(1, "red", 0), S_OK);
      EXPECT_EQ(w.EndDataEntry("open"), S_OK);
      EXPECT_EQ(w.EndListData(), S_OK);
    }
    EXPECT_EQ(w.BeginAggregation("Count", "", "1:5", 1), S_OK);
    EXPECT_EQ(w.EndAggregation("2", 1), S_OK);
    EXPECT_EQ(w.EndListBody(), S_OK);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(w.WriteListIdent("", titles[i]), S_OK);
    EXPECT_EQ(w.BeginOverview(), S_OK);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(w.WriteOverviewEntry(&rows[i], titles[i], i), S_OK);
    EXPECT_EQ(w.EndOverview(), S_OK);
    EXPECT_EQ(w.BeginStreamingCriteria(), S_OK);
    EXPECT_EQ(w.BeginSortColumn("1:5", "Title"), S_OK);
    EXPECT_EQ(w.EndSortColumn(), S_OK);
    EXPECT_EQ(w.BeginGroupColumn("1:5", "Title"), S_OK);
    EXPECT_EQ(w.EndGroupColumn(), S_OK);
    EXPECT_EQ(w.BeginFilterColumn("1:5", "Title"), S_OK);
    EXPECT_EQ(w.EndFilterColumn(), S_OK);
    EXPECT_EQ(w.EndStreamingCriteria(), S_OK);
    EXPECT_EQ(w.EndList(0, 2, "0;1"), S_OK);
  }
};

TEST_F(ListGoldenTest, ACompleteListAsXmlAndJson) {
  WriteList();
  const std::string xml = site->Xml();
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "list.xml", xml);
  WriteList();
  EXPECT_EQ(site->Xml(), xml) << "a second run writes the same page, its change stamps too";
  WriteList();
  const std::string json = site->Json();
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "list.json", json);
  WytGuiBase::AnsiStr text(json.c_str());
  auto names = ComObject<CXMLListView>::Create();
  ASSERT_EQ(names->ShortenSchemaNames(&text), S_OK);
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "list.short.json", text.GetChars());
}

}  // namespace
