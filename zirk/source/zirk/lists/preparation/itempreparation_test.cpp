// The evaluation step of an item's preparation: once per request, the zoom
// into one attribute, the caller's switches and the item's access, rules,
// options and mode.
#include "viewtree/item/itempreparation.h"

#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"
#include "juxlib/modelbuilder.h"
#include "language/expressions/parsedexpression.h"
#include "viewtree/openpage/preparepages.h"
#include "viewtree/setup/controldefinition.h"
#include "viewtree/testing/evaluationtest.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/columnitem.h"
#include "viewtree/vc.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// Prepare runs the evaluation step alone, PrepareAs the whole PrepareItem. The tests reuse one
// item_ and one context_ for several preparations, so whatever a preparation writes (shown,
// options, caption) is still there for the next one. A loop has to set again each field that its
// rows depend on.
class ItemPreparationTest : public EvaluationTest {
 protected:
  // force is true by default because an unforced second call with the same request serial leaves
  // the item as it is, and a table test would then check the result of its first row again.
  HRESULT Prepare(bool check, bool force = true) {
    ItemPreparation preparation;
    preparation.check = check;
    return item_.PrepareItemEvalOnly(context_, preparation, force);
  }
  // An editing caller: inline editing and editing allowed.
  static ItemPreparation Editing(std::int32_t display_mode = 1) {
    // restrict is not set here. A test that needs another caller takes this value and turns single
    // switches off, so that its result can be traced to that one switch.
    return {.output = true,
            .check = true,
            .inline_edit = true,
            .edit = true,
            .display_mode = display_mode};
  }
  // An item of a changeable definition that may be edited in place.
  void MakeChangeable() {
    // definition_changeable and inline_capable are both needed before an editing caller gets an
    // input; with either one false, item_.edit comes out false.
    item_.active = true;
    item_.definition_changeable = true;
    item_.inline_capable = true;
  }
  HRESULT PrepareAs(const ItemPreparation& preparation) {
    return item_.PrepareItem(context_, preparation, true);
  }
  // Each call appends one more control and replaces none. A failed ASSERT in here leaves this
  // helper but not the test that called it, so the test would run on without the control.
  void AddControl(const char* prog_id, bool not_null = false) {
    // The definition must come from new, since the list frees its elements through DeleteOwned.
    auto* definition = new ControlDefinition;
    definition->prog_id = WytGuiBase::AnsiStr(prog_id);
    if (not_null) {
      JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
      ASSERT_EQ(parameters.SetEntry("NotNull",
                                    CJuxValueArray::FromValue(JuxLib::CJuxBoolean::FromBool(true))),
                S_OK);
      definition->parameters = parameters;
      ASSERT_EQ(definition->options.Append(JuxLib::CJuxInteger::FromInt64(1)), S_OK);
    }
    item_.control_definitions.Append(definition);
  }
};

// With check set, an item of another attribute is hidden and the call still succeeds. The zoomed
// attribute's own item is never shown by force: if it is hidden beforehand, the call fails
// instead.
TEST_F(ItemPreparationTest, AZoomIntoAnAttributeShowsItsItemAloneAndFailsWhenItIsHidden) {
  item_.active = true;
  context_.zoom_attribute = Object(Documents::kPages);
  const struct {
    const char* what;
    JuxLib::ObjectId definition;
    bool check;
    bool shown_before;
    HRESULT result;
    bool shown_after;
  } cases[] = {
      {"another attribute is hidden", Documents::kTitle, true, true, S_OK, false},
      {"without the check nothing is hidden", Documents::kTitle, false, true, S_OK, true},
      {"the zoomed attribute stays shown", Documents::kPages, true, true, S_OK, true},
  };
  for (const auto& c : cases) {
    item_.definition = JuxLib::CJuxObject::FromValue(Object(c.definition));
    item_.shown = c.shown_before;
    EXPECT_EQ(Prepare(c.check), c.result) << c.what;
    EXPECT_EQ(item_.shown, c.shown_after) << c.what;
  }
  // This relies on the last row above, which left the definition at kPages: the item is now the
  // zoomed attribute's own, hidden before the call. A row added after that one would change what
  // is tested here.
  item_.shown = false;
  EXPECT_TRUE(FAILED(Prepare(true))) << "its own item hidden";
  EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrNotChangeable);
  // The error text has to name the attribute, so that the user can tell which one could not be
  // shown.
  EXPECT_NE(JuxLib::GetKernelError().text.find("pages"), std::string::npos)
      << JuxLib::GetKernelError().text;
}

