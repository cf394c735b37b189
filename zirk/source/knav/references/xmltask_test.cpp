// The task pane: its groups in every task mode, the task texts the menu use
// case receives, task objects shared by definitions, entries by type, the
// dynamic sub-menu, the widget pane, the guided-tour mark, the context
// variables of the scope, and the collapsed groups stored for the user.
#include "references/xmltask.h"

#include "framework/testdata/goldenfile.h"
#include "references/testdata/menusfixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using knav_testing::Bit;
using knav_testing::Boolean;
using knav_testing::Text;
using knav_testing::ValueList;

constexpr ObjectId kGroup = MakeId(500, 9601);       // a task group
constexpr ObjectId kOtherGroup = MakeId(500, 9602);  // a task group
constexpr ObjectId kPlainMenu = MakeId(500, 9603);   // no task group
constexpr ObjectId kWidget = MakeId(500, 9604);
constexpr ObjectId kView = MakeId(500, 9605);
constexpr ObjectId kAppView = MakeId(500, 9606);
constexpr ObjectId kSubGroup = MakeId(500, 9607);
constexpr ObjectId kDefinition = MakeId(1001, 156188);

class TaskPaneTest : public knav_testing::MenusFixture {
 protected:
  // Creates the menu objects first and then registers a menu for each task text. The fixture's
  // answers are found by the "[task:<address>]" part, so a test can give the same text another
  // menu by calling Answer again.
  void SetUp() override {
    MenusFixture::SetUp();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Object(kGroup, JuxId_TaskGroup, "taskgroup");
    b.Object(kOtherGroup, JuxId_TaskGroup, "othertaskgroup");
    b.Object(kSubGroup, JuxId_TaskGroup, "subtaskgroup");
    b.Object(kPlainMenu, kMenuClass, "plainmenu");
    b.Object(kWidget, JuxLib::MakeId(1001, 32401), "widget");
    b.Object(kView, JuxId_Object, "taskview");
    b.Object(kAppView, JuxLib::MakeId(1001, 32301), "taskappview");
    b.AddClassAttributes(kEnvironmentClass, {JuxId_envsettings});
    // The collapse tests write the settings attribute of the user's environment, so kUser needs
    // the right to change it as well as to read it.
    b.Grant(MakeId(500, 9608), {kUser}, {kEnvironment},
            {JuxLib::Meta::kRightRead, JuxLib::Meta::kRightChange});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // This menu has an entry for each path of the entry writer: an action, a separator of type 3,
    // a type 2 without action, a type 1 without entries, and a nested task group.
    Answer("[task:" + Address(kGroup) + "]",
           {Entry(2, "Mark all as read", "JUX.1.2000.1.9", nullptr), Entry(3, nullptr, nullptr),
            Entry(2, "No action", nullptr), Entry(1, "Empty", nullptr, nullptr, {}), SubGroup()},
           kGroup, "Article tasks");
    Answer("[task:" + Address(kOtherGroup) + "]", {Entry(2, "Print", "JUX.1.2000.1.8")},
           kOtherGroup, "More tasks");
    Answer("[task:" + Address(kPlainMenu) + "]", {Entry(2, "Loose", "JUX.1.2000.1.7")}, kPlainMenu,
           "Loose tasks");
    // Bit 0 is none of the flags the pane tests (17, 21, 31, 32, 34 and 56), so by default the
    // create text is 0 and a missing view is taken from the scope.
    site->flags = Bit(0);
  }

