/*
 * Checks the operations that work on the processing context and on items: pushing index paths,
 * joining template texts, merging dictionaries, loading the user's settings, and deciding access
 * state and aggregate lines. Most cases share the fixture's `context_`, whose index path, target
 * and request serial carry over from one call to the next, so the order of calls within a test
 * matters. The access tests either grant types to the user or script the action that asks for
 * them. The aggregate tests depend on preparation to drop an answer that was kept.
 */
#include "viewtree/item/scopeoperations.h"

#include "h/juxrefs.h"
#include "juxlib/action.h"
#include "juxlib/method.h"
#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/item/item.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/setup/templatetext.h"
#include "viewtree/testing/viewtreetest.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;
using JuxLib::Testing::Documents;

class ScopeOperationsTest : public ViewTreeTest {
 protected:
  // Builds a new dictionary on each call, so a case that merges into one does not alter the next
  // case's target.
  static CJuxDictionary Dictionary(
      std::initializer_list<std::pair<const char*, CJuxValue>> entries) {
    CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    for (const auto& [key, value] : entries) dictionary.SetEntryValue(key, value);
    return dictionary;
  }
};

// ---- Index paths

TEST_F(ScopeOperationsTest, PushPathIndexKeeps128LevelsAndCutsBelowThePushedOne) {
  for (std::uint32_t depth = 0; depth < 5; ++depth) {
    ASSERT_EQ(PushPathIndex(context_, depth, depth + 10, nullptr), S_OK);
  }
  // The loop left the five entries 10 to 14. Writing 7 at depth 2 leaves 10, 11, 7: the count
  // becomes the depth plus one, and the deeper entries no longer belong to the path.
  ASSERT_EQ(PushPathIndex(context_, 2, 7, nullptr), S_OK);
  EXPECT_EQ(context_.index_count, 3u);
  EXPECT_EQ(context_.index_entries[2], 7u);

  // Depth 127 is the last one allowed and makes the count 128. The push may jump there from a path
  // of three levels.
  EXPECT_EQ(PushPathIndex(context_, 127, 1, nullptr), S_OK);
  EXPECT_EQ(context_.index_count, 128u);
  const auto before = context_.index_entries;
  EXPECT_EQ(PushPathIndex(context_, 128, 2, nullptr), E_FAIL);
  // This depth is above the largest signed 32-bit number; a signed comparison would take it for a
  // negative one and let it through. A refused push must leave count and entries as they were.
  EXPECT_EQ(PushPathIndex(context_, 4000000000u, 2, nullptr), E_FAIL);
  EXPECT_EQ(context_.index_count, 128u);
  EXPECT_EQ(context_.index_entries, before);
}

TEST_F(ScopeOperationsTest, PushPathIndexFindsTheTargetItemsPathOnce) {
  Item other(0, 0);
  Item target(0, 0);
  other.identifier_path = WytGuiBase::AnsiStr("page_other");
  target.identifier_path = WytGuiBase::AnsiStr("page_target");
  // Set before the first push, because the target's path is recorded while its index is pushed and
  // is not searched for afterwards.
  context_.target_identifier = "page_target";
  // Without an item the index only joins the path; there is nothing to compare with the target.
  ASSERT_EQ(PushPathIndex(context_, 0, 3, nullptr), S_OK);
  ASSERT_EQ(PushPathIndex(context_, 1, 0, &other), S_OK);
  EXPECT_FALSE(context_.target_found);
  ASSERT_EQ(PushPathIndex(context_, 2, 12, &target), S_OK);
  EXPECT_TRUE(context_.target_found);
  // The indices at depths 0, 1 and 2, which are 3, 0 and 12, joined by underscores.
  EXPECT_EQ(context_.found_target_path, "3_0_12");
  // The same item again in another row: the entry at depth 2 becomes 13, but the recorded path
  // does not follow.
  ASSERT_EQ(PushPathIndex(context_, 2, 13, &target), S_OK);
  EXPECT_EQ(context_.found_target_path, "3_0_12") << "the first find stays";
}

