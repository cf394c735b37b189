/*
 * Checks the menu use case from its argument text to the commands of the finished menu. Two table
 * tests call TakeMenuPrefix and ReadMenuArgument directly; the others send a text through the
 * kernel action, which SetUp scripts to run OVTZIRKGetMenu. Call keeps output parameter 2 in
 * answer_, and Menu, Commands, Targets and Untouched read it, so they speak of the latest call
 * only. Each standard menu of the model starts with a command of its own, so the first command
 * tells which menu was chosen. The request tests also hold an EngineState, so there Run comes
 * before Call.
 */
#include "menus/menuusecase.h"

#include "h/juxrefs.h"
#include "juxlib/testing/callaction.h"
#include "juxlib/testing/standardmenus.h"
#include "language/testing/jsetest.h"
#include "menus/menuprefix.h"
#include "menus/testing/menufixture.h"
#include "request/zirkcontrol.h"
#include "steps/state/engstate.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// The function returns the value and moves its text argument, and both are checked because an
// empty return has two meanings. "[task:]rest" was taken with an empty value and leaves "rest",
// while "[menu:A]" did not match and stays whole; only the remaining text tells them apart.
TEST(MenuPrefixTest, TakesTheValueUpToTheFirstBracketOnlyAtTheFront) {
  const struct {
    const char* text;
    const char* prefix;
    const char* value;
    const char* rest;
  } cases[] = {
      {"[task:A]rest", "[task:", "A", "rest"},
      {"[task:]rest", "[task:", "", "rest"},
      {"[task:A]]", "[task:", "A", "]"},
      {" [task:A]", "[task:", "", " [task:A]"},
      {"[menu:A]", "[task:", "", "[menu:A]"},
      // Without "]" the value is the remainder and the text stays whole.
      {"[task:A;B", "[task:", "A;B", "[task:A;B"},
      {"[task:", "[task:", "", "[task:"},
      {"", "[task:", "", ""},
  };
  for (const auto& c : cases) {
    std::string_view text = c.text;
    EXPECT_EQ(TakeMenuPrefix(text, c.prefix), c.value) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

// An expected "{}" stands for the defaults of MenuModes, so creation counts as allowed there. Only
// the exact value "0" clears it and only "1" sets a switch: "[create:00]" and "[explore:11]" are
// cut off the text but change nothing. An empty kind does not count as the one kind, so after
// "[task:]" a "[menu:M]" is still read, and task mode stays off.
TEST(MenuArgumentTest, PiecesAreReadInTheirOrderAndOnlyAtTheFront) {
  const struct {
    const char* text;
    MenuModes modes;
    const char* context;
  } cases[] = {
      {"", {}, ""},
      {"a;b", {}, "a;b"},
      {"[ctxmenu:M][menu:N];x", {.context_menu = true}, "[menu:N];x"},
      {"[task:][menu:M];x", {}, ";x"},
      {"[task:M][widgettask:1][explore:1][create:0][search:1];x",
       {.explore = true,
        .creation_allowed = false,
        .task = true,
        .search = true,
        .widget_task = true},
       ";x"},
      {"[weightedmenu:M][explore:11][search:0]", {.weighted = true}, ""},
      {"[create:]", {}, ""},
      {"[create:00]", {}, ""},
      {"[create:1]", {}, ""},
      {"editobjectpointer:[menu:M]", {.edit_object_pointer = true}, ""},
      // Out of order a piece starts the context.
      {"[create:0][menu:M]", {.creation_allowed = false}, "[menu:M]"},
      {"[search:1]editobjectpointer:", {.search = true}, "editobjectpointer:"},
  };
  for (const auto& c : cases) {
    const MenuArgument argument = ReadMenuArgument(c.text);
    const MenuModes& m = argument.modes;
    // MenuModes has no comparison of its own, so its fields are lined up in two lists in the same
    // order. A mode added to the struct has to be added to both lists, or these cases will not
    // notice it.
    EXPECT_EQ(std::vector<bool>({m.explore, m.creation_allowed, m.task, m.weighted, m.context_menu,
                                 m.search, m.edit_object_pointer, m.widget_task}),
              std::vector<bool>({c.modes.explore, c.modes.creation_allowed, c.modes.task,
                                 c.modes.weighted, c.modes.context_menu, c.modes.search,
                                 c.modes.edit_object_pointer, c.modes.widget_task}))
        << c.text;
    EXPECT_EQ(argument.context, c.context) << c.text;
  }
}

// The menu use case through the kernel, over the menu fixture: Documents
// with standard menus of their own, notes and sheets (Documents of their
// own classes) with the object menus, commands whose applications stand in
// for creating and editing.
class MenuUseCaseTest : public MenuTest {
 protected:
  // The numbers are tied together by CommandOf and EntryOf. kSelectionMenu is 11, so its command
  // is 30 + (11 - 10) = 31 and the entry of that command is 231. New objects must stay clear of 31
  // to 36 and of the entries from 220 on.
  static constexpr ObjectId kNoteClass = JuxLib::MakeId(601, 1);
  static constexpr ObjectId kSheetClass = JuxLib::MakeId(601, 2);
  static constexpr ObjectId kNote = JuxLib::MakeId(601, 3);
  static constexpr ObjectId kSheet = JuxLib::MakeId(601, 4);
  static constexpr ObjectId kNamedMenu = JuxLib::MakeId(601, 10);
  // One standard menu per reference, each with a command of its own.
  static constexpr ObjectId kSelectionMenu = JuxLib::MakeId(601, 11);
  static constexpr ObjectId kObjectSelectionMenu = JuxLib::MakeId(601, 12);
  static constexpr ObjectId kObjectMenu = JuxLib::MakeId(601, 13);
  static constexpr ObjectId kClassMenu = JuxLib::MakeId(601, 14);
  static constexpr ObjectId kConfigurationMenu = JuxLib::MakeId(601, 15);
  static constexpr ObjectId kViewMenu = JuxLib::MakeId(601, 16);
  static constexpr ObjectId kCreate = JuxLib::MakeId(601, 20);  // hint kind 6
  static constexpr ObjectId kEdit = JuxLib::MakeId(601, 21);    // hint kind 17
  static constexpr ObjectId kCreateApp = JuxLib::MakeId(601, 22);
  static constexpr ObjectId kEditApp = JuxLib::MakeId(601, 23);
  static constexpr ObjectId kMenuView = JuxLib::MakeId(601, 24);  // names kViewMenu
  static constexpr ObjectId kFirstCommand = JuxLib::MakeId(601, 30);
  static constexpr ObjectId kOpenEntry = JuxLib::MakeId(601, 199);

  // The command of a standard menu, and the entry of a command: 200 on.
  static ObjectId CommandOf(ObjectId menu) { return kFirstCommand + (menu - kNamedMenu); }
  // kOpen comes from the base fixture with an id outside this numbering, so its entry is given by
  // hand instead of being reckoned by adding 200.
  static ObjectId EntryOf(ObjectId command) {
    return command == kOpen ? kOpenEntry : command + 200;
  }

  void SetUp() override {
    MenuTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be asked for here;
    // without the test the model would be built on a half-made fixture.
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    JuxLib::Testing::AddStandardMenuAttributes(b, JuxId_Menu);
    b.AddClassAttributes(kViewClass, {JuxId_viewcontextmenu});
    b.Class(kNoteClass, "Note", {Docs::kDocument});
    b.Class(kSheetClass, "Sheet", {Docs::kDocument});
    b.Object(kNote, kNoteClass, "note");
    b.Object(kSheet, kSheetClass, "sheet");
    b.Object(kMenuView, kViewClass, "menuview");
    for (ObjectId command : {kCreate, kEdit}) b.Object(command, kCommandClass);
    b.Object(kCreateApp, JuxId_WebApplication);
    // The hint kind sits on the application, not on the command. A request that may not create
    // adds 6 to the unwanted hints, and the command assigned to this application below is then
    // left out of a standard menu.
    b.Set(kCreateApp, JuxId_hintkinds, List({Enum(6)}));
    b.Object(kEditApp, JuxId_WebApplication);
    b.Set(kEditApp, JuxId_hintkinds, List({Enum(17)}));
    for (ObjectId command : {kOpen, kCreate, kEdit}) {
      b.Object(EntryOf(command), JuxId_Menu);
      b.Set(EntryOf(command), JuxId_menucommand, JuxLib::ModelBuilder::ObjectList({command}));
    }
    b.Object(kNamedMenu, JuxId_Menu, "named");
    // This menu has no standard menu reference and belongs to no class's list, so a request gets
    // it only by naming its address.
    b.Set(kNamedMenu, JuxId_menuentries,
          JuxLib::ModelBuilder::ObjectList({EntryOf(kOpen), EntryOf(kCreate), EntryOf(kEdit)}));
    const std::pair<ObjectId, ObjectId> standard[] = {
        {kSelectionMenu, JuxId_SelectionMenu},
        {kObjectSelectionMenu, JuxId_ObjectSelectionMenu},
        {kObjectMenu, JuxId_ObjectMenu},
        {kClassMenu, JuxId_ClassMenu},
        {kConfigurationMenu, JuxId_ConfigurationMenu},
        {kViewMenu, 0}};
    // Each menu gets its own command first and then the creating and editing commands, so one
    // answer shows both which menu was chosen and which of the two the modes let through.
    for (const auto& [menu, reference] : standard) {
      b.Object(CommandOf(menu), kCommandClass);
      b.Object(EntryOf(CommandOf(menu)), JuxId_Menu);
      b.Set(EntryOf(CommandOf(menu)), JuxId_menucommand,
            JuxLib::ModelBuilder::ObjectList({CommandOf(menu)}));
      b.Object(menu, JuxId_Menu);
      b.Set(menu, JuxId_menuentries,
            JuxLib::ModelBuilder::ObjectList(
                {EntryOf(CommandOf(menu)), EntryOf(kCreate), EntryOf(kEdit)}));
      // kViewMenu carries the reference 0 and gets none: it is reached through the attribute of
      // kMenuView set below, not through a class.
      if (reference != 0) {
        b.Set(menu, JuxTools::kStandardMenuReference,
              JuxLib::ModelBuilder::ObjectList({reference}));
      }
    }
    b.Set(kMenuView, JuxId_viewcontextmenu, JuxLib::ModelBuilder::ObjectList({kViewMenu}));
    b.Set(Docs::kDocument, JuxTools::kClassStandardMenus,
          JuxLib::ModelBuilder::ObjectList({kSelectionMenu, kObjectSelectionMenu}));
    b.Set(kNoteClass, JuxTools::kClassStandardMenus,
          JuxLib::ModelBuilder::ObjectList({kObjectMenu}));
    // The sheet's class lists no object menu, which makes a request for a sheet fall back to the
    // class menu or, in a configuration, to the configuration menu. The note's class does list
    // one.
    b.Set(kSheetClass, JuxTools::kClassStandardMenus,
          JuxLib::ModelBuilder::ObjectList({kClassMenu, kConfigurationMenu}));
    // The walk leaves out an entry the user may not read, so the menu entries need this right to
    // show up in an answer.
    b.Grant(JuxLib::MakeId(601, 50), {Docs::kEditors},
            {JuxId_Menu, kCommandClass, JuxId_WebApplication, JuxId_WebConfiguration},
            {JuxLib::Meta::kRightRead});
    b.Grant(JuxLib::MakeId(601, 51), {Docs::kEditors}, {kViewClass},
            {JuxLib::Meta::kRightRead, JuxLib::Meta::kRightChange});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    std::vector<std::pair<ObjectId, ObjectId>> lines = {
        {kOpen, kOpenApp}, {kCreate, kCreateApp}, {kEdit, kEditApp}};
    for (ObjectId menu : {kSelectionMenu, kObjectSelectionMenu, kObjectMenu, kClassMenu,
                          kConfigurationMenu, kViewMenu}) {
      // The commands of the standard menus share kOpenApp, so switching creation or editing off
      // leaves them in place and they can go on marking their menu.
      lines.push_back({CommandOf(menu), kOpenApp});
    }
    AssignApplications(lines);
    // Commands the kernel can run on every object.
    for (const auto& [command, application] : lines) Answer(command, 0, CJuxValue());
    // The use case takes pointers to objects it may change, so target and transaction are copied
    // into locals first. The method is passed as the call's own, because the answer has to reach
    // parameter 2 of that call.
    JuxLib::ActionRegistry::Get().Script(JuxId_GetObjectMenu, [](JuxLib::ActionContext& call) {
      CJuxObject target = call.target;
      JuxLib::CJuxTransaction transaction = call.transaction;
      return OVTZIRKGetMenu(&target, &transaction, &call.method);
    });
  }

  // Calls the menu action with `argument` as parameter 1; the answer is
  // kept for Menu and Commands.
  HRESULT Call(const std::string& argument) {
    // Parameter 2 starts with a text of its own, so that a call that fails but still writes its
    // answer is noticed by Untouched.
    std::vector<CJuxValue> arguments = {Text(argument.c_str()), Text("untouched"), CJuxValue(),
                                        CJuxValue(), CJuxValue()};
    const HRESULT hr = JuxLib::Testing::CallWithArguments(Object(Docs::kAnna), transaction_,
                                                          Object(JuxId_GetObjectMenu), arguments);
    answer_ = arguments[1];
    return hr;
  }
  bool Untouched() const { return JuxLib::CJuxString::ToString(answer_) == "untouched"; }
  // Unwraps the one-element list the action answers with. An answer of another shape, such as the
  // "untouched" text, gives a blank dictionary, so a test of HasValue on it also checks the shape.
  CJuxDictionary Menu() const {
    return CJuxDictionary::FromValue(answer_.IsArray() && answer_.GetValueCount() == 1
                                         ? CJuxValueArray::GetData(answer_)[0]
                                         : CJuxValue());
  }
  // The commands of the menu's entries, in order, and the targets of each.
  std::vector<ObjectId> Commands() const { return Column("actact"); }
  std::vector<ObjectId> Targets() const { return Column("actobj"); }
  // Reads the address stored under `key` in each entry and turns it into an id. An address that
  // leads to no object gives 0 and is not skipped, so the result keeps one place per entry and an
  // unexpected entry breaks a comparison.
  std::vector<ObjectId> Column(const char* key) const {
    std::vector<ObjectId> ids;
    const CJuxValue entries = Menu().GetEntry("menuentries");
    const CJuxValue* values = CJuxValueArray::GetData(entries);
    for (std::uint32_t i = 0; i < entries.GetValueCount() && values != nullptr; ++i) {
      const CJuxObject object = JuxLib::CJuxRuntime::GetObjectA(Key(values[i], key).c_str(), true);
      ids.push_back(JuxLib::HasValue(object) ? object.GetID() : 0);
    }
    return ids;
  }
  // Joins the fields with ";", so their place in the list is their number, counted from 0:
  // Context({"", A, "", V}) gives ";A;;V". In these tests field 0 is the selection, 1 the object,
  // 3 the view, 4 the mark of a checked request and 6 the edit mark.
  static std::string Context(const std::vector<std::string>& fields) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) text += (i > 0 ? ";" : "") + fields[i];
    return text;
  }
  static std::string Named(ObjectId menu) { return "[menu:" + Address(menu) + "]"; }

  CJuxValue answer_;
};