// The shown flag serves as the trace of a run: the item's attribute is not the zoomed one, so each
// evaluation that really runs hides it.
TEST_F(ItemPreparationTest, AnItemIsEvaluatedOncePerRequestUnlessForced) {
  item_.active = true;
  // The serial differs from the 0 that an item never prepared holds, so the first unforced call
  // runs and stamps the item with 7.
  context_.request_serial = 7;
  context_.zoom_attribute = Object(Documents::kPages);
  item_.definition = JuxLib::CJuxObject::FromValue(Object(Documents::kTitle));
  ASSERT_EQ(Prepare(true, false), S_OK);
  EXPECT_EQ(item_.prepared_serial, 7u);
  // Turned on by hand: a second run would hide the item again, so a flag that is still true proves
  // the call was skipped. The forced call then hides it with the same serial.
  item_.shown = true;
  ASSERT_EQ(Prepare(true, false), S_OK);
  EXPECT_TRUE(item_.shown) << "prepared already in this request";
  ASSERT_EQ(Prepare(true, true), S_OK);
  EXPECT_FALSE(item_.shown) << "forced";
}

// The three results build on each other. changeable needs a changeable definition and either no
// restricting caller or an unrestricted item; editable needs changeable and the caller's edit; the
// input needs editable, the caller's inline_edit and an item that can edit in place. The fourth
// row, for example, has edit without inline_edit and gives true, true, false.
TEST_F(ItemPreparationTest, TheCallerAndTheDefinitionDecideWhetherTheValueIsAnInput) {
  const struct {
    const char* what;
    bool definition_changeable;
    bool inline_capable;
    bool edit;
    bool inline_edit;
    bool restrict;
    bool unrestricted;
    bool changeable;
    bool editable;
    bool input;
  } cases[] = {
      {"an editing caller", true, true, true, true, false, false, true, true, true},
      {"a definition that cannot change", false, true, true, true, false, false, false, false,
       false},
      {"a caller that does not edit", true, true, false, true, false, false, true, false, false},
      {"no inline editing by the caller", true, true, true, false, false, false, true, true, false},
      {"an item that cannot edit in place", true, false, true, true, false, false, true, true,
       false},
      {"a restricting caller", true, true, true, true, true, false, false, false, false},
      {"a restricting caller, an unrestricted item", true, true, true, true, true, true, true, true,
       true},
  };
  for (const auto& c : cases) {
    item_.active = true;
    item_.definition_changeable = c.definition_changeable;
    item_.inline_capable = c.inline_capable;
    item_.unrestricted = c.unrestricted;
    ItemPreparation preparation = Editing();
    preparation.edit = c.edit;
    preparation.inline_edit = c.inline_edit;
    preparation.restrict = c.restrict;
    ASSERT_EQ(PrepareAs(preparation), S_OK) << c.what;
    EXPECT_EQ(item_.changeable, c.changeable) << c.what;
    EXPECT_EQ(item_.editable, c.editable) << c.what;
    // The item's edit is the outcome, whether the value is written as an input; the edit of the
    // preparation is only one of the conditions for it.
    EXPECT_EQ(item_.edit, c.input) << c.what;
    // Readable does not depend on these switches: even the restricting caller, who may change
    // nothing, still reads the value.
    EXPECT_TRUE(item_.readable) << c.what;
  }
}

// In these rows edit_mode is true exactly for display modes 2 and 3. The prepared mode also
// depends on the item: display mode 1 gives kViewMode for kind flag 2 but kEditMode for a text
// list, and display mode 2 gives kEditMode for the former and kOwnFormMode for the latter.
TEST_F(ItemPreparationTest, AnItemsModeFollowsItsKindItsAttributeAndTheDisplayMode) {
  const struct {
    const char* what;
    std::int32_t kind_flags;
    std::int32_t display_mode;
    bool multiple;
    std::int32_t mode;
    bool edit_mode;
  } cases[] = {
      {"a field", 0, 1, false, Item::kEditMode, false},
      {"a view item in view mode", 2, 1, false, Item::kViewMode, false},
      {"a view item in an edit mode", 2, 2, false, Item::kEditMode, true},
      {"a text list edited", 0, 2, true, Item::kOwnFormMode, true},
      {"a text list edited through its form", 0, 3, true, Item::kOwnFormMode, true},
      {"a text list in view mode", 0, 1, true, Item::kEditMode, false},
  };
  for (const auto& c : cases) {
    // A new item for each row, because the kind flags are given to the constructor and nothing of
    // the previous row's mode may carry over.
    Item item(0, c.kind_flags);
    item.active = true;
    item.definition = JuxLib::CJuxObject::FromValue(Object(Documents::kTitle));
    item.multiple = c.multiple;
    ASSERT_EQ(item.PrepareItem(context_, Editing(c.display_mode), true), S_OK) << c.what;
    EXPECT_EQ(item.prepared_mode, c.mode) << c.what;
    EXPECT_EQ(item.edit_mode, c.edit_mode) << c.what;
  }
}

