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
#include "lists/testdata/enterprisesearch.h"
#include "lists/xmllistview.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxValue;
using JuxLib::ObjectId;

constexpr ObjectId kObjects = JuxLib::MakeId(500, 9301);
constexpr ObjectId kNames = JuxLib::MakeId(500, 9302);
constexpr ObjectId kNameList = JuxLib::MakeId(500, 9303);
constexpr ObjectId kMultipleStrings = JuxLib::MakeId(500, 9304);
constexpr ObjectId kSearchComponent = JuxLib::MakeId(500, 9305);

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

  // The configuration answers `rows` for the rows per page (nothing when
  // blank), 7 and 8 for the two limits, 3 for the column menu's limit and
  // `embedded` for the enterprise search's switch.
  static void ConfigureRows(const CJuxValue& rows, const CJuxValue& embedded = CJuxValue()) {
    JuxLib::ActionRegistry::Get().BindBuiltIn(
        JuxId_GetConfigurationValue, [rows, embedded](JuxLib::ActionContext& call) {
          const auto key = JuxLib::CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 1));
          const std::pair<const JuxLib::CJuxObjectCache*, CJuxValue> answers[] = {
              {JuxRef_rowsperpage(), rows},
              {JuxRef_listlimita(), JuxLib::CJuxInteger::FromInt64(7)},
              {JuxRef_listlimitb(), JuxLib::CJuxInteger::FromInt64(8)},
              {JuxRef_columnmenulimit(), JuxLib::CJuxInteger::FromInt64(3)},
              {JuxRef_searchembedded(), embedded},
          };
          for (const auto& [setting, answer] : answers) {
            if (key != *setting || JuxLib::IsNullValue(answer)) continue;
            return JuxLib::SetParameter(call.method, 2, JuxLib::CJuxObject(), answer);
          }
          return S_OK;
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
    EXPECT_EQ(list->config_limit_a, 7) << c.what;
    EXPECT_EQ(list->config_limit_b, 8) << c.what;
    // Only an object list reads the column menu's limit.
    EXPECT_EQ(list->column_menu_limit, c.object_list ? 3 : 50) << c.what;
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

TEST_F(ListViewBindingTest, OnlyAnObjectListWithTheSearchInstalledReadsItsEmbeddedSwitch) {
  const struct {
    const char* what;
    bool installed;
    ObjectId definition;
    CJuxValue embedded;  // blank: the switch holds nothing
    bool search;
    bool is_embedded;
  } cases[] = {
      {"not installed: the switch is not read", false, kObjects, JuxLib::CJuxBoolean::FromBool(1),
       false, false},
      {"installed and switched on", true, kObjects, JuxLib::CJuxBoolean::FromBool(1), true, true},
      {"a number other than 0 is on", true, kObjects, JuxLib::CJuxInteger::FromInt64(2), true,
       true},
      {"0 is off", true, kObjects, JuxLib::CJuxInteger::FromInt64(0), true, false},
      {"an unset switch is off", true, kObjects, CJuxValue(), true, false},
      {"a list of values has neither", true, kNames, JuxLib::CJuxBoolean::FromBool(1), false,
       false},
  };
  // The component, once installed, stays for the cases after.
  bool installed = false;
  for (const auto& c : cases) {
    if (c.installed && !installed) {
      installed = true;
      JuxLib::ModelBuilder b;
      lists_testing::InstallEnterpriseSearch(b, kSearchComponent);
      ASSERT_TRUE(b.Commit()) << b.GetError();
      lists_testing::EnableEnterpriseSearch();
    }
    ConfigureRows(CJuxValue(), c.embedded);
    auto list = ComObject<CXMLListView>::Create();
    const CJuxValue definition = JuxLib::Store::Get().MakeObject(c.definition);
    EXPECT_EQ(list->BindAttribute(&definition, "list", 0), S_OK) << c.what;
    EXPECT_EQ(list->qbk_search != 0, c.search) << c.what;
    EXPECT_EQ(list->qbk_embedded != 0, c.is_embedded) << c.what;
  }
}

}  // namespace
