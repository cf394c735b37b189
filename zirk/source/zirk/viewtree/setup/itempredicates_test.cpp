/*
 * Checks the small questions asked about an item, its context and a value list, such as whether an
 * item is writable, which mode it has and which id prefix it gets. Most tests build a fresh item,
 * change one field and compare the answer, so a failure points to a single rule. The context
 * belongs to the fixture and is shared by the cases of a test, so variables set in one case remain
 * until they are set again. The user flag tests also script an action in a global registry, which
 * must be reset between cases.
 */
#include "viewtree/item/itempredicates.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/testing/usermodel.h"
#include "juxlib/action.h"
#include "lists/context/valuelistcontext.h"
#include "viewtree/item/item.h"
#include "viewtree/testing/viewtreetest.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::Testing::Documents;

class ItemPredicatesTest : public ViewTreeTest {};

// Only a non-empty string or a list counts as a prefix; a missing variable, an empty string and an
// integer do not.
TEST_F(ItemPredicatesTest, ControlIdPrefix) {
  EXPECT_FALSE(IsControlIdPrefixed(context_)) << "no variable";
  SetVariable("sys_ctrlidpfx", Text(""));
  EXPECT_FALSE(IsControlIdPrefixed(context_)) << "empty";
  SetVariable("sys_ctrlidpfx", JuxLib::CJuxInteger::FromInt64(3));
  EXPECT_FALSE(IsControlIdPrefixed(context_)) << "no string";
  SetVariable("sys_ctrlidpfx", Text("p3_"));
  EXPECT_TRUE(IsControlIdPrefixed(context_));
  CJuxValueArray list;
  // Both entries are empty, so it is being a list that counts and not the texts in it.
  list.Append(Text(""));
  list.Append(Text(""));
  SetVariable("sys_ctrlidpfx", list);
  EXPECT_TRUE(IsControlIdPrefixed(context_)) << "a list";

  SetVariable("sys_ctrlidpfx", Text(""));
  EXPECT_FALSE(IsPageOrControlIdPrefixed(context_));
  // The prefix is still empty here, so the current value alone turns the answer to true.
  context_.current_value = JuxLib::CJuxInteger::FromInt64(7);
  EXPECT_TRUE(IsPageOrControlIdPrefixed(context_));
}

TEST_F(ItemPredicatesTest, WithoutRequestControl) {
  EXPECT_FALSE(IsPtRequest(context_));
  // The question leaves its answer in the context's pt_request field, here 0 for no.
  EXPECT_EQ(context_.pt_request, 0) << "read once";
  EXPECT_FALSE(IsTransformRequest(context_)) << "kind 2 is assumed";
  EXPECT_FALSE(ReadUserFlagSetting(context_));
}

TEST_F(ItemPredicatesTest, SmallReaders) {
  // Indexed by value kind: 2 gives "tn", 6 "cv", 7 "co" and 8 "pg", and the other kinds up to 9
  // give an empty string.
  const char* const codes[] = {"", "", "tn", "", "", "", "cv", "co", "pg", ""};
  for (std::int64_t kind = 0; kind < 10; ++kind) {
    EXPECT_STREQ(GetValueKindAbbreviation(kind), codes[kind]) << kind;
  }
  EXPECT_EQ(TextLength(Text("four")), 4u);
  // Only strings have a length, so the integer 1234 gives 0 and not 4.
  EXPECT_EQ(TextLength(JuxLib::CJuxInteger::FromInt64(1234)), 0u);
  EXPECT_EQ(TextLength(CJuxValue()), 0u);
  EXPECT_TRUE(IsAggregateFlagSet(CJuxValue(), true));
  EXPECT_FALSE(IsAggregateFlagSet(Text("no aggregate")));

  CJuxValueArray objects;
  EXPECT_STREQ(GetNameOfLastObject(objects, context_.transaction).GetChars(), "");
  objects.Append(Object(Documents::kTitle));
  objects.Append(Object(Documents::kOwner));
  // With the title and the owner in the list, the later one is named.
  EXPECT_STREQ(GetNameOfLastObject(objects, context_.transaction).GetChars(), "owner");
}