TEST_F(ItemPreparationTest, AnEditedMandatoryListGetsModeFourAndAViewOnlyOneModeTwo) {
  constexpr JuxLib::ObjectId kFlags = JuxLib::MakeId(500, 980);
  JuxLib::ModelBuilder b;
  b.Attribute(kFlags, "flags", JuxLib::Meta::kBooleanAttribute, JuxLib::Meta::Sys(17), true);
  // The attribute has to be committed before the item can take its object as definition.
  ASSERT_TRUE(b.Commit()) << b.GetError();
  MakeChangeable();
  item_.definition = JuxLib::CJuxObject::FromValue(Object(kFlags));
  AddControl(kListViewWriterProgId, true);
  AddControl("RIDUZI.XMLCheck");
  ASSERT_EQ(PrepareAs(Editing()), S_OK);
  EXPECT_TRUE(item_.edit);
  EXPECT_EQ(item_.prepared_mode, Item::kMandatoryListMode);
  // Only edit is turned off; the definition and both controls stay. The fall from
  // kMandatoryListMode to kEditMode therefore comes from the lost input alone.
  ItemPreparation viewing = Editing();
  viewing.edit = false;
  ASSERT_EQ(PrepareAs(viewing), S_OK);
  EXPECT_FALSE(item_.edit);
  EXPECT_EQ(item_.prepared_mode, Item::kEditMode) << "not edited: no mandatory list";
}

TEST_F(ItemPreparationTest, AnItemsOwnControlIsPreparedForTheDisplayModeAsItsGeneration) {
  MakeChangeable();
  AddControl("RIDUZI.XMLCheck");
  // The modes go down and up again, so the generation must be the display mode itself: a counter
  // or a highest value would fail at the second step, where 2 is followed by 1.
  for (const std::int32_t display_mode : {2, 1, 3}) {
    ASSERT_EQ(PrepareAs(Editing(display_mode)), S_OK) << "its failure stays in its state";
    EXPECT_EQ(item_.control_writer.display_generation, static_cast<std::uint32_t>(display_mode));
  }
}

// Of several items with the same attribute, the first one prepared in a request is shown and the
// later ones are hidden. The order of preparation therefore decides which item the user sees.
TEST_F(ItemPreparationTest, AnAttributeShownTwiceOnAUniqueAttributeViewIsShownOnce) {
  AppView view;
  view.unique_attributes = true;
  context_.app_view = &view;
  Item first(0, 0);
  Item second(0, 0);
  Item text(0, 0);
  auto* static_control = new ControlDefinition;
  static_control->prog_id = WytGuiBase::AnsiStr("RIDUZI.XMLStatic");
  text.control_definitions.Append(static_control);
  for (Item* item : {&first, &second, &text}) {
    item->active = true;
    item->definition = JuxLib::CJuxObject::FromValue(Object(Documents::kTitle));
  }
  for (int request = 0; request < 2; ++request) {
    // PreparePages clears the view's shown attributes while unique_attributes is set. Without
    // that, the second round would still find the title listed from the first and would hide the
    // first item as well.
    ASSERT_EQ(PreparePages(view, context_, false), S_OK) << "empties the shown attributes";
    for (Item* item : {&first, &second, &text}) {
      // The round before left the second item hidden, so each item starts as shown and the flag
      // read below is the result of this round.
      item->shown = true;
      ASSERT_EQ(item->PrepareItem(context_, Editing(), true), S_OK);
    }
    EXPECT_TRUE(first.shown) << request;
    EXPECT_FALSE(second.shown) << request;
    EXPECT_TRUE(text.shown) << request << ": a static text is not counted";
  }
  // The title has been shown by the rounds above, yet with the flag off a repeated attribute is no
  // longer hidden.
  view.unique_attributes = false;
  second.shown = true;
  ASSERT_EQ(second.PrepareItem(context_, Editing(), true), S_OK);
  EXPECT_TRUE(second.shown);
  // The view is local to this test while the context belongs to the fixture, so the pointer is
  // taken out before the view is destroyed.
  context_.app_view = nullptr;
}

