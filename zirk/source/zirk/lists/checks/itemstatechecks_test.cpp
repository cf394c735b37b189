// The item state an expression reads, mandatory lists, an item's controls
// and the objects a record allows.
#include "h/juxrefs.h"
#include "lists/checks/allowedobjects.h"
#include "viewtree/setup/controldefinition.h"
#include "viewtree/testing/evaluationtest.h"
#include "viewtree/vc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;

// The fixture turns the dictionary PrepareItemExprOnly fills into a short text, so a table row can
// state the whole outcome at once: "1 0 0" is visible, not changeable, no must. The tests alter
// the shared item step by step, and later expectations often rest on what earlier lines left in
// place.
class ItemStateChecksTest : public EvaluationTest {
 protected:
  void AddControl(const char* prog_id) {
    auto* definition = new ControlDefinition;
    // Only the program id is set, which is all HasNonListViewControl looks at; the definition
    // brings no parameters and no control object of its own.
    definition->prog_id = WytGuiBase::AnsiStr(prog_id);
    item_.control_definitions.Append(definition);
  }
  // The three entries PrepareItemExprOnly writes, as "v c m" of 0 and 1.
  std::string ExprState(bool evaluate) {
    // A new dictionary for each call keeps an entry of an earlier call from passing for one just
    // written.
    JuxLib::CJuxDictionary state = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(item_.PrepareItemExprOnly(context_, state, evaluate, CJuxValue()), S_OK);
    std::string text;
    for (const char* entry : {"isvisible", "ischangeable", "ismust"}) {
      if (!text.empty()) text += ' ';
      text += state.GetEntryValue(entry).ToBoolean() ? '1' : '0';
    }
    return text;
  }
};

TEST_F(ItemStateChecksTest, AnExpressionReadsTheItemsVisibilityChangeAndMust) {
  const struct {
    const char* what;
    bool changeable;
    bool mandatory;
    const char* visible_rule;
    bool evaluate;
    const char* state;
  } cases[] = {
      {"not evaluated: the definition's change, no must", true, true, nullptr, false, "1 1 0"},
      {"evaluated: must follows the item", true, true, nullptr, true, "1 1 1"},
      {"not changeable: no must", false, true, nullptr, true, "1 0 0"},
      {"a visibility rule hides it", true, false, "false", false, "0 1 0"},
  };
  for (const auto& c : cases) {
    item_.changeable = c.changeable;
    item_.mandatory = c.mandatory;
    // Rows without a rule clear the slot. The row with the rule runs without evaluate and still
    // expects the item hidden, since visibility is asked in both modes.
    item_.expressions[Item::kVisible] =
        c.visible_rule != nullptr ? Parse(c.visible_rule) : JuxLib::CJuxExpression();
    EXPECT_EQ(ExprState(c.evaluate), c.state) << c.what;
  }
}

TEST_F(ItemStateChecksTest, ARefusedSetAccessOrAReadOnlyObjectStopsTheChange) {
  item_.changeable = true;
  // With this flag set, and neither a fixed value nor property14, AccessGranted really asks
  // CheckSetAccess instead of granting at once.
  item_.property11 = true;
  ASSERT_EQ(item_.attribute_path.Append(Object(Documents::kTitle), true, 0), S_OK);
  EXPECT_EQ(ExprState(true), "1 1 0") << "the set access granted";
  JuxLib::ModelBuilder b;
  b.AddClassAttributes(Documents::kLetter, {JuxId_objectreadonly});
  // The read-only flag is set on the object the context shows, as CurrentObjectStopsEdit reads the
  // context's object and not the item's.
  b.Set(Documents::kLetterObject, JuxId_objectreadonly, JuxLib::CJuxBoolean::FromBool(true));
  ASSERT_TRUE(b.Commit()) << b.GetError();
  EXPECT_EQ(ExprState(true), "1 0 0") << "a read-only object";
  item_.property14 = true;
  // The object is still read-only here; the change comes back because nothing of the object or the
  // access is looked at without evaluate.
  EXPECT_EQ(ExprState(false), "1 1 0") << "not evaluated";
}

TEST_F(ItemStateChecksTest, AMandatoryListIsABooleanListWithNotNullBeingEdited) {
  auto* definition = new ControlDefinition;
  JuxLib::CJuxDictionary parameters = JuxLib::CJuxRuntime::CreateDictionary();
  // The NotNull switch sits on the list view control. The control added later carries no
  // parameters, so the list stays mandatory through this one.
  ASSERT_EQ(parameters.SetEntry("NotNull",
                                CJuxValueArray::FromValue(JuxLib::CJuxBoolean::FromBool(true))),
            S_OK);
  definition->parameters = parameters;
  definition->prog_id = WytGuiBase::AnsiStr(kListViewWriterProgId);
  ASSERT_EQ(definition->options.Append(JuxLib::CJuxInteger::FromInt64(1)), S_OK);
  item_.control_definitions.Append(definition);
  constexpr ObjectId kFlags = JuxLib::MakeId(500, 970);
  JuxLib::ModelBuilder b;
  b.Attribute(kFlags, "flags", JuxLib::Meta::kBooleanAttribute, JuxLib::Meta::Sys(17), true);
  ASSERT_TRUE(b.Commit()) << b.GetError();
  item_.definition = Object(kFlags);
  item_.edit = true;
  // Definition, switch and edit flag all qualify by now, which leaves the missing second control
  // as the reason for the refusal.
  EXPECT_FALSE(item_.IsMandatoryList(context_)) << "its only control is the list view";
  EXPECT_FALSE(item_.HasNonListViewControl());
  AddControl("RIDUZI.XMLCheck");
  EXPECT_TRUE(item_.HasNonListViewControl());
  EXPECT_TRUE(item_.IsMandatoryList(context_));
  // Read while the item is edited and used again below after edit is cleared, to show that the
  // stored checks do not freeze the edit flag.
  const ItemLoadChecks boolean_list = item_.ReadLoadChecks(context_);
  EXPECT_TRUE(boolean_list.may_be_mandatory_list);
  item_.edit = false;
  EXPECT_FALSE(item_.IsMandatoryList(context_)) << "not edited";
  EXPECT_FALSE(item_.IsMandatoryList(context_, boolean_list)) << "not edited, checks read before";
  // Edit is set again so that the cell flag alone explains the next refusal.
  item_.edit = true;
  item_.cell = true;
  EXPECT_FALSE(item_.IsMandatoryList(context_)) << "in a form cell";
  EXPECT_FALSE(item_.ReadLoadChecks(context_).may_be_mandatory_list) << "in a form cell";
  // The cell flag is cleared before the definition changes, for the same reason: one cause for
  // each refusal.
  item_.cell = false;
  item_.definition = Object(Documents::kTitle);
  EXPECT_FALSE(item_.IsMandatoryList(context_)) << "not a boolean list";
  EXPECT_FALSE(item_.ReadLoadChecks(context_).may_be_mandatory_list) << "not a boolean list";
  EXPECT_FALSE(item_.HasFeededListControl());
}