  // An entry of type 1 whose "menuobject" is a task group; that object is what turns the sub-menu
  // into a pane of its own inside the outer one.
  CJuxDictionary SubGroup() {
    CJuxDictionary sub = Entry(1, "Sub", nullptr, nullptr, {Entry(2, "Deep", "JUX.1.2000.1.5")});
    EXPECT_EQ(sub.SetEntryValue("menuobject", Object(kSubGroup)), S_OK);
    return sub;
  }
  // Mode 0 leaves the attribute unset instead of storing a zero, so such a definition does not
  // settle the mode and a later one still can.
  static CJuxAggregate Definition(ObjectId task, std::int64_t mode = 0) {
    CJuxAggregate definition = CJuxAggregate::Create(Handle(kDefinition));
    EXPECT_EQ(definition.SetAttributeValue(Handle(JuxId_taskobject), Object(task)), S_OK);
    if (mode != 0) {
      EXPECT_EQ(
          definition.SetAttributeValue(Handle(JuxId_taskmode), JuxLib::CJuxEnum::FromInt64(mode)),
          S_OK);
    }
    return definition;
  }
  // Every call makes a new control on the same site. State seen in a later write therefore comes
  // from the model or the site and not from an earlier pane.
  ComPtr<ComObject<CXMLTask>> Pane() {
    auto pane = ComObject<CXMLTask>::Create();
    EXPECT_EQ(pane->SetSite(site->GetUnknown()), S_OK);
    return pane;
  }
  // Passes kView as the view and does not ask for the fallback scope. A test that needs a blank
  // view calls the pane directly.
  HRESULT WriteTasks(std::initializer_list<CJuxValue> definitions, const CJuxValue& widget = {},
                     const CJuxValueArray* headers = nullptr, bool editable = false) {
    const CJuxValue tasks = ValueList(definitions);
    const CJuxValue view = Object(kView);
    return Pane()->WriteTasks(&tasks, &widget, editable ? 1 : 0, 0, &view, headers);
  }
  std::string Write(std::initializer_list<CJuxValue> definitions) {
    EXPECT_EQ(WriteTasks(definitions), S_OK);
    return Page();
  }
  // The user's collapsed states, "ox" made empty first unless `keep`.
  void GiveSettings(bool with_pane_entry) {
    // Replaces the stored settings with a new dictionary, so earlier states are gone. Without the
    // pane entry there is no "ox" key at all, which is not the same as an empty one.
    CJuxDictionary settings = JuxLib::CJuxRuntime::CreateDictionary();
    if (with_pane_entry) {
      EXPECT_EQ(settings.SetEntryValue("ox", JuxLib::CJuxRuntime::CreateDictionary()), S_OK);
    }
    Model({{kEnvironment, JuxId_envsettings, ValueList({settings})}});
  }
  HRESULT Collapse(const std::string& argument) {
    CJuxDictionary request = JuxLib::CJuxRuntime::CreateDictionary();
    // The pane gets the argument behind a "toggle:" prefix, so an empty argument still arrives as
    // a branch expression, "toggle:".
    EXPECT_EQ(request.SetEntryValue("sys_branchexpr", Text(("toggle:" + argument).c_str())), S_OK);
    return Pane()->HandleRequest(&request, nullptr, nullptr);
  }
  // Reads the attribute back from the user's environment object, so the tests see what reached the
  // model and not what a pane holds in memory.
  static CJuxValue StoredPaneEntry() {
    const CJuxDictionary settings = CJuxDictionary::FromValue(
        Handle(kEnvironment)
            .GetAttributeValue(JuxLib::CJuxTransaction(), Handle(JuxId_envsettings), 0));
    return settings.GetEntryValue("ox");
  }
  // Gives one "<key>=<1 or 0>;" for each stored group, so a comparison also notices a key that
  // should not have been added.
  static std::string StoredStates() {
    const CJuxDictionary states = CJuxDictionary::FromValue(StoredPaneEntry());
    std::string text;
    for (std::uint32_t i = 0; i < states.GetEntryCount(); ++i) {
      const std::string key(states.GetEntryKey(i).View());
      text += key + "=" +
              (CJuxDictionary::FromValue(states.GetEntryValue(key.c_str()))
                       .GetEntryValue("collapsed")
                       .ToBoolean()
                   ? "1"
                   : "0") +
              ";";
    }
    return text;
  }
};

