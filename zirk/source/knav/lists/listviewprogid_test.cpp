// The list view as the engine has it: created by its ProgID from the built
// library registered in a test registry, bound to an object attribute and
// sited on the recording site, its navigation, select tool and head entry
// written with the members its binding fixed; and the tree beside it.
#include "framework/testdata/progidcontrols.h"
#include "framework/testdata/recordingsite.h"
#include "h/contract/controlcontract.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>

namespace {
namespace by_prog_id {

using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using knav_testing::RecordingSite;

constexpr ObjectId kDocuments = JuxLib::MakeId(500, 9351);
constexpr ObjectId kUser = JuxLib::MakeId(500, 9352);
constexpr ObjectId kEnvironment = JuxLib::MakeId(500, 9353);

class ListViewByProgIdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadEngineModel();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Attribute(kDocuments, "documents", JuxLib::Meta::kObjectAttribute);
    b.Object(kEnvironment, JuxLib::Meta::kUserEnvironment);
    b.User(kUser, "reader", {}, kEnvironment);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(kUser)), S_OK);
  }
  void TearDown() override { EXPECT_EQ(JuxLib::CJuxRuntime::Login(), S_OK); }
};

TEST_F(ListViewByProgIdTest, TheBindingsMembersReachTheNavigationSelectToolAndHead) {
  // The configuration pages by 100 and offers adding columns below 3.
  JuxLib::ActionRegistry::Get().BindBuiltIn(
      JuxId_GetConfigurationValue, [](JuxLib::ActionContext& call) {
        const auto key = JuxLib::CJuxObject::FromValue(GetParameterValue(call.method, 1));
        if (key != *JuxRef_columnmenulimit()) return S_OK;
        return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(),
                                    JuxLib::CJuxInteger::FromInt64(3));
      });
  JuxLib::ActionRegistry::Get().BindBuiltIn(
      JuxId_GetPagePositionStyle, [](JuxLib::ActionContext& call) {
        return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(),
                                    JuxLib::CJuxBoolean::FromBool(1));
      });
  ComPtr<IControl> control = knav_testing::CreateControl<IControl>("RIDUZI.XMLListView");
  ASSERT_TRUE(control);
  ComPtr<IListViewWriter> writer;
  ASSERT_EQ(control->QueryInterface(IListViewWriter::kIid, writer.PutVoid()), S_OK);
  auto site = ComObject<RecordingSite>::Create();
  auto customization = JuxLib::CJuxDictionary::Create();
  ASSERT_EQ(customization.SetEntryValue("firstrow", JuxLib::CJuxInteger::FromInt64(100)), S_OK);
  site->customization = customization;
  site->dispatcher_options = {7};
  site->current_object = JuxLib::Store::Get().MakeObject(kEnvironment);
  ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
  const CJuxValue definition = JuxLib::Store::Get().MakeObject(kDocuments);
  ASSERT_EQ(control->BindAttribute(&definition, "documents", 0), S_OK);

  // Paged; the binding made it an object list, whose user asks for n/m.
  site->flags = 1ull << 1 | 1ull << 25;
  EXPECT_EQ(writer->BeginList(1, 0, 0, "", "", 250, 250, 0, 0, 0, 0, 0, 0), S_OK);
  EXPECT_EQ(writer->WriteNavigation(0, 250, 250, 0, 0, 0), S_OK);
  // An object list's select tool: no row commands, the own quick search.
  site->flags = 1ull << 11 | 1ull << 36 | 1ull << 53 | 1ull << 17 | 1ull << 16 | 1ull << 1;
  EXPECT_EQ(writer->WriteSelectTool(0, 1), S_OK);
  EXPECT_TRUE(site->branches.empty());
  // Three columns reach the column menu's limit: no column is added.
  site->flags = 0;
  EXPECT_EQ(writer->WriteHeadEntry(1, 0, &definition, 0, 1, 1, "Title", 0, 0, "objname", "", 0, 0,
                                   0, 1, 3),
            S_OK);
  EXPECT_EQ(writer->EndHeadEntry(0, 0, 0), S_OK);
  EXPECT_EQ(writer->EndList(1, 0, ""), S_OK);
  EXPECT_EQ(site->Xml(),
            "<?xml version = \"1.0\" encoding = \"utf-8\"?><ListPart>"
            "<Navigation preinputtext=\"Page2/3\" rowindex=\"100\" rowsperpage=\"100\" "
            "rowcount=\"250\"/>"
            "<SelectTool isqbksearch=\"0\" isqbkembedded=\"0\" qskey=\"ovt\"/>"
            "<HeadEntry caption=\"Title\" mustbedef=\"0\" changeable=\"1\" "
            "enablefiltercondition=\"0\"><AfterBranch/></HeadEntry></ListPart>");
  EXPECT_EQ(site->branches, (std::vector<std::string>{
                                "|COLUMN_LEFT:objname|JUX.1.1.1.16340|Move column left|c",
                                "|COLUMN_DEL:objname|JUX.1.1.1.16626|Remove column|c",
                                "|COLUMN_RIGHT:objname|JUX.1.1.1.16341|Move column right|c",
                            }));
}