// One record lists a single node for kFive, the other lists none. Asking both about kOne shows the
// difference: the first refuses it, while the second, being empty, restricts nothing.
TEST_F(ItemStateChecksTest, ARecordWithoutNodesAllowsEveryObject) {
  constexpr ObjectId kRecordClass = JuxLib::MakeId(500, 971);
  constexpr ObjectId kRecord = JuxLib::MakeId(500, 972);
  constexpr ObjectId kEmpty = JuxLib::MakeId(500, 973);
  JuxLib::ModelBuilder b;
  b.Class(kRecordClass, "Record", {JuxId_ComponentObject}, {JuxId_allowedobjects});
  b.Object(kRecord, kRecordClass);
  b.Object(kEmpty, kRecordClass);
  JuxLib::CJuxAggregate node = JuxLib::CJuxAggregate::Create(Object(JuxLib::MakeId(1, 17721)));
  ASSERT_EQ(node.SetAttributeValue(Object(JuxId_nodeobject), Object(kFive)), S_OK);
  b.Set(kRecord, JuxId_allowedobjects, CJuxValueArray::FromValue(node));
  ASSERT_TRUE(b.Commit()) << b.GetError();

  AllowedObjects record{CJuxObject::FromValue(Object(kRecord))};
  EXPECT_TRUE(IsObjectInAllowedList(record, context_.transaction, Object(kFive)));
  EXPECT_FALSE(IsObjectInAllowedList(record, context_.transaction, Object(kOne)));
  // The record carries its loaded state with it, so the same record is passed to both questions
  // above.
  EXPECT_TRUE(record.loaded);
  AllowedObjects empty{CJuxObject::FromValue(Object(kEmpty))};
  EXPECT_TRUE(IsObjectInAllowedList(empty, context_.transaction, Object(kOne)));
}

}  // namespace

namespace {

// The steps climb the order of precedence in GetListViewKind from the bottom: the plain default,
// the attribute with its controls, the list flag, then the stored kind. Each step leaves the
// earlier settings in place, so their order matters.
TEST_F(ItemStateChecksTest, TheListViewKindIsTheStoredOneElseDerivedFromTheControls) {
  constexpr ObjectId kContent = JuxLib::MakeId(500, 972);
  JuxLib::ModelBuilder b;
  b.Attribute(kContent, "content", JuxLib::Meta::kContentAttribute);
  ASSERT_TRUE(b.Commit()) << b.GetError();
  item_.definition = Object(kContent);
  // The definition is a content attribute already, yet without derive it is not consulted.
  EXPECT_EQ(item_.GetListViewKind(false), 380) << "nothing derived";
  EXPECT_EQ(item_.GetListViewKind(true), 382) << "a content attribute without controls";
  AddControl(kListViewWriterProgId);
  EXPECT_EQ(item_.GetListViewKind(true), 382) << "only list views";
  AddControl("RIDUZI.XMLBase");
  EXPECT_EQ(item_.GetListViewKind(true), 380) << "another control";
  // The other control is still there; the flag wins because it is tested before the controls are.
  item_.list_flag = true;
  EXPECT_EQ(item_.GetListViewKind(true), 382) << "the list-view flag";
  // 381 is neither of the derived kinds, so this answer can only come from the stored value.
  item_.list_kind = JuxLib::CJuxEnum::FromInt64(381);
  EXPECT_EQ(item_.GetListViewKind(false), 381) << "the stored kind";
  // The tag decides, not the content: a string is skipped even though it reads as a number, and
  // without derive the list flag set above is passed over too.
  item_.list_kind = JuxLib::CJuxString::FromCStr("381");
  EXPECT_EQ(item_.GetListViewKind(false), 380) << "a text is no kind";
}

TEST_F(ItemStateChecksTest, TheColumnNameElseTheName) {
  item_.name = WytGuiBase::AnsiStr("name");
  item_.alternative_name = WytGuiBase::AnsiStr("alternative");
  // The alternative name is enabled as well as filled, so the next check shows that GetColumnName
  // ignores it even when it is in force.
  item_.alternative_name_enabled = true;
  EXPECT_EQ(item_.GetColumnName().View(), "name") << "the alternative name is not the column's";
  item_.column_name = WytGuiBase::AnsiStr("column");
  EXPECT_EQ(item_.GetColumnName().View(), "column");
}

}  // namespace
