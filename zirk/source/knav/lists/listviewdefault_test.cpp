// The list view's default actions through the IDoDefault of the control
// made by its ProgID, on the recording site with the stand-in's user
// settings: what each action text changes in the customisation, the request
// and the application value, the group open state kept for the user, and
// the actions a client forges: an unreadable application or object, an
// argument that does not decode, row commands on a read-only list.
#include "framework/testdata/progidcontrols.h"
#include "h/contract/controlcontract.h"
#include "juxlib/juxruntime.h"
#include "lists/testdata/sortfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace list_default_actions {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using knav_testing::Bit;
using knav_testing::Text;
using TextList = std::vector<std::string>;

constexpr ObjectId kHiddenClass = MakeId(500, 9881);
constexpr ObjectId kHidden = MakeId(500, 9882);  // an object the user may not read
constexpr ObjectId kKeepers = MakeId(500, 9883);
constexpr ObjectId kHiddenGrant = MakeId(500, 9884);
constexpr ObjectId kShownApp = MakeId(500, 9885);  // an application the user may read

class DefaultActionTest : public knav_testing::SortFixture {
 protected:
  void SetUp() override {
    SortFixture::SetUp();
    if (HasFatalFailure()) return;
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.Class(kHiddenClass, "HiddenThing", {Meta::kObject});
    b.Object(kHidden, kHiddenClass, "hidden");
    b.Object(kShownApp, JuxId_WebApplication, "shownapp");
    b.Role(kKeepers, "keepers");
    b.Grant(kHiddenGrant, {kKeepers}, {kHiddenClass}, {Meta::kRightRead});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    customization = Customize({Column({kTitle}), Column({kCreated})});
  }

  // The action on a list view made by its ProgID, as the engine makes it,
  // and bound to the documents list; the application it names stays in
  // `application`.
  HRESULT Run(const std::string& action, const CJuxValue& event = CJuxValue(),
              std::initializer_list<std::pair<const char*, CJuxValue>> parameters = {}) {
    EXPECT_EQ(request.SetEntryValue("sys_branchexpr", Text(action.c_str())), S_OK);
    CJuxDictionary options = JuxLib::CJuxRuntime::CreateDictionary();
    for (const auto& [name, value] : parameters)
      EXPECT_EQ(options.SetEntryValue(name, value), S_OK);
    const CJuxValue definition = Object(kDocuments);
    ComPtr<IDoDefault> actions = knav_testing::CreateSitedControl<IDoDefault>(
        "RIDUZI.XMLListView", definition, options, site->GetUnknown());
    ComPtr<IControl> control;
    if (!actions || FAILED(actions.As(&control))) return E_NOINTERFACE;
    EXPECT_EQ(control->BindAttribute(&definition, "list", 0), S_OK);
    CJuxValue posted = event;
    application = CJuxValue();
    return actions->DoDefault(&request, &posted, &application);
  }

  static std::string Address(ObjectId id) {
    return JuxLib::CJuxString::ConvertToString(knav_testing::Model(id).GetAddress());
  }
  static std::string Address(const CJuxValue& object) {
    if (!JuxLib::HasValue(object)) return "-";
    return JuxLib::CJuxString::ConvertToString(JuxLib::CJuxObject::FromValue(object).GetAddress());
  }
  std::string Entry(const CJuxValue& dictionary, const char* name) const {
    const CJuxValue value = CJuxDictionary::FromValue(dictionary).GetEntryValue(name);
    if (!JuxLib::HasValue(value)) return "-";
    if (value.GetType() == JuxLib::CJuxType::OBJECT) return Address(value);
    return JuxLib::CJuxString::ConvertToString(value);
  }

  CJuxDictionary customization;
  CJuxValue application;
};