TEST_F(TaskPaneTest, TheModeDecidesTheGroupsForm) {
  const struct {
    const char* name;
    std::int64_t mode;
    bool key_and_caption;
    bool texts;
    bool icons;
  } cases[] = {
      {"mode 1: texts without icons", 1, false, true, false},
      {"mode 2: icons without texts", 2, false, false, true},
      {"mode 3: captioned texts", 3, true, true, false},
      {"no mode: everything", 0, true, true, true},
  };
  for (const auto& c : cases) {
    // The entry has a text and an icon in all four cases, so whatever is missing from the output
    // is missing because of the mode.
    CJuxDictionary icon_entry = Entry(2, "With icon", "JUX.1.2000.1.4");
    EXPECT_EQ(icon_entry.SetEntryValue("menumicon", Text("JUX.1.2000.1.3")), S_OK);
    Answer("[task:" + Address(kOtherGroup) + "]", {icon_entry}, kOtherGroup, "More tasks");
    const std::string xml = Write({Definition(kOtherGroup, c.mode)});
    EXPECT_EQ(xml.find("key=\"") != std::string::npos, c.key_and_caption) << c.name << xml;
    EXPECT_EQ(xml.find("caption=\"More tasks\"") != std::string::npos, c.key_and_caption) << c.name;
    EXPECT_EQ(xml.find("With icon") != std::string::npos, c.texts) << c.name << xml;
    EXPECT_EQ(xml.find("JUX.1.2000.1.3") != std::string::npos, c.icons) << c.name << xml;
    // Mode 0 means the definition has none, and then DocTasks has to come without the attribute.
    EXPECT_EQ(xml.find("<DocTasks mode=") != std::string::npos, c.mode != 0) << c.name << xml;
  }
}

TEST_F(TaskPaneTest, TheTaskTextsAndASharedTaskObjectWrittenOnce) {
  const std::string xml =
      Write({Definition(kGroup), Definition(kGroup, 2), Definition(kOtherGroup)});
  // Parent and view given: the kernel's available classes add 4 and 8.
  const std::string context = ";" + Address(kFolder) + ";;" + Address(kView) + ";;;0;0;76";
  // Three definitions ask for only two menus. The second names kGroup again and is skipped as an
  // object, yet its mode 2 is the first one found and so ends up on DocTasks.
  EXPECT_EQ(texts,
            (std::vector<std::string>{"[task:" + Address(kGroup) + "][create:0]" + context,
                                      "[task:" + Address(kOtherGroup) + "][create:0]" + context}));
  EXPECT_NE(xml.find("<DocTasks mode=\"2\">"), std::string::npos)
      << "the first definition with a mode decides: " << xml;
}

TEST_F(TaskPaneTest, EntriesByTypeNestedGroupsAndAPlainMenu) {
  // Only the first definition sets a mode; its 3 also holds for the plain menu written after it.
  const std::string xml = Write({Definition(kGroup, 3), Definition(kPlainMenu)});
  EXPECT_EQ(xml.find("No action"), std::string::npos) << "type 2 without actact: " << xml;
  EXPECT_EQ(xml.find("Empty"), std::string::npos) << "type 1 without entries: " << xml;
  EXPECT_NE(xml.find("<MenuEntry type=\"3\"/>"), std::string::npos) << "separator: " << xml;
  EXPECT_LT(xml.find("text=\"Sub\""), xml.find("key=\"" + Address(kSubGroup) + "\""))
      << "a task group under a sub-menu is a nested pane: " << xml;
  // The loose entry follows directly on the end of the first group, which shows that no pane was
  // opened around it.
  EXPECT_NE(xml.find("</TaskPane><MenuEntry type=\"2\" text=\"Loose\""), std::string::npos)
      << "a menu of no task group writes into the pane: " << xml;
}

TEST_F(TaskPaneTest, PaneAsXmlAndJson) {
  Model({{kWidget, JuxId_startmode, ValueList({Object(JuxLib::MakeId(1001, 32557))})}});
  // Puts the guided-tour mark into both golden files.
  site->tour_stop = true;
  // The whole pane is written anew for each format. The header text has an ampersand, so the
  // golden files also pin how each format escapes it.
  const auto write = [&] {
    CJuxValueArray headers;
    ASSERT_EQ(headers.Append(Text("Tasks & more")), S_OK);
    EXPECT_EQ(WriteTasks({Definition(kGroup, 3)}, Object(kWidget), &headers), S_OK);
  };
  write();
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "taskpane.xml", site->Xml());
  write();
  knav_testing::ExpectGolden(OVT_GOLDEN_DIR, "taskpane.json", site->Json());
  texts.clear();
}