// Writing needs the attribute byte and, for an item without children, the input container mark.
// Each further case then takes the permission away again with one field.
TEST_F(ItemPredicatesTest, Writable) {
  Item item(0, 0);
  EXPECT_FALSE(item.IsWritable()) << "no attribute byte";
  item.attribute_byte2 = true;
  EXPECT_FALSE(item.IsWritable()) << "no children and no input container";
  item.input_container = true;
  EXPECT_TRUE(item.IsWritable());
  struct Case {
    const char* name;
    void (*change)(Item&);
  };
  const Case cases[] = {
      {"property 65", [](Item& i) { i.property65 = true; }},
      {"read-only", [](Item& i) { i.read_only = true; }},
      {"option bit 4", [](Item& i) { i.option_word = 0x10; }},
      {"property 1", [](Item& i) { i.property1 = true; }},
      {"container", [](Item& i) { i.container = true; }},
  };
  for (const Case& c : cases) {
    Item changed(0, 0);
    // Both needed fields are set first, so the item would be writable without the case's own
    // change.
    changed.attribute_byte2 = true;
    changed.input_container = true;
    c.change(changed);
    EXPECT_FALSE(changed.IsWritable()) << c.name;
  }
  // The item was writable until now, and property 1 alone would refuse it as in the cases above.
  item.property1 = true;
  item.override_byte = true;
  EXPECT_TRUE(item.IsWritable()) << "the override byte lifts property 1";

  EXPECT_TRUE(HasNoValue(item));
  item.value = Text("shown");
  EXPECT_FALSE(HasNoValue(item));
  item.value = CJuxValueArray();
  EXPECT_FALSE(HasNoValue(item)) << "a list is a value";
  // A failed status counts as no value, unlike the empty list before it.
  JuxLib::SetStatusValue(item.value, E_FAIL);
  EXPECT_TRUE(HasNoValue(item));
}

TEST_F(ItemPredicatesTest, ChangeableByItsOwnByteOrByEditingThatCommitsOrIsPrefixed) {
  // Fields a case does not name are false. Editing alone is not enough: it needs either the
  // immediate commit or a prefix, and these two without editing do not help.
  const struct {
    bool changeable, edit, immediate_commit, prefixed, expected;
  } cases[] = {
      {.expected = false},
      {.changeable = true, .expected = true},
      {.edit = true, .expected = false},
      {.edit = true, .immediate_commit = true, .expected = true},
      {.edit = true, .prefixed = true, .expected = true},
      {.immediate_commit = true, .prefixed = true, .expected = false},
  };
  for (const auto& c : cases) {
    Item item(0, 0);
    item.changeable = c.changeable;
    item.edit = c.edit;
    item.immediate_commit = c.immediate_commit;
    // Set in every pass, also to the empty text, because the context would otherwise keep the
    // prefix of an earlier case.
    SetVariable("sys_ctrlidpfx", Text(c.prefixed ? "p3_" : ""));
    EXPECT_EQ(item.IsChangeable(context_), c.expected)
        << c.changeable << c.edit << c.immediate_commit << c.prefixed;
  }
}