TEST_F(ItemPreparationTest, ARefusedSetAccessMakesTheItemReadOnlyButKeepsItReadable) {
  constexpr JuxLib::ObjectId kReadGrant = JuxLib::MakeId(500, 981);
  JuxLib::ModelBuilder b;
  // Bob is granted reading and nothing else, which lets one check pass and the other be refused on
  // the same object.
  b.Grant(kReadGrant, {Documents::kBob}, {Documents::kDocument}, {JuxLib::Meta::kRightRead});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  MakeChangeable();
  item_.property11 = true;
  ASSERT_EQ(item_.attribute_path.Append(Object(Documents::kTitle), true, 0), S_OK);
  ASSERT_EQ(PrepareAs(Editing()), S_OK);
  EXPECT_TRUE(item_.edit) << "anna may change the letter";
  // From here the calls run as bob. Item and caller switches are unchanged, so the lost input is
  // due to the user's rights alone.
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Documents::kBob)), S_OK);
  ASSERT_EQ(PrepareAs(Editing()), S_OK);
  EXPECT_FALSE(item_.edit);
  EXPECT_FALSE(item_.changeable);
  EXPECT_TRUE(item_.readable) << "bob may read it";
  // Still bob, still without the right to change: the input returns because this property leaves
  // out the access check, not because access was granted.
  item_.property14 = true;
  ASSERT_EQ(PrepareAs(Editing()), S_OK);
  EXPECT_TRUE(item_.edit) << "property 14: no access check";
}

// Each rule reaches one flag and leaves the others alone. A hidden item, for example, still counts
// as an input, so a reader of edit has to look at shown as well.
TEST_F(ItemPreparationTest, TheRulesDecideTheShownChangeableAndMandatoryFlags) {
  const struct {
    const char* what;
    const char* visible;
    const char* changeable;
    const char* must;
    bool shown;
    bool input;
    bool mandatory;
  } cases[] = {
      {"no rules", nullptr, nullptr, nullptr, true, true, false},
      {"hidden", "false", nullptr, nullptr, false, true, false},
      {"not changeable", nullptr, "false", nullptr, true, false, false},
      {"mandatory", nullptr, nullptr, "true", true, true, true},
  };
  for (const auto& c : cases) {
    MakeChangeable();
    // The hidden row ends with shown false and the rows after it have no visible rule, so the flag
    // is set again for each row.
    item_.shown = true;
    item_.mandatory = false;
    // A row without a rule stores an empty expression, which removes the rule that the row before
    // may have left.
    item_.expressions[Item::kVisible] =
        c.visible != nullptr ? Parse(c.visible) : JuxLib::CJuxExpression();
    item_.expressions[Item::kChangeable] =
        c.changeable != nullptr ? Parse(c.changeable) : JuxLib::CJuxExpression();
    item_.expressions[Item::kMust] = c.must != nullptr ? Parse(c.must) : JuxLib::CJuxExpression();
    ASSERT_EQ(PrepareAs(Editing()), S_OK) << c.what;
    EXPECT_EQ(item_.shown, c.shown) << c.what;
    EXPECT_EQ(item_.edit, c.input) << c.what;
    // The outcome of the must rule is read from effective_mandatory; the item's own mandatory flag
    // was set to false above, so the true of the last row can come only from the rule.
    EXPECT_EQ(item_.effective_mandatory, c.mandatory) << c.what;
  }
}

TEST_F(ItemPreparationTest, AColumnItemWithoutAggregatePathIsShownWithoutItsRules) {
  ColumnItem column(0);
  column.active = true;
  column.definition = JuxLib::CJuxObject::FromValue(Object(Documents::kTitle));
  // Hidden beforehand and with a rule that says false: both would leave the column hidden, so a
  // shown column proves that the preparation set the flag itself and did not apply the rule.
  column.shown = false;
  column.expressions[Item::kVisible] = Parse("false");
  ASSERT_EQ(column.PrepareItem(context_, Editing(), true), S_OK);
  EXPECT_TRUE(column.shown);
}