TEST_F(TaskPaneTest, TheDynamicSubMenuTakesTheTextsTheParentNames) {
  CJuxDictionary dynamic =
      Entry(1, "Own", nullptr, "own description", {Entry(2, "Inside", "JUX.1.2000.1.2")});
  EXPECT_EQ(dynamic.SetEntryValue("menuobject", Object(JuxLib::MakeId(1, 16778))), S_OK);
  Answer("[task:" + Address(kOtherGroup) + "]", {dynamic}, kOtherGroup, "More");
  // This write has to come before the script below is registered, as it checks the case in which
  // the parent names no texts.
  EXPECT_NE(Write({Definition(kOtherGroup)}).find("text=\"Own\""), std::string::npos)
      << "no texts answered: the entry's own";
  Script(JuxId_GetDynamicMenuTexts, [](JuxLib::CJuxMethod& method) {
    // The answer is a list: its first text replaces the entry's text, its second the description.
    ScriptedActionTest::Answer(method, 4, ValueList({Text("Named"), Text("named description")}));
  });
  const std::string xml = Write({Definition(kOtherGroup)});
  EXPECT_NE(xml.find("text=\"Named\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("named description"), std::string::npos) << xml;
}

TEST_F(TaskPaneTest, ScopeVariablesReplaceViewParentAndSelection) {
  CJuxDictionary scope = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(scope.SetEntryValue("mosk_view", Object(kAppView)), S_OK);
  ASSERT_EQ(scope.SetEntryValue("mosk_parent", Object(kWidget)), S_OK);
  ASSERT_EQ(scope.SetEntryValue("mosk_object", Object(kView)), S_OK);
  site->peek_values[1] = scope;
  const CJuxValue tasks = ValueList({Definition(kOtherGroup)});
  // The blank view, with bit 56 clear, is what makes the pane turn to the scope here; the
  // dictionary has no "mosk_ctx".
  const CJuxValue no_view;
  const CJuxValue widget;
  ASSERT_EQ(Pane()->WriteTasks(&tasks, &widget, 0, 0, &no_view, nullptr), S_OK);
  const std::string xml = Page();
  EXPECT_NE(xml.find("parent=\"" + Address(kWidget) + "\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("object=\"" + Address(kView) + "\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("view=\"" + Address(kAppView) + "\""), std::string::npos) << xml;
  // With bit 56 the view argument stays the view, even when it is empty.
  site->flags = Bit(56);
  // The same scope is still in place, but bit 56 now keeps the arguments: the parent is the
  // current object again, and kWidget must not appear anywhere.
  ASSERT_EQ(Pane()->WriteTasks(&tasks, &widget, 0, 0, &no_view, nullptr), S_OK);
  EXPECT_EQ(Page().find(Address(kWidget)), std::string::npos);
}

TEST_F(TaskPaneTest, CollapseRequestsStoreTheStateForTheUser) {
  GiveSettings(true);
  const std::string k = Address(kGroup);
  // The cases build on each other, each starting from the state the one before it left. "x" is no
  // number and opens the group, giving 0. "0|...|0" and the empty argument do not begin with "1|",
  // so the 1 stored by the fourth case stays.
  const struct {
    std::string argument;
    std::string stored;
  } cases[] = {
      {"1|" + k + "|1", k + "=1;"}, {"1|" + k + "|0", k + "=0;"},
      {"1|" + k + "|x", k + "=0;"}, {"1|" + k + "|1|ignored|parts", k + "=1;"},
      {"0|" + k + "|0", k + "=1;"}, {"", k + "=1;"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Collapse(c.argument), S_OK) << c.argument;
    EXPECT_EQ(StoredStates(), c.stored) << c.argument;
  }
  // A fresh pane writes the stored state into the group.
  EXPECT_NE(Write({Definition(kGroup)}).find("collapsed=\"1\""), std::string::npos);
  EXPECT_EQ(Collapse("1|" + k + "|0"), S_OK);
  // An open group has no collapsed attribute at all, not one with the value 0.
  EXPECT_EQ(Write({Definition(kGroup)}).find("collapsed="), std::string::npos);
}

TEST_F(TaskPaneTest, BadCollapseRequestsStoreNothing) {
  GiveSettings(true);
  // One valid state is stored first. With an empty dictionary the comparisons below could not tell
  // a kept state from a lost one.
  EXPECT_EQ(Collapse("1|" + Address(kGroup) + "|1"), S_OK);
  const std::string before = StoredStates();
  // The 65536 characters of this key are far above kMaxCollapseArgument, which is 4096, so the
  // length alone is enough to refuse it.
  EXPECT_EQ(Collapse("1|" + std::string(64 * 1024, 'k') + "|1"), E_INVALIDARG);
  EXPECT_EQ(Collapse("1|not an address|1"), E_INVALIDARG);
  EXPECT_EQ(Collapse("1||1"), E_INVALIDARG);
  EXPECT_EQ(StoredStates(), before);
  // From here on the request is valid and the write itself fails. The error of the store action
  // has to reach the caller unchanged, and the 1 stored above must not turn into 0.
  JuxLib::ActionRegistry::Get().Script(JuxId_StoreAttributeWrite,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  EXPECT_EQ(Collapse("1|" + Address(kGroup) + "|0"), E_ACCESSDENIED);
  EXPECT_EQ(StoredStates(), before) << "the transaction was aborted";
  // Now the step that prepares the write fails; its own code comes back, and again nothing is
  // stored.
  JuxLib::ActionRegistry::Get().Script(JuxId_PrepareAttributeWrite,
                                       [](JuxLib::ActionContext&) { return E_FAIL; });
  EXPECT_EQ(Collapse("1|" + Address(kGroup) + "|0"), E_FAIL);
  EXPECT_EQ(StoredStates(), before);
}

TEST_F(TaskPaneTest, WithoutAPaneEntryNothingIsStoredAndKeysMayBeByView) {
  GiveSettings(false);
  // Missing pane settings are no error: the request answers S_OK, and no "ox" entry is created on
  // the way.
  EXPECT_EQ(Collapse("1|" + Address(kGroup) + "|1"), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(StoredPaneEntry()));

  GiveSettings(true);
  // Keys go by application view only when both hold: the site has an application view, and the
  // display mode of that view is 8.
  Model({{kAppView, JuxId_viewdisplaymode, ValueList({JuxLib::CJuxEnum::FromInt64(8)})}});
  site->app_view = Object(kAppView);
  EXPECT_EQ(Collapse("1|" + Address(kGroup) + "|1"), S_OK);
  // The stored key is the view's address, a "-" and the group's address, so the same group can be
  // collapsed in one view and open in another.
  EXPECT_EQ(StoredStates(), Address(kAppView) + "-" + Address(kGroup) + "=1;");
  // Writing has to build the same combined key as storing did; with the group's address alone the
  // state would not be found.
  EXPECT_NE(Write({Definition(kGroup)}).find("collapsed=\"1\""), std::string::npos);
}

}  // namespace

namespace {

TEST_F(TaskPaneTest, EntriesCarryTheirBubbleCounts) {
  JuxLib::ModelBuilder b;
  b.Object(MakeId(500, 9610), kMenuClass, "countedtask");
  // The count is stored as the text "3" on the menu object itself, and the model is committed
  // before the pane is written because the count is evaluated while writing.
  b.Set(MakeId(500, 9610), JuxLib::MakeId(1001, 156600), ValueList({Text("3")}));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  CJuxDictionary counted = Entry(2, "Counted", "JUX.1.2000.1.9");
  ASSERT_EQ(counted.SetEntryValue("menuobject", Object(MakeId(500, 9610))), S_OK);
  Answer("[task:" + Address(kOtherGroup) + "]", {counted, Entry(2, "Next", "JUX.1.2000.1.8")},
         kOtherGroup, "More tasks");
  const std::string xml = Write({Definition(kOtherGroup)});
  // The search text is one unbroken piece. It shows that the activity list sits inside the counted
  // entry, names the menu object's address, and is closed before the next entry begins.
  EXPECT_NE(
      xml.find("<ActivityList><Activity address=\"" + Address(MakeId(500, 9610)) +
               "\" count=\"3\"/></ActivityList></MenuEntry><MenuEntry type=\"2\" text=\"Next\""),
      std::string::npos)
      << xml;
}

}  // namespace