TEST_F(MenuUseCaseTest, AnEmptyArgumentGivesAMenuWithoutEntriesThatAllowsCreation) {
  ASSERT_EQ(Call(""), S_OK);
  ASSERT_TRUE(JuxLib::HasValue(Menu()));
  EXPECT_EQ(Key(Menu(), "menutext"), "");
  EXPECT_TRUE(Commands().empty());
  // Creation counts as allowed: a standard menu keeps its creating command.
  ASSERT_EQ(Call(Context({"", Address(kSheet)})), S_OK);
  EXPECT_EQ(Commands(), (std::vector<ObjectId>{CommandOf(kClassMenu), kCreate, kEdit}));
}

TEST_F(MenuUseCaseTest, TheSwitchesDecideWhatTheMenuOffers) {
  const std::string sheet = Context({"", Address(kSheet)});
  const struct {
    std::string argument;
    std::vector<ObjectId> commands;
  } cases[] = {
      // A standard menu hides what it may not offer; the named menu shows it.
      {"[create:0]" + sheet, {CommandOf(kClassMenu), kEdit}},
      {"[create:]" + sheet, {CommandOf(kClassMenu), kCreate, kEdit}},
      {"[create:00]" + sheet, {CommandOf(kClassMenu), kCreate, kEdit}},
      // An edit mark "0" hides the editing command.
      {Context({"", Address(kSheet), "", "", "", "", "0"}), {CommandOf(kClassMenu), kCreate}},
      // A "[ctxmenu:" names its menu; the "[menu:" after it is context.
      {"[ctxmenu:" + Address(kNamedMenu) + "]" + Named(kObjectMenu) + sheet,
       {kOpen, kCreate, kEdit}},
      {"[task:]" + Named(kNamedMenu) + sheet, {kOpen, kCreate, kEdit}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Call(c.argument), S_OK) << c.argument;
    EXPECT_EQ(Commands(), c.commands) << c.argument;
  }
}