TEST_F(ItemPreparationTest, TheOptionSettingReplacesTheOptionsAndWithoutOneTheyAreKept) {
  item_.active = true;
  const CJuxValueArray set_up = CJuxValueArray::FromValue(JuxLib::CJuxEnum::FromInt64(30));
  // Options set up before the preparation. With no list setting they must survive it unchanged.
  ASSERT_EQ(item_.AssignOptions(set_up, context_.transaction), S_OK);
  ASSERT_EQ(PrepareAs(Editing()), S_OK);
  ASSERT_EQ(item_.options.GetCount(), 1u) << "no option setting";
  EXPECT_EQ(item_.options[0].ToInteger(), 30);
  // The setting replaces the list and does not add to it: the count becomes 2, not 3, and 30 is
  // gone. The option27 flag follows the new list.
  item_.expressions[Item::kListSetting] = Parse("[26, 27]");
  ASSERT_EQ(PrepareAs(Editing()), S_OK);
  ASSERT_EQ(item_.options.GetCount(), 2u);
  EXPECT_EQ(item_.options[0].ToInteger(), 26);
  EXPECT_TRUE(item_.option27);
}

// Exclusion mode 1 has two effects: it hides the listed attributes, and it turns off the
// changeable rule for all items prepared here, listed or not. With mode 2 neither happens, so the
// listed title stays shown and its rule applies.
TEST_F(ItemPreparationTest, AnAttributeTheViewExcludesIsHiddenAndNoChangeableRuleRunsOnTheView) {
  AppView view;
  context_.app_view = &view;
  const CJuxValue title = Object(Documents::kTitle);
  const struct {
    const char* what;
    std::int64_t mode;
    bool listed;
    bool shown;
    bool input;
  } cases[] = {
      {"an excluded attribute", 1, true, false, true},
      {"another attribute: still no changeable rule", 1, false, true, true},
      {"another exclusion mode", 2, true, true, false},
  };
  for (const auto& c : cases) {
    MakeChangeable();
    item_.shown = true;
    // The rule always refuses, which makes it a probe: an item that is still an input shows that
    // the rule was not run.
    item_.expressions[Item::kChangeable] = Parse("false");
    view.exclusion_mode = JuxLib::CJuxInteger::FromInt64(c.mode);
    // The excluded attributes are kept in the context, not in the item, so a title added by the
    // row before must be removed first.
    context_.excluded_attributes.Clear();
    if (c.listed) {
      ASSERT_EQ(context_.excluded_attributes.Append(title), S_OK);
    }
    ASSERT_EQ(PrepareAs(Editing()), S_OK) << c.what;
    EXPECT_EQ(item_.shown, c.shown) << c.what;
    EXPECT_EQ(item_.edit, c.input) << c.what;
  }
  // Decided again: an attribute no longer excluded is shown by its rule.
  view.exclusion_mode = JuxLib::CJuxInteger::FromInt64(1);
  ASSERT_EQ(context_.excluded_attributes.Append(title), S_OK);
  ASSERT_EQ(PrepareAs(Editing()), S_OK);
  ASSERT_TRUE(item_.excluded_by_view);
  context_.excluded_attributes.Clear();
  // The exclusion left shown false and nothing here turns it on by hand; the rule's true is what
  // brings the item back once excluded_by_view has been dropped.
  item_.expressions[Item::kVisible] = Parse("true");
  ASSERT_EQ(PrepareAs(Editing()), S_OK);
  EXPECT_FALSE(item_.excluded_by_view);
  EXPECT_TRUE(item_.shown);
  context_.app_view = nullptr;
}

// The rows build on each other and must keep their order: the first renders "Title of the letter",
// the next two render nothing and keep that caption, and the last replaces it.
TEST_F(ItemPreparationTest, TheCaptionIsRenderedFromItsTemplateAndAnEmptyRenderingKeepsIt) {
  SetVariable("kind", Text("letter"));
  const struct {
    const char* what;
    const char* template_text;
    const char* caption;
  } cases[] = {
      {"a template", "Title of the <%kind%>", "Title of the letter"},
      {"an empty rendering", "<%nothing%>", "Title of the letter"},
      {"no template", "", "Title of the letter"},
      {"a plain text", "Heading", "Heading"},
  };
  item_.active = true;
  for (const auto& c : cases) {
    item_.caption_template = WytGuiBase::AnsiStr(c.template_text);
    ASSERT_EQ(PrepareAs(Editing()), S_OK) << c.what;
    EXPECT_EQ(item_.caption.View(), c.caption) << c.what;
  }
}