TEST_F(ItemPredicatesTest, ItemModeRulesInOrder) {
  struct Case {
    const char* name;
    void (*change)(Item&);
    std::int32_t mode;
    std::int32_t ignoring_entry;
  };
  // Each case adds one rule to those of the cases after it.
  const Case cases[] = {
      {"control entry",
       [](Item& i) {
         i.control_entry_present = true;
         // The entry's mode 5 wins over the explicit mode 4, and when the entry is ignored the
         // explicit mode answers.
         i.control_entry_mode = 5;
         i.mode_value = JuxLib::CJuxEnum::FromInt64(4);
       },
       5, 4},
      {"explicit mode", [](Item& i) { i.mode_value = JuxLib::CJuxEnum::FromInt64(4); }, 4, 4},
      {"container mark", [](Item& i) { i.container = true; }, 3, 3},
      {"leaf-container mark", [](Item& i) { i.leaf_container = true; }, 3, 3},
      {"child items", [](Item& i) { i.children.Append(new Item(0, 0)); }, 3, 3},
      {"read-only", [](Item&) {}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item item(0, 0);
    // Every case starts read-only and with path mode 2, so the last case, which changes nothing,
    // shows that read-only gives 1 before the path mode is considered.
    item.read_only = true;
    item.attribute_path.mode = 2;
    c.change(item);
    EXPECT_EQ(item.GetItemMode(false), c.mode);
    EXPECT_EQ(item.GetItemMode(true), c.ignoring_entry);
  }
  Item plain(0, 0);
  EXPECT_EQ(plain.GetItemMode(false), 0) << "no attribute path mode";
  // With no other rule in play, the mode of the attribute path is returned as it is.
  plain.attribute_path.mode = 2;
  EXPECT_EQ(plain.GetItemMode(false), 2);
}

TEST_F(ItemPredicatesTest, NamesAndKinds) {
  Item item(0, 0);
  item.name = WytGuiBase::AnsiStr("street");
  item.alternative_name = WytGuiBase::AnsiStr("Road");
  EXPECT_EQ(item.GetEffectiveName().View(), "street") << "alternative name not enabled";
  item.alternative_name_enabled = true;
  EXPECT_EQ(item.GetEffectiveName().View(), "Road");
  // Still enabled, but an empty alternative falls back to the item's name.
  item.alternative_name = WytGuiBase::AnsiStr("");
  EXPECT_EQ(item.GetEffectiveName().View(), "street") << "an empty alternative";

  const std::int64_t kinds[] = {2, 6, 7, 8, 11};
  const bool page_or_container[] = {false, false, true, true, false};
  for (std::size_t k = 0; k < std::size(kinds); ++k) {
    item.value_kind = kinds[k];
    EXPECT_EQ(item.IsPageOrContainerKind(), page_or_container[k]) << kinds[k];
  }
  // The loop leaves the value kind at 11, its last entry, so only the read-only flag is missing
  // here. Kind 6 below then shows that the flag alone is not enough.
  EXPECT_FALSE(item.IsReadOnlyObjectList());
  item.read_only = true;
  EXPECT_TRUE(item.IsReadOnlyObjectList());
  item.value_kind = 6;
  EXPECT_FALSE(item.IsReadOnlyObjectList());

  EXPECT_FALSE(item.HasChildrenWithoutText());
  item.children.Append(new Item(0, 0));
  EXPECT_TRUE(item.HasChildrenWithoutText());
  // The children are still there; the template text is what changes the answer.
  item.template_text = WytGuiBase::AnsiStr("{caption}");
  EXPECT_FALSE(item.HasChildrenWithoutText());
}

TEST_F(ItemPredicatesTest, ControlIdPrefixOfAnItem) {
  // The three entries 3, 0 and 12 are joined with underscores to "3_0_12", and the zero in the
  // middle is kept.
  context_.index_entries[0] = 3;
  context_.index_entries[1] = 0;
  context_.index_entries[2] = 12;
  context_.index_count = 3;
  struct Case {
    const char* name;
    bool generated_ids;
    std::uint32_t option_word;
    const char* given;
    const char* prefix;
  };
  // The stored prefix is used unless ids are generated or option bit 4 (0x10) is set. Then the
  // given prefix is taken, and if that is empty the one made from the index entries.
  const Case cases[] = {
      {"stored", false, 0, "given", "stored_"},
      {"generated ids", true, 0, "given", "given"},
      {"generated ids, nothing given", true, 0, "", "3_0_12"},
      {"option bit 4", false, 0x10, "", "3_0_12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Item item(0, 0);
    item.control_id_prefix = WytGuiBase::AnsiStr("stored_");
    item.option_word = c.option_word;
    // Set in each pass because the flag lives in the shared context and not in the new item.
    context_.generated_ids = c.generated_ids;
    EXPECT_EQ(item.GetControlIdPrefix(context_, WytGuiBase::AnsiStr(c.given)).View(), c.prefix);
  }
}

class UserFlagSettingTest : public ItemPredicatesTest {
 protected:
  // The registry outlives the test, so its scripted answers must not reach the next one.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // Has the user's model name an object (or none) whose action answers
  // `answer`.
  void ScriptUserModel(bool names_object, const CJuxValue& answer) {
    ScriptUserModelAnswer(
        names_object ? JuxLib::CJuxObject(Object(Documents::kFolderObject)) : JuxLib::CJuxObject(),
        answer);
  }
};

TEST_F(UserFlagSettingTest, TheUsersModelAnswersTheSetting) {
  struct Case {
    const char* name;
    bool names_object;
    CJuxValue answer;
    bool setting;
  };
  const Case cases[] = {
      {"true", true, JuxLib::CJuxBoolean::FromBool(true), true},
      {"false", true, JuxLib::CJuxBoolean::FromBool(false), false},
      {"no object", false, JuxLib::CJuxBoolean::FromBool(true), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the scripted answer and the recorded calls of the case before.
    JuxLib::ActionRegistry::Get().Reset();
    ScriptUserModel(c.names_object, c.answer);
    EXPECT_EQ(ReadUserFlagSetting(context_), c.setting);
  }
  // Only calls of the last case are left, in which the model named no object, so the scripted true
  // was never asked for.
  const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_AnswerUserValue);
  EXPECT_TRUE(calls.empty()) << "nothing asked without an object";
  ScriptUserModel(true, JuxLib::CJuxBoolean::FromBool(true));
  ASSERT_TRUE(ReadUserFlagSetting(context_));
  const auto asked = JuxLib::ActionRegistry::Get().GetCalls(JuxId_AnswerUserValue);
  // The registry held no calls before this single read, so exactly one must be recorded now.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(asked[0].arguments[0]).GetID(), JuxId_UserFlagSetting);
}

TEST_F(ItemPredicatesTest, ObjectFlagOfAListUnlessFiltered) {
  constexpr JuxLib::ObjectId kListDefinition = JuxLib::MakeId(500, 30);
  constexpr JuxLib::ObjectId kStartsEmpty = JuxLib::MakeId(500, 130);
  constexpr JuxLib::ObjectId kStartsFull = JuxLib::MakeId(500, 131);
  JuxLib::ModelBuilder b;
  b.SetEntry("lists");
  b.Attribute(JuxId_listfiltered, "listfiltered", JuxLib::Meta::kBooleanAttribute,
              JuxLib::Meta::Sys(17));
  b.Class(kListDefinition, "ListDefinition", {JuxLib::Meta::kComponentObject},
          {JuxId_listfiltered});
  b.Object(kStartsEmpty, kListDefinition, "startsempty");
  b.Object(kStartsFull, kListDefinition, "startsfull");
  // Only this object gets the attribute's value; the other is left without one and must answer
  // false.
  b.Set(kStartsEmpty, JuxId_listfiltered, JuxLib::CJuxBoolean::FromBool(true));
  ASSERT_TRUE(b.Commit()) << b.GetError();

  Item item(0, 0);
  ValueListContext list;
  EXPECT_FALSE(IsObjectFlagSet(list, context_)) << "no item";
  list.item = &item;
  item.definition = Object(kStartsFull);
  EXPECT_FALSE(IsObjectFlagSet(list, context_));
  item.definition = Object(kStartsEmpty);
  EXPECT_TRUE(IsObjectFlagSet(list, context_));
  // The definition still has its flag set, but filter texts alone are enough to turn the answer to
  // false.
  list.has_filter_texts = true;
  EXPECT_FALSE(IsObjectFlagSet(list, context_));
  // Taken back so that the filter conditions are tested on their own.
  list.has_filter_texts = false;
  list.has_filter_conditions = true;
  EXPECT_FALSE(IsObjectFlagSet(list, context_));
}

}  // namespace