TEST_F(MenuUseCaseTest, EachStandardMenuComesFromItsReferencePair) {
  const std::string web = Address(JuxId_DefaultWebConfiguration);
  const struct {
    const char* what;
    std::string context;
    ObjectId menu;
  } cases[] = {
      {"a selection alone: its own menu", Context({Address(kReport)}), kSelectionMenu},
      {"an object alone", Context({"", Address(kNote)}), kObjectMenu},
      {"no object menu: the class's", Context({"", Address(kSheet)}), kClassMenu},
      {"no object menu in a configuration", Context({"", Address(kSheet), "", web}),
       kConfigurationMenu},
      {"an object with a selection", Context({Address(kReport), Address(kNote)}),
       kObjectSelectionMenu},
      {"a view naming its context menu", Context({"", Address(kNote), "", Address(kMenuView)}),
       kViewMenu},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Call(c.context), S_OK) << c.what;
    // Has to be a fatal check, because the next line takes the first element.
    ASSERT_FALSE(Commands().empty()) << c.what;
    EXPECT_EQ(Commands()[0], CommandOf(c.menu)) << c.what;
  }
  // The same context without "editobjectpointer:" gave the note's object menu in the table above,
  // so the empty answer comes from that prefix alone.
  ASSERT_EQ(Call("editobjectpointer:" + Context({"", Address(kNote)})), S_OK);
  EXPECT_TRUE(Commands().empty()) << "no standard menu without a selection";
}