TEST_F(ItemPreparationTest, TheAttributeTextIsRenderedFromTheDefinitionsTemplate) {
  item_.active = true;
  ASSERT_EQ(PrepareAs(Editing()), S_OK);
  EXPECT_TRUE(item_.attribute_text.IsEmpty()) << "the definition has no template";
  JuxLib::ModelBuilder b;
  // The template is a value of the attribute's own object, so it is the class of that object, not
  // the document's class, that has to gain the attribute before the value can be set.
  b.AddClassAttributes(Object(Documents::kTitle).GetClass().GetID(), {JuxId_attributetexttemplate});
  b.Set(Documents::kTitle, JuxId_attributetexttemplate,
        CJuxValueArray::FromValue(Text("The <%kind%>'s title")));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  SetVariable("kind", Text("letter"));
  ASSERT_EQ(PrepareAs(Editing()), S_OK);
  EXPECT_EQ(item_.attribute_text.View(), "The letter's title");
}

// Two conditions are tested one at a time: first an edit display mode without a control, then a
// control in display mode 1, and last both together. Only the last reads the two texts into
// edit_expressions.
TEST_F(ItemPreparationTest, AnItemEditedThroughItsControlReadsTheDefinitionsEditRules) {
  JuxLib::ModelBuilder b;
  b.AddClassAttributes(Object(Documents::kTitle).GetClass().GetID(),
                       {JuxId_controlstyle, JuxId_controloptions});
  b.Set(Documents::kTitle, JuxId_controlstyle, CJuxValueArray::FromValue(Text("1 + 1")));
  b.Set(Documents::kTitle, JuxId_controloptions, CJuxValueArray::FromValue(Text("2")));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  MakeChangeable();
  ASSERT_EQ(PrepareAs(Editing(2)), S_OK);
  EXPECT_FALSE(IsParsed(item_.edit_expressions[0])) << "no control of its own";
  AddControl("RIDUZI.XMLCheck");
  // The options are filled once, before both calls below, so the two calls differ in nothing but
  // the display mode.
  for (const std::int64_t mode : {1, 2}) {
    ASSERT_EQ(item_.control_definitions.GetHead()->element->options.Append(
                  JuxLib::CJuxInteger::FromInt64(mode)),
              S_OK);
  }
  ASSERT_EQ(PrepareAs(Editing(1)), S_OK);
  EXPECT_FALSE(IsParsed(item_.edit_expressions[0])) << "not edited";
  ASSERT_EQ(PrepareAs(Editing(2)), S_OK);
  EXPECT_TRUE(IsParsed(item_.edit_expressions[0]));
  EXPECT_TRUE(IsParsed(item_.edit_expressions[1]));
}

TEST_F(ItemPreparationTest, TheMenuBarAndTheTaskPaneArePreparedOnlyWhenTheItemHasThem) {
  item_.active = true;
  ASSERT_EQ(PrepareAs(Editing()), S_OK);
  // Generation 0 marks a container never prepared. PreparePageTree stores the generation before it
  // makes the control, so the number tells that a preparation was tried even when the control
  // could not be made.
  EXPECT_EQ(item_.menubar.display_generation, 0u);
  EXPECT_EQ(item_.task.display_generation, 0u);
  item_.menubar.control_object = Object(Documents::kTitle);
  ASSERT_EQ(item_.task_values.Append(Text("task")), S_OK);
  ASSERT_EQ(PrepareAs(Editing()), S_OK) << "their failures stay in their states";
  EXPECT_EQ(item_.menubar.display_generation, 1u);
  EXPECT_EQ(item_.task.display_generation, 1u);
}

// Two flags with different conditions: the item's inline_edit_capable follows the control's data
// layout in both rounds, while the context's inline_edit is raised only in the round where the
// item is an input.
TEST_F(ItemPreparationTest, AnItemItsControlEditsInPlaceMarksTheContextWhenItIsAnInput) {
  for (const bool changeable : {false, true}) {
    context_.inline_edit = false;
    MakeChangeable();
    item_.definition_changeable = changeable;
    AddControl("RIDUZI.XMLCheck");
    // The control is made already; its data layout bit 1: it edits in
    // place.
    item_.control_writer.display_generation = 1;
    item_.control_writer.state = S_OK;
    item_.control_writer.data_layout_word = 0x2;
    ItemPreparation preparation = Editing();
    // Without output, a page tree is prepared without assigning templates or listing client files,
    // which would need a real control and a request.
    preparation.output = false;
    ASSERT_EQ(PrepareAs(preparation), S_OK);
    EXPECT_TRUE(item_.inline_edit_capable);
    EXPECT_EQ(context_.inline_edit, changeable);
    // AddControl appends, so without this the second round would run with two controls.
    item_.control_definitions.DeleteOwned();
  }
}

}  // namespace