// The tree in the same registry: created by its ProgID, sited without a
// patch service, answering the interfaces its class owns.
TEST_F(ListViewByProgIdTest, TheTreeIsCreatedByItsProgIdAndAnswersItsOwnInterfaces) {
  ComPtr<IControl> control = knav_testing::CreateControl<IControl>("RIDUZI.XMLTree");
  ASSERT_TRUE(control);
  auto site = ComObject<RecordingSite>::Create();
  EXPECT_EQ(control->SetSite(site->GetUnknown()), S_OK);
  ComPtr<IViewValue> view;
  ComPtr<IControlRequest> request;
  ComPtr<IDoDefault> action;
  ComPtr<ILayout> layout;
  EXPECT_EQ(control->QueryInterface(IViewValue::kIid, view.PutVoid()), S_OK);
  EXPECT_EQ(control->QueryInterface(IControlRequest::kIid, request.PutVoid()), S_OK);
  EXPECT_EQ(control->QueryInterface(IDoDefault::kIid, action.PutVoid()), S_OK);
  ASSERT_EQ(control->QueryInterface(ILayout::kIid, layout.PutVoid()), S_OK);
  std::uint32_t word = 0;
  EXPECT_EQ(layout->GetLayout(&word), S_OK);
  EXPECT_EQ(word, 16u);
}

// The controls that view a whole value come from the library as the classes
// finished by hand, not as their generated shells (which answer E_NOTIMPL).
TEST_F(ListViewByProgIdTest, TheThumbnailAndInfoListsViewTheirValue) {
  auto site = ComObject<RecordingSite>::Create();
  site->current_object = JuxLib::Store::Get().MakeObject(kEnvironment);
  const CJuxValue definition = JuxLib::Store::Get().MakeObject(kDocuments);
  const CJuxValue shown = JuxLib::Store::Get().MakeObject(kEnvironment);
  for (const char* prog_id : {"RIDUZI.XMLThumbList", "RIDUZI.XMLInfoList"}) {
    ComPtr<IControl> control = knav_testing::CreateControl<IControl>(prog_id);
    ASSERT_TRUE(control) << prog_id;
    ComPtr<IViewValue> view;
    ASSERT_EQ(control->QueryInterface(IViewValue::kIid, view.PutVoid()), S_OK) << prog_id;
    ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
    ASSERT_EQ(control->BindAttribute(&definition, "documents", 0), S_OK);
    EXPECT_EQ(view->ViewValue(&shown), S_OK) << prog_id;
  }
  // The info list shows no object list; the thumbnail list one thumb.
  const std::string page = site->Xml();
  EXPECT_NE(page.find("<ThumbList id=\"3_0_12\" width=\"256\" height=\"128\""), std::string::npos)
      << page;
  EXPECT_EQ(page.find("InfoList"), std::string::npos) << page;
}

// The library's list view answers a client request itself, not as the
// generated shell that answers nothing: a page request keeps its first row
// and asks for the list again in write mode 1.
TEST_F(ListViewByProgIdTest, TheListViewAnswersAPageRequest) {
  ComPtr<IControl> control = knav_testing::CreateControl<IControl>("RIDUZI.XMLListView");
  ASSERT_TRUE(control);
  ComPtr<IControlRequest> handler;
  ASSERT_EQ(control->QueryInterface(IControlRequest::kIid, handler.PutVoid()), S_OK);
  auto site = ComObject<RecordingSite>::Create();
  auto customization = JuxLib::CJuxDictionary::Create();
  site->customization = customization;
  ASSERT_EQ(control->SetSite(site->GetUnknown()), S_OK);
  const CJuxValue definition = JuxLib::Store::Get().MakeObject(kDocuments);
  ASSERT_EQ(control->BindAttribute(&definition, "documents", 0), S_OK);
  auto request = JuxLib::CJuxDictionary::Create();
  ASSERT_EQ(request.SetEntryValue("sys_branchexpr", JuxLib::CJuxString::FromCStr("NAV_LOAD:10|24")),
            S_OK);
  const CJuxValue rows;
  std::uint8_t rewrite = 0;
  EXPECT_EQ(handler->HandleRequest(&request, &rows, &rewrite), S_OK);
  EXPECT_EQ(rewrite, 1);
  EXPECT_EQ(request.GetEntryValue("sys_writemode").ToInteger(), 1);
  EXPECT_EQ(customization.GetEntryValue("firstrow").ToInteger(), 10);
}

}  // namespace by_prog_id
}  // namespace