// With a selection, a checked request is editable when the user may change
// the view, taken as an attribute, on the object.
TEST_F(MenuUseCaseTest, TheViewAsAnAttributeDecidesWhetherTheObjectIsEditable) {
  // The requests below carry both a selection and an object, so the object selection menu is the
  // one chosen, and only the editing command varies.
  const ObjectId menu_command = CommandOf(kObjectSelectionMenu);
  const struct {
    std::string argument;
    std::vector<ObjectId> commands;
  } cases[] = {
      {Context({Address(kReport), Address(kMemo), "", Address(Docs::kTitle), "1"}),
       {menu_command, kCreate, kEdit}},
      {Context({Address(kReport), Address(kMemo), "", Address(kView), "1"}),
       {menu_command, kCreate}},
      // Unchecked, the view is not asked.
      {Context({Address(kReport), Address(kMemo), "", Address(kView)}),
       {menu_command, kCreate, kEdit}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Call(c.argument), S_OK) << c.argument;
    EXPECT_EQ(Commands(), c.commands) << c.argument;
  }
}

// In the third context field 0 holds text that is no address. The call still succeeds, because
// field 9 takes its place, and the texts in fields 10 and 12 do no harm either.
TEST_F(MenuUseCaseTest, SelectionsJoinedByCommaOrPlusAreTheSameAndFieldNineReplacesThem) {
  const std::string joined[] = {
      Context({Address(kReport) + "," + Address(kMemo), Address(kNote)}),
      Context({Address(kReport) + "+" + Address(kMemo), Address(kNote)}),
      Context({"nothing here", Address(kNote), "", "", "", "", "", "", "",
               Address(kReport) + "," + Address(kMemo), "field ten", "", "field twelve"}),
  };
  std::optional<std::vector<ObjectId>> first;
  for (const std::string& context : joined) {
    ASSERT_EQ(Call("[task:" + Address(kNamedMenu) + "]" + context), S_OK) << context;
    if (!first) first = Commands();
    EXPECT_EQ(Commands(), *first) << context;
  }
  // Three empty answers would also be equal, so the first must hold something.
  EXPECT_FALSE(first->empty());
}