// ---- Records

TEST(TemplateTextTest, TheCombinedTextJoinsCaptionAndDescription) {
  struct Case {
    const char* caption;
    const char* description;
    bool combine;
    const char* combined;
  };
  const Case cases[] = {
      {"Save", "Saves it", true, "Save Saves it"},
      {"Save", "Saves it", false, "Save"},
      {"", "Saves it", true, "Saves it"},
      {"Save", "", true, "Save"},
      {"", "", true, ""},
  };
  // The blank between the two appears only when both have text, so an empty side leaves no stray
  // blank. Without `combine` the description is dropped.
  for (const Case& c : cases) {
    TemplateText text;
    text.caption = WytGuiBase::AnsiStr(c.caption);
    text.description = WytGuiBase::AnsiStr(c.description);
    EXPECT_EQ(text.GetCombined(c.combine).View(), c.combined) << c.caption << "|" << c.description;
  }
}

TEST_F(ScopeOperationsTest, TheZoomValueIsMovedIn) {
  CJuxValue value = Text("zoom");
  context_.zoom_value = Text("old");
  context_.MoveZoomValueIn(value);
  EXPECT_EQ(TextOf(context_.zoom_value), "zoom");
  // The caller's value is emptied by the move, so it must not be read as the zoom value
  // afterwards.
  EXPECT_EQ(value.GetTag(), JuxLib::JuxTag::kUnset);
}

TEST_F(ScopeOperationsTest, DictionariesMergeAsDeepAsAsked) {
  const CJuxDictionary source =
      Dictionary({{"plain", Text("new")}, {"inner", Dictionary({{"b", Text("2")}})}});
  struct Case {
    int depth;
    const char* plain;
    const char* b;
  };
  // Each level of dictionaries takes one step of the depth.
  const Case cases[] = {{0, "old", ""}, {1, "new", ""}, {2, "new", "2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    // The merge writes into its target, so each depth starts from a new one.
    CJuxDictionary target =
        Dictionary({{"plain", Text("old")}, {"inner", Dictionary({{"a", Text("1")}})}});
    // At depth 1 "plain" is overwritten, but "inner" would need a second step and stays as it was,
    // holding "a" and no "b". At depth 2 "inner" is merged entry by entry and not replaced, so it
    // holds both.
    ASSERT_EQ(MergeDictionaryDeep(target, source, c.depth), S_OK);
    EXPECT_EQ(TextOf(target.GetEntryValue("plain")), c.plain);
    const CJuxDictionary inner = CJuxDictionary::FromValue(target.GetEntryValue("inner"));
    EXPECT_TRUE(inner.HasEntry("a"));
    // An entry that is missing reads as empty text, which is what the first two cases expect of
    // "b".
    EXPECT_EQ(TextOf(inner.GetEntryValue("b")), c.b);
  }
}

TEST_F(ScopeOperationsTest, TheUsersSettingsDictionaryIsLoadedOnce) {
  const CJuxValue& settings = LoadUserEnvironmentDictionary(context_);
  ASSERT_EQ(settings.GetTag(), JuxLib::JuxTag::kDictionary) << "an empty one without settings";
  // The mark goes into the returned dictionary itself. Finding it after the second call shows that
  // the loaded one was handed out again.
  CJuxDictionary::FromValue(settings).SetEntryValue("mark", Text("kept"));
  const CJuxValue& again = LoadUserEnvironmentDictionary(context_);
  EXPECT_EQ(TextOf(CJuxDictionary::FromValue(again).GetEntryValue("mark")), "kept");
}

// ---- Access state

class AccessStateTest : public ScopeOperationsTest {
 protected:
  // A multiple-value candidate that may be written, showing the letter.
  void SetUp() override {
    ScopeOperationsTest::SetUp();
    item_.candidate = true;
    item_.multiple = true;
    // Makes the item count as writable, so that the user's access types alone decide; an item that
    // cannot be written would lose the state before they matter.
    item_.always_writable = true;
    item_.object = Object(Documents::kLetterObject);
  }
  // The registry is shared by the whole process, so a scripted action would otherwise still answer
  // in later tests.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  bool AccessState() {
    // Starts from true, so that a false answer can only come from the update.
    item_.settings.access_state = true;
    EXPECT_EQ(item_.UpdateAccessState(context_, context_.transaction), S_OK);
    return item_.settings.access_state;
  }

  Item item_{0, 0};
};