TEST_F(DefaultActionTest, TheWholeActionTextPicksTheAction) {
  const std::string quick_app = Address(JuxLib::CJuxRuntime::GetComponentObject(
      *JuxRef_WebApplication(), "OVTMOSK@1.1001:QuickLoadOptionsApp", true));
  ASSERT_NE(quick_app, "-");
  const std::string resize_app = Address(*JuxRef_ResizeColumnManually());
  const struct {
    std::string action;
    const char* complex;    // the customisation's "complex" afterwards
    const char* bar;        // its "showbbar"
    const char* load_key;   // the request's "loadkey"
    const char* attribute;  // the request's "mosk_testattrdef"
    std::string app;        // the application named, "-" for none
  } cases[] = {
      {"SIMPLE", "true", "-", "-", "-", "-"},
      {"SIMPLE:1", "-", "-", "-", "-", "-"},
      {"VIEW_OPTIONS_QUICK:42", "-", "-", "42", "-", quick_app},
      {"VIEW_OPTIONS_QUICK:many", "-", "-", "0", "-", quick_app},
      {"VIEW_OPTIONS_QUICK", "-", "-", "-", "-", "-"},
      {"VIEW_OPTIONS_QUICK:", "-", "-", "-", "-", "-"},
      {"BBAR:3", "-", "3", "-", "-", "-"},
      {"BBAR:", "-", "-", "-", "-", "-"},
      {"BBAR:on", "-", "0", "-", "-", "-"},
      {R"(RESIZE_COLUMN_MANUALLY:{"path":"a","width":80})", "-", "-", "-", "a", resize_app},
      {"RESIZE_COLUMN_MANUALLY:{not json", "-", "-", "-", "-", "-"},
      {"RESIZE_COLUMN_MANUALLY:", "-", "-", "-", "-", "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    customization = Customize({Column({kTitle})});
    request = JuxLib::CJuxRuntime::CreateDictionary();
    ASSERT_EQ(request.SetEntryValue("sys_branchfield", Text(kBranch)), S_OK);
    EXPECT_EQ(Run(c.action), S_OK);
    EXPECT_EQ(Entry(customization, "complex"), c.complex);
    EXPECT_EQ(Entry(customization, "showbbar"), c.bar);
    EXPECT_EQ(Entry(request, "loadkey"), c.load_key);
    EXPECT_EQ(Entry(request, "mosk_testattrdef"), c.attribute);
    EXPECT_EQ(Address(application), c.app);
  }
}

TEST_F(DefaultActionTest, TheSimpleToggleAndTheButtonBarAreSavedForTheUser) {
  ASSERT_EQ(Run("SIMPLE"), S_OK);
  EXPECT_EQ(Entry(SavedSettings(), "complex"), "true");
  ASSERT_EQ(Run("SIMPLE"), S_OK);
  EXPECT_EQ(Entry(customization, "complex"), "false");
  ASSERT_EQ(Run("BBAR:2"), S_OK);
  EXPECT_EQ(Entry(SavedSettings(), "showbbar"), "2");
  EXPECT_EQ(Entry(SavedSettings(), "complex"), "false");
}

TEST_F(DefaultActionTest, SortViewKindAndColumnActionsChangeTheColumns) {
  ASSERT_EQ(Run("SORTUP:a"), S_OK);
  EXPECT_EQ(Texts(customization.GetEntry("sort")), (TextList{"a:UP:"}));
  ASSERT_EQ(Run("COLUMN_DEL:b|0"), S_OK);
  EXPECT_EQ(ColumnsOf(customization).GetCount(), 1u);
  ASSERT_EQ(customization.SetEntryValue("columnsource", knav_testing::Integer(2)), S_OK);
  ASSERT_EQ(Run("THUMB_SELECT:tn|5|120"), S_OK);
  EXPECT_EQ(Entry(customization, "columnsource"), "0") << "the columns are the user's";
  EXPECT_EQ(Entry(SavedSettings(), "columnsource"), "0");
}

TEST_F(DefaultActionTest, GroupsOpenAndCloseInTheListTheirStartingStateNames) {
  const struct {
    bool expand;
    std::vector<std::string> actions;
    const char* list;
    TextList groups;
  } cases[] = {
      {false, {"GPAD:x", "GPAD:y", "GPAD:x"}, "groups", {"x", "y", "x"}},
      {false, {"GPAD:x", "GPAD:y", "GPAD:x", "GPRM:x"}, "groups", {"y", "x"}},
      {false, {"GPAD:x", "GPRM:z"}, "groups", {"x"}},
      {false, {"GPAD:", "GPAD:x", "GPRM:"}, "groups", {"x"}},
      {true, {"GPRM:x", "GPRM:y", "GPAD:x"}, "groupsclosed", {"y"}},
      {true, {"GPRM:x", "GPZZ:x"}, "groupsclosed", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " after " + c.actions.back());
    StartRequest();
    customization = Customize({Column({kTitle})});
    for (const std::string& action : c.actions) {
      EXPECT_EQ(
          Run(action, CJuxValue(), {{"ExpandGroups", JuxLib::CJuxBoolean::FromBool(c.expand)}}),
          S_OK);
    }
    EXPECT_EQ(Texts(customization.GetEntry(c.list)), c.groups);
    EXPECT_EQ(StoredForUser(c.list), c.groups);
    EXPECT_FALSE(customization.HasEntry(c.expand ? "groups" : "groupsclosed"));
  }
}

TEST_F(DefaultActionTest, AppendSelectNamesOnlyAnObjectTheUserMayRead) {
  const std::string append_app = Address(*JuxRef_AppendSelectedObject());
  const struct {
    std::string action;
    std::uint64_t flags;
    const char* parent_type;
    std::string saved;
    std::string app;
  } cases[] = {
      {"APPEND_SELECT:" + Address(kFolder), 0, "-", Address(kFolder), append_app},
      {"APPEND_SELECT:" + Address(kFolder), Bit(62), "PARAMETERLIST", Address(kFolder), append_app},
      {"APPEND_SELECT:" + Address(kHidden), 0, "-", "-", "-"},
      {"APPEND_SELECT:JUX.1.500.1.9999999", 0, "-", "-", "-"},
      {"APPEND_SELECT:folder", 0, "-", "-", "-"},
      {"APPEND_SELECT", 0, "-", "-", "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    request = JuxLib::CJuxRuntime::CreateDictionary();
    site->flags = c.flags;
    EXPECT_EQ(Run(c.action), S_OK);
    EXPECT_EQ(Entry(request, "mosk_parenttype"), c.parent_type);
    EXPECT_EQ(Entry(request, "mosk_resultsave"), c.saved);
    EXPECT_EQ(Address(application), c.app);
  }
}

TEST_F(DefaultActionTest, AnyOtherActionRunsOnlyAnApplicationTheUserMayRead) {
  const auto strings = [](std::initializer_list<const char*> texts) {
    CJuxValueArray list;
    for (const char* text : texts) EXPECT_EQ(list.Append(Text(text)), S_OK);
    CJuxValueArray typed;
    EXPECT_EQ(typed.AssignString(list), S_OK);
    return typed;
  };
  const std::string shown = Address(kShownApp);
  const std::string hidden = Address(kHidden);
  const struct {
    const char* action;
    CJuxValue event;
    std::string app;
    const char* arguments;  // "sys_applicationarguments"
  } cases[] = {
      {"OPEN", strings({shown.c_str(), "a=1"}), shown, "a=1"},
      {"ITEM_DEL:1", strings({shown.c_str()}), shown, "-"},
      {"OPEN", strings({hidden.c_str(), "a=1"}), "-", "-"},
      {"OPEN", strings({"JUX.1.500.1.9999999", "a=1"}), "-", "-"},
      {"OPEN", CJuxValue(), "-", "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " naming " + c.app);
    request = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(Run(c.action, c.event), S_OK);
    EXPECT_EQ(Address(application), c.app);
    EXPECT_EQ(Entry(request, "sys_applicationarguments"), c.arguments);
  }
}

TEST_F(DefaultActionTest, RowCommandsOnAReadOnlyListAreRefused) {
  for (const std::uint64_t flags : {std::uint64_t{0}, Bit(1) | Bit(3)}) {
    for (const char* action : {"ITEM_UP", "ITEM_DOWN", "ITEM_DEL", "INSERT", "ADD", "ADDROW"}) {
      SCOPED_TRACE(std::string(action) + " with flags " + std::to_string(flags));
      site->flags = flags;
      request = JuxLib::CJuxRuntime::CreateDictionary();
      ASSERT_EQ(
          request.SetEntry("sys_selindices", knav_testing::ValueList({knav_testing::Integer(0)})),
          S_OK);
      ASSERT_EQ(request.SetEntryValue("sys_object", Object(kFolder)), S_OK);
      EXPECT_EQ(Run(action, knav_testing::ValueList({Text("row")})), E_ACCESSDENIED);
      EXPECT_TRUE(request.HasEntry("sys_selindices")) << "the selection stays";
      EXPECT_EQ(Address(application), "-");
    }
  }
}

}  // namespace list_default_actions
}  // namespace