// The memo is deleted but its address still stands in field 1. The "[task:" kind turns task mode
// on, so the first entry acts on the selected report instead.
TEST_F(MenuUseCaseTest, AGhostInTaskModeGivesWayToTheSelection) {
  ASSERT_EQ(transaction_.DeleteObject(Object(kMemo)), S_OK);
  ASSERT_EQ(
      Call("[task:" + Address(kNamedMenu) + "]" + Context({Address(kReport), Address(kMemo)})),
      S_OK);
  ASSERT_FALSE(Targets().empty());
  EXPECT_EQ(Targets()[0], kReport);
}

TEST_F(MenuUseCaseTest, AnAddressOfNothingFailsTheCallAndLeavesTheAnswer) {
  // The address is well formed, but the model has no such object. The cases place it in fields 1,
  // 3, 5 and 11 in turn, with a real object beside it where it is not the object itself, so that
  // the failure belongs to that one field.
  const std::string nothing = "JUX.1.601.1.999";
  const std::string fields[] = {
      Context({"", nothing}),
      Context({"", Address(kReport), "", nothing}),
      Context({"", Address(kReport), "", "", "", nothing}),
      Context({"", Address(kReport), "", "", "", "", "", "", "", "", "", nothing}),
  };
  for (const std::string& context : fields) {
    EXPECT_TRUE(FAILED(Call(Named(kNamedMenu) + context))) << context;
    EXPECT_TRUE(Untouched()) << context;
  }
}