TEST_F(AccessStateTest, TheUsersAccessTypesOnTheObjectDecide) {
  struct Case {
    const char* name;
    std::vector<ObjectId> granted;
    ObjectId object;
    bool access;
  };
  const Case cases[] = {
      {"read and change only", {}, Documents::kLetterObject, false},
      {"the first type", {JuxId_unnamed_1_449}, Documents::kLetterObject, true},
      {"the last type alone", {JuxId_unnamed_1_450}, Documents::kLetterObject, true},
      {"the middle type", {JuxId_unnamed_1_448}, Documents::kLetterObject, true},
      {"no object", {JuxId_unnamed_1_448}, 0, false},
  };
  // Any one of the three types is enough, whichever place it has in the list. Without an object
  // even a granted type gives no access.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (!c.granted.empty()) GrantEditors(JuxLib::MakeId(500, 310), c.granted);
    item_.object = c.object != 0 ? CJuxValue(Object(c.object)) : CJuxValue();
    EXPECT_EQ(AccessState(), c.access);
  }
}

TEST_F(AccessStateTest, TheUserIsAskedForTheThreeTypesOnTheItemsObject) {
  // The script returns success without touching the list it was given, so every type asked for
  // counts as held although none was granted.
  JuxLib::ActionRegistry::Get().Script(JuxId_KeepHeldAccessTypes,
                                       [](JuxLib::ActionContext&) { return S_OK; });
  EXPECT_TRUE(AccessState()) << "the user kept every type";
  const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_KeepHeldAccessTypes);
  // The three types go out in one question, not in one call each.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].target.GetID(), Documents::kAnna);
  // The fourth is the action's own answer, which the test does not read.
  ASSERT_EQ(calls[0].arguments.size(), 4u);
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(calls[0].arguments[0]).GetID(), Documents::kLetterObject);
  EXPECT_EQ(calls[0].arguments[1].ToInteger(), 2);
  std::vector<ObjectId> asked;
  for (std::uint32_t i = 0; i < calls[0].arguments[2].GetValueCount(); ++i) {
    asked.push_back(
        JuxLib::CJuxObject::FromValue(JuxLib::CJuxValueArray::GetData(calls[0].arguments[2])[i])
            .GetID());
  }
  // The order is compared as well, so rearranging the types in the query fails here.
  EXPECT_EQ(asked,
            (std::vector<ObjectId>{JuxId_unnamed_1_449, JuxId_unnamed_1_448, JuxId_unnamed_1_450}));
}

TEST_F(AccessStateTest, AFailedQueryHoldsNoType) {
  // Granted on purpose: this type would give access if the query worked, so the refusal must come
  // from the failure.
  GrantEditors(JuxLib::MakeId(500, 310), {JuxId_unnamed_1_449});
  // The failing action leaves the asked list full. The result code has to be looked at before the
  // list, or the three types would pass as held.
  JuxLib::ActionRegistry::Get().Script(JuxId_KeepHeldAccessTypes,
                                       [](JuxLib::ActionContext&) { return E_FAIL; });
  EXPECT_FALSE(AccessState()) << "the asked list is no answer";
}

// ---- Aggregate lines

