// The list view's binding on the recording site: the list kind, the layout
// word and the rows per page as the definition and the web configuration
// give them.
#include "com/comobject.h"
#include "framework/testdata/recordingsite.h"
#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/configactions.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/metamodel.h"
#include "lists/xmllistview.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxValue;
using JuxLib::ObjectId;

constexpr ObjectId kObjects = JuxLib::MakeId(500, 9301);
constexpr ObjectId kNames = JuxLib::MakeId(500, 9302);
constexpr ObjectId kNameList = JuxLib::MakeId(500, 9303);
constexpr ObjectId kMultipleStrings = JuxLib::MakeId(500, 9304);

class ListViewBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JuxLib::Testing::LoadEngineModel();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Type(kMultipleStrings, "multiplestrings", JuxLib::Meta::kStringType, true);
    b.Attribute(kObjects, "objects", JuxLib::Meta::kObjectAttribute);
    b.Attribute(kNames, "names", JuxLib::Meta::kStringAttribute);
    b.Attribute(kNameList, "namelist", JuxLib::Meta::kStringAttribute, kMultipleStrings);
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
  // The configuration actions answer from the model again.
  void TearDown() override { JuxLib::RegisterConfigurationActions(JuxLib::ActionRegistry::Get()); }

  // The web configuration answers `rows` for the rows per page, nothing else.
  static void ConfigureRows(const CJuxValue& rows) {
    JuxLib::ActionRegistry::Get().BindBuiltIn(
        JuxId_GetConfigurationValue, [rows](JuxLib::ActionContext& call) {
          const auto key = JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 1));
          if (key != *JuxRef_rowsperpage() || JuxLib::IsNullValue(rows)) return S_OK;
          return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), rows);
        });
  }
};

struct BindingCase {
  const char* what;
  ObjectId definition;
  CJuxValue rows;  // the configured rows per page; blank for none
  bool object_list;
  std::int64_t rows_per_page;
  std::uint32_t layout;
};

TEST_F(ListViewBindingTest, TheDefinitionAndTheConfigurationFixTheMembers) {
  const BindingCase cases[] = {
      {"an object list configured with true", kObjects, JuxLib::CJuxBoolean::FromBool(1), true, 1,
       0},
      {"a value list configured with a string", kNames, JuxLib::CJuxString::FromCStr("12"), false,
       0, 0},
      {"nothing configured keeps the default", kNames, CJuxValue(), false, 100, 0},
      {"a configured number, a multiple attribute", kNameList, JuxLib::CJuxInteger::FromInt64(-1),
       false, -1, 2},
  };
  for (const BindingCase& c : cases) {
    ConfigureRows(c.rows);
    auto site = ComObject<knav_testing::RecordingSite>::Create();
    auto list = ComObject<CXMLListView>::Create();
    ASSERT_EQ(list->SetSite(site->GetUnknown()), S_OK);
    const CJuxValue definition = JuxLib::Store::Get().MakeObject(c.definition);
    EXPECT_EQ(list->BindAttribute(&definition, "list", 0), S_OK) << c.what;
    EXPECT_EQ(list->is_object_list != 0, c.object_list) << c.what;
    EXPECT_EQ(list->rows_per_page, c.rows_per_page) << c.what;
    std::uint32_t layout = 99;
    EXPECT_EQ(list->GetLayout(&layout), S_OK);
    EXPECT_EQ(layout, c.layout) << c.what;
    // Not read by this binding: they keep their defaults whatever the list.
    EXPECT_EQ(list->config_limit_a, 100) << c.what;
    EXPECT_EQ(list->config_limit_b, 100) << c.what;
    EXPECT_EQ(list->column_menu_limit, 50) << c.what;
    // No enterprise search component is installed.
    EXPECT_EQ(list->qbk_search, 0) << c.what;
    EXPECT_EQ(list->qbk_embedded, 0) << c.what;
    EXPECT_EQ(list->show_icon, 0) << c.what;
  }
}

TEST_F(ListViewBindingTest, WithoutADefinitionTheListIsNoObjectListButReadsItsRows) {
  ConfigureRows(JuxLib::CJuxInteger::FromInt64(7));
  auto list = ComObject<CXMLListView>::Create();
  EXPECT_EQ(list->BindAttribute(nullptr, "list", 0), S_OK);
  EXPECT_EQ(list->is_object_list, 0);
  EXPECT_EQ(list->rows_per_page, 7);
}

}  // namespace