TEST_F(MenuUseCaseTest, BadInputGivesAnErrorOrAMenu) {
  const std::string inputs[] = {
      std::string(65536, ';'),
      std::string(65536, '['),
      "[task:" + std::string(65536, 'x'),
      Context({"", Address(kReport), "", "", "not a number", "", "", "", "-7x"}),
      Context({"", Address(kFolder)}),  // anna may not read it
      Context({"JUX.1.1.1", "JUX.", "", "JUX.1.601.1"}),
  };
  for (const std::string& input : inputs) {
    const HRESULT hr = Call(input);
    // These inputs may be refused or answered, but nothing in between: a failure must leave
    // parameter 2 alone, and a success must give a proper menu.
    EXPECT_TRUE(FAILED(hr) ? Untouched() : JuxLib::HasValue(Menu())) << input.substr(0, 40);
  }
}

// The menu inside a running request: a request object that gives no
// control, and one in time travel.
class MenuInRequestTest : public MenuUseCaseTest {
 protected:
  MenuInRequestTest() : control_(ComObject<CZIRKControl>::Create()) {}
  void Run(const CJuxValue& request) {
    // Constructing the state is what makes a request run, and it lasts until the fixture is
    // destroyed. Calls made after this line are therefore inside the request.
    running_.emplace(S_OK, transaction_, request, CJuxObject(), "IIS", 0);
  }
  CJuxValue ControlValue() { return JuxLib::CJuxInterface::FromPointer(control_->AsUnknown()); }

  ComPtr<ComObject<CZIRKControl>> control_;
  // Declared after control_, so it is destroyed first and the running request ends while the
  // control it was given still exists.
  std::optional<EngineState> running_;
  TelemetryJournal journal_;
};

TEST_F(MenuInRequestTest, TimeTravelNeverOffersCreationNorEdit) {
  ASSERT_EQ(control_->SetTimeTravel(
                JuxLib::CJuxDateTime::FromDateTime(WytGuiBase::DateTime{2019, 3, 4}), true),
            S_OK);
  Run(ControlValue());
  // Asks for creation with "[create:1]" and for editing with a "1" in field 6. Only the class
  // menu's own command is left, so time travel overrules both.
  ASSERT_EQ(Call("[create:1]" + Context({"", Address(kSheet), "", "", "1", "", "1"})), S_OK);
  EXPECT_EQ(Commands(), (std::vector<ObjectId>{CommandOf(kClassMenu)}));
}

TEST_F(MenuInRequestTest, AnAddressOfNothingStillFailsInsideARequest) {
  Run(ControlValue());
  EXPECT_TRUE(FAILED(Call(Named(kNamedMenu) + Context({"", "JUX.1.601.1.999"}))));
  EXPECT_TRUE(Untouched());
  // The good address shows that the failure above was not caused by the running request. All three
  // commands appear since a named menu does not hide what it may not offer.
  ASSERT_EQ(Call(Named(kNamedMenu) + Context({"", Address(kReport)})), S_OK);
  EXPECT_EQ(Commands(), (std::vector<ObjectId>{kOpen, kCreate, kEdit}));
}

TEST_F(MenuInRequestTest, AControlThatCannotBeReachedWins) {
  // The request value is a text and not an interface, so no control can be got from it. The second
  // context also has a bad address, yet the message must still be the one about the control.
  Run(Text("no control"));
  for (const std::string& context :
       {Context({"", Address(kReport)}), Context({"", "JUX.1.601.1.999"})}) {
    EXPECT_TRUE(FAILED(Call(Named(kNamedMenu) + context))) << context;
    EXPECT_EQ(LastError(journal_), "cannot access control") << context;
    EXPECT_TRUE(Untouched());
  }
}

}  // namespace