class AggregateLinesTest : public ScopeOperationsTest {
 protected:
  // An active, shown list entry: the state in which the item's own rules
  // are asked.
  static void MakeListEntry(Item& item) {
    item.active = true;
    item.list_entry = true;
  }
  // A list-entry child of item_ whose own rule (property 8) says `answer`.
  Item& AddChild(bool answer) {
    auto* child = new Item(0, 0);
    MakeListEntry(*child);
    // The vector may move its pointers as it grows, but each property stays where it was
    // allocated, so the raw pointers in earlier children remain valid.
    entries_.push_back(std::make_unique<ItemProperty>());
    entries_.back()->id = JuxLib::CJuxEnum::FromInt64(8);
    entries_.back()->flag = answer;
    child->settings.Set(8, entries_.back().get());
    // The child now belongs to `item_`, which deletes it; the caller gets a reference only.
    item_.children.Append(child);
    return *child;
  }

  static JuxLib::CJuxExpression Parsed() { return JuxLib::CJuxExpression::Parse("true", 2); }

  // The entries outlive the items that point at them.
  std::vector<std::unique_ptr<ItemProperty>> entries_;
  // Declared after `entries_`, and members are destroyed in reverse order, so the items go before
  // the properties they point at.
  Item item_{0, 0};
};

TEST_F(AggregateLinesTest, TheItemsOwnRules) {
  // Static because the cases hold plain function pointers: a lambda converts to one only without
  // captures, and it can use a static variable without capturing it.
  static std::uint8_t read = 1;
  struct Case {
    const char* name;
    void (*change)(Item&);
    bool lines;
  };
  const Case cases[] = {
      {"no rule", [](Item&) {}, false},
      {"inactive", [](Item& i) { i.active = false; }, false},
      {"not shown", [](Item& i) { i.shown = false; }, false},
      {"no list entry", [](Item& i) { i.list_entry = false; }, false},
      {"a visible condition", [](Item& i) { i.expressions[Item::kVisible] = Parsed(); }, true},
      {"a changeable condition", [](Item& i) { i.expressions[Item::kChangeable] = Parsed(); },
       true},
      {"a condition under option bit 1",
       [](Item& i) {
         // The condition alone would answer true, as the row for a visible condition shows; 0x2,
         // which is bit 1, takes that back.
         i.expressions[Item::kVisible] = Parsed();
         i.option_word = 0x2;
       },
       false},
      {"posted fields read", [](Item& i) { i.fields_read = &read; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new item for each case, since the answer is kept in the item and would otherwise carry
    // over.
    Item item(0, 0);
    MakeListEntry(item);
    c.change(item);
    EXPECT_EQ(item.CheckAggregateLines(context_), c.lines);
  }
  Item posted(0, 0);
  MakeListEntry(posted);
  PostedFieldList fields;
  // An attached but empty list is not enough; at least one field name must be in it.
  posted.posted_fields = &fields;
  EXPECT_FALSE(posted.CheckAggregateLines(context_)) << "no field posted";
  // The false answer just given is kept, so a field added now would go unnoticed. Since the serial
  // has not changed, true is passed to have the item prepared again.
  ASSERT_EQ(posted.PrepareItem(context_, true), S_OK);
  fields.names.Append(WytGuiBase::AnsiStr("p3_0"));
  EXPECT_TRUE(posted.CheckAggregateLines(context_));
}

TEST_F(AggregateLinesTest, ChildrenAnswerAndTheAnswerIsKeptUntilTheNextPreparation) {
  MakeListEntry(item_);
  context_.request_serial = 1;
  // The first child says no, so the question has to go on to the second.
  Item& first = AddChild(false);
  AddChild(true);
  EXPECT_TRUE(item_.CheckAggregateLines(context_)) << "the second child has them";
  EXPECT_EQ(first.prepared_serial, 1u) << "each child is prepared before it is asked";

  // The last entry belongs to the second child, the only one that said yes. The item still answers
  // true because it does not ask its children again.
  entries_.back()->flag = false;
  EXPECT_TRUE(item_.CheckAggregateLines(context_)) << "kept";
  // The new serial lets the preparation drop the item's kept answer; the children are then
  // prepared and asked under serial 2, and both say no.
  context_.request_serial = 2;
  ASSERT_EQ(item_.PrepareItem(context_, false), S_OK);
  EXPECT_FALSE(item_.CheckAggregateLines(context_)) << "item and children ask again";
}

}  // namespace
