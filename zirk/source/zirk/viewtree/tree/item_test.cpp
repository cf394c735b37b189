/*
 * Checks what an item answers once its fields are filled by hand on the fixture's `context_`, with
 * no page written. Values and attribute paths are looked up along the `parent` links, while
 * properties, access state and the loaded state belong to the item itself. Preparation ties these
 * together: a new `request_serial` makes an active item drop its kept answer. The last part builds
 * a view with nested pages and containers and counts how many items its destructor deletes.
 */
#include "viewtree/item/item.h"

#include "h/juxrefs.h"
#include "viewtree/testing/viewtreetest.h"
#include "viewtree/tree/appview.h"
#include "viewtree/tree/columnitem.h"
#include "viewtree/tree/page.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::Testing::Documents;

// The helpers turn value arrays into plain vectors, so that one EXPECT_EQ compares the length, the
// order and the content of a list.
class ItemTest : public ViewTreeTest {
 protected:
  // An item named `name` under `parent` (null: on a page) showing the
  // attribute definitions `definitions`.
  static void Place(Item& item, const char* identifier_path, Item* parent,
                    std::initializer_list<JuxLib::ObjectId> definitions) {
    item.identifier_path = WytGuiBase::AnsiStr(identifier_path);
    item.parent = parent;
    // The definitions are appended, so placing an item twice would lengthen its path instead of
    // replacing it.
    for (JuxLib::ObjectId id : definitions) item.attribute_path.Append(Object(id), true, 0);
  }
  static std::vector<JuxLib::ObjectId> Ids(const CJuxValueArray& list) {
    std::vector<JuxLib::ObjectId> ids;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
      ids.push_back(JuxLib::CJuxObject::FromValue(list[i]).GetID());
    }
    return ids;
  }
  static std::vector<std::int64_t> Numbers(const CJuxValueArray& list) {
    std::vector<std::int64_t> numbers;
    for (std::uint32_t i = 0; i < list.GetCount(); ++i) numbers.push_back(list[i].ToInteger());
    return numbers;
  }
};

// After the scope's eighteen slots and the destructor come the item's own
// operations, then the column's.
TEST(ItemSlotsTest, TheItemsOwnOperationsFollowTheDestructor) {
  // Only positions are compared: at least one slot must lie between SetSelection and SetupFrom,
  // and the next three must be adjacent. Inserting or reordering a virtual function among them
  // fails here.
  const std::size_t setup_from = SlotOf(&Item::SetupFrom);
  EXPECT_GT(setup_from, SlotOf(&IEngineViewScope::SetSelection) + 1);
  EXPECT_EQ(SlotOf(&Item::Setup), setup_from + 1);
  EXPECT_EQ(SlotOf(&Item::UpdateAccessState), setup_from + 2);
  EXPECT_EQ(SlotOf(&ColumnItem::Prepare), setup_from + 3);
}

TEST_F(ItemTest, ValuesComeFromTheNearestItemWithASlot) {
  // The fallback for reading when no item up the chain has a slot. Writing has no such fallback
  // and answers E_UNEXPECTED.
  context_.object = Text("context object");
  Item top(0, 0);
  Item middle(0, 0);
  Item child(0, 0);
  middle.parent = &top;
  child.parent = &middle;

  CJuxValue value;
  ASSERT_EQ(child.GetValue(&context_, &value), S_OK);
  EXPECT_EQ(TextOf(value), "context object") << "no slot on the chain";
  EXPECT_EQ(child.SetValue(&context_, Text("lost")), E_UNEXPECTED);
  // Filled beforehand because GetContextValue answers S_OK even when it finds nothing; only the
  // unchanged text shows that it wrote nothing.
  value = Text("untouched");
  ASSERT_EQ(child.GetContextValue(&context_, &value), S_OK);
  EXPECT_EQ(TextOf(value), "untouched");
  // The refused write of "lost" must not have landed in the object that reads fall back to.
  EXPECT_EQ(TextOf(context_.object), "context object");

  CJuxValue top_value = Text("top");
  CJuxValue top_context = Text("top context");
  // The slots are pointers to values held outside the item, so a write through the child changes
  // `top_value` itself. `middle` has no slot and is passed over.
  top.value_slot = &top_value;
  top.context_value = &top_context;
  ASSERT_EQ(child.GetValue(&context_, &value), S_OK);
  EXPECT_EQ(TextOf(value), "top");
  ASSERT_EQ(child.SetValue(&context_, Text("set")), S_OK);
  EXPECT_EQ(TextOf(top_value), "set");
  ASSERT_EQ(child.GetContextValue(&context_, &value), S_OK);
  EXPECT_EQ(TextOf(value), "top context");

  CJuxValue own = Text("own");
  // A slot of the child's own now hides the outer one: "mine" stops at the child and `top_value`
  // keeps "set".
  child.value_slot = &own;
  ASSERT_EQ(child.SetValue(&context_, Text("mine")), S_OK);
  EXPECT_EQ(TextOf(own), "mine");
  EXPECT_EQ(TextOf(top_value), "set");
}

TEST_F(ItemTest, TheAttributePathRunsFromTheOutermostItem) {
  Item parent(0, 0);
  Item child(0, 0);
  Place(parent, "p", nullptr, {Documents::kOwner});
  Place(child, "p_c", &parent, {Documents::kTitle});
  std::uint32_t parent_row = 4;
  std::uint32_t child_row = 2;
  // The item points at its row number instead of holding it, so both counters must stay alive
  // while the path is read.
  parent.index_slot = &parent_row;
  child.index_slot = &child_row;

  CJuxValueArray definitions;
  CJuxValueArray indices;
  ASSERT_EQ(child.GetAttributePath(&context_, &definitions, &indices), S_OK);
  EXPECT_EQ(Ids(definitions),
            (std::vector<JuxLib::ObjectId>{Documents::kOwner, Documents::kTitle}));
  // Each item has one definition here, so each gives its own row: 4 from the parent, then 2 from
  // the child.
  EXPECT_EQ(Numbers(indices), (std::vector<std::int64_t>{4, 2}));

  // Three definitions of its own: index 0 for all but the last; a middle
  // item without definitions adds nothing; no index slot is row 0.
  Item middle(0, 0);
  Item deep(0, 0);
  Place(middle, "p_m", &parent, {});
  Place(deep, "p_m_d", &middle, {Documents::kOwner, Documents::kNote, Documents::kTitle});
  definitions.Clear();
  indices.Clear();
  ASSERT_EQ(deep.GetAttributePath(&context_, &definitions, &indices), S_OK);
  // One definition from the parent and three from `deep` make four. The indices run alongside: 4
  // for the parent, 0 and 0 for the first two of `deep`, and 0 for its last because it has no
  // index slot.
  EXPECT_EQ(definitions.GetCount(), 4u);
  EXPECT_EQ(Numbers(indices), (std::vector<std::int64_t>{4, 0, 0, 0}));
}

TEST_F(ItemTest, StoredScopeVariablesAnswerTheAttributePathWithBit62) {
  Item parent(0, 0);
  Item child(0, 0);
  Place(parent, "p", nullptr, {Documents::kOwner});
  Place(child, "p_c", &parent, {Documents::kTitle});
  // The one is widened to 64 bits before the shift; shifting a 32-bit one by 62 would be
  // undefined.
  child.stored_flags |= std::uint64_t{1} << 62;

  CJuxValueArray definitions;
  CJuxValueArray indices;
  ASSERT_EQ(child.GetAttributePath(&context_, &definitions, &indices), S_OK);
  // The bit alone changes nothing: without the variables the path is still put together from
  // parent and child.
  EXPECT_EQ(definitions.GetCount(), 2u) << "no stored lists: computed";

  // The variable names are the item's identifier path "p_c" followed by a fixed suffix, so a
  // different identifier path would not find them.
  SetVariable(
      "p_c_attrpathattrdefs",
      JuxLib::CJuxValueArray::FromObjects(
          std::vector<CJuxValue>{Object(Documents::kNote), Object(Documents::kPages)}.data(), 2));
  // A single integer instead of a list; it is read as a list of one. Its count need not match the
  // two definitions.
  SetVariable("p_c_attrpathindices", JuxLib::CJuxInteger::FromInt64(9));
  definitions.Clear();
  indices.Clear();
  ASSERT_EQ(child.GetAttributePath(&context_, &definitions, &indices), S_OK);
  // The stored definitions replace the computed path as a whole: the parent's definition is not
  // put in front of them.
  EXPECT_EQ(Ids(definitions), (std::vector<JuxLib::ObjectId>{Documents::kNote, Documents::kPages}));
  EXPECT_EQ(Numbers(indices), (std::vector<std::int64_t>{9}));
}

TEST_F(ItemTest, PropertiesOfTheItemItself) {
  Item item(0, 0);
  item.identifier_path = WytGuiBase::AnsiStr("page_item");
  CJuxValue value;
  ASSERT_EQ(item.GetProperty(&context_, 3, &value), S_OK);
  EXPECT_EQ(TextOf(value), "page_item");
  // S_FALSE is a success code too, so the exact value has to be compared; a test for success could
  // not tell a cleared flag from a set one.
  EXPECT_EQ(item.GetProperty(&context_, 18, &value), S_FALSE);
  item.property18 = true;
  EXPECT_EQ(item.GetProperty(&context_, 18, &value), S_OK);
  EXPECT_EQ(item.GetProperty(&context_, 4711, &value), S_FALSE) << "no entry";

  // The value setting is computed once per preparation, also when empty.
  ASSERT_EQ(item.GetProperty(&context_, 60, &value), S_OK);
  // The status stands for "computed, and there was nothing", which keeps the empty result apart
  // from one not asked for yet.
  EXPECT_EQ(item.value_setting.GetTag(), JuxLib::JuxTag::kStatus);
  EXPECT_EQ(item.value_setting.GetResult(), S_OK);
  item.active = true;
  // A serial the item has not been prepared under; with `active` set, preparation turns the kept
  // status back to S_FALSE.
  context_.request_serial = 3;
  ASSERT_EQ(item.PrepareItem(context_, false), S_OK);
  EXPECT_EQ(item.value_setting.GetResult(), S_FALSE);
}

TEST_F(ItemTest, AnItemIsPreparedOncePerRequest) {
  ColumnItem column(0);
  column.complex = true;
  context_.request_serial = 5;
  // S_OK is planted as a marker. Preparation sets it to S_FALSE, so the marker shows after each
  // call whether the preparation really ran.
  SetStatusValue(column.value_setting, S_OK);
  ASSERT_EQ(column.Prepare(context_, false), S_OK);
  EXPECT_EQ(column.value_setting.GetResult(), S_OK) << "an inactive item is left alone";
  // The `complex` flag is cleared even for an inactive item; only the rest of the preparation is
  // skipped.
  EXPECT_FALSE(column.complex);

  column.active = true;
  ASSERT_EQ(column.Prepare(context_, false), S_OK);
  EXPECT_EQ(column.value_setting.GetResult(), S_FALSE);
  SetStatusValue(column.value_setting, S_OK);
  // Still serial 5, so this call does nothing and the marker survives.
  ASSERT_EQ(column.Prepare(context_, false), S_OK);
  EXPECT_EQ(column.value_setting.GetResult(), S_OK) << "already prepared in this request";
  // With true the preparation runs again although the serial is the same.
  ASSERT_EQ(column.Prepare(context_, true), S_OK);
  EXPECT_EQ(column.value_setting.GetResult(), S_FALSE);
}

TEST_F(ItemTest, TheAccessStateOfAnItemThatCannotBeWrittenIsCleared) {
  struct Case {
    bool candidate;
    bool multiple;
    bool dispatcher_option3;
    bool zoom_target;
    bool always_writable;
    bool access_state;
  };
  const Case cases[] = {
      {false, true, false, false, false, false},  // no candidate: the flag
      {true, false, false, false, false, true},   // single-valued: the flag
      {true, true, true, false, false, true},     // dispatcher option 3
      {true, true, false, false, false, false},   // cannot be written
      {true, true, false, false, true, true},     // always writable
      {true, true, false, true, false, true},     // a zoom-in target
  };
  // Where the item can be written, anna's access types on it decide.
  GrantEditors(JuxLib::MakeId(500, 310), {JuxId_unnamed_1_449});
  for (const Case& c : cases) {
    // `c` refers into the array, so the difference is the row number that a failure message shows.
    SCOPED_TRACE(&c - cases);
    Item item(0, 0);
    item.object = Object(JuxLib::Testing::Documents::kLetterObject);
    item.candidate = c.candidate;
    item.multiple = c.multiple;
    item.always_writable = c.always_writable;
    // The context is shared by all rows, so the options and the zoom target are set anew for each;
    // otherwise option 3 from the third row would decide the fourth.
    context_.dispatcher_options.Clear();
    if (c.dispatcher_option3) context_.dispatcher_options.Append(JuxLib::CJuxEnum::FromInt64(3));
    context_.zoom_target = c.zoom_target ? Text("target") : CJuxValue();
    // Starts from the opposite of the expected state, so a call that left the setting alone would
    // fail. The update therefore has to set the flag as well as clear it.
    item.settings.access_state = !c.access_state;
    ASSERT_EQ(item.UpdateAccessState(context_, context_.transaction), S_OK);
    EXPECT_EQ(item.settings.access_state, c.access_state);
  }
}

TEST_F(ItemTest, TheStateIsReadOnceUntilTheReset) {
  Item item(0, 0);
  item.identifier_path = WytGuiBase::AnsiStr("page_item");
  CJuxValue state;
  ASSERT_EQ(item.GetState(&context_, &state), S_OK);
  ASSERT_EQ(state.GetTag(), JuxLib::JuxTag::kDictionary);
  // The mark is written through the first answer and read through the second. It is found only if
  // both refer to one dictionary, so a second reading from the source would lose it.
  JuxLib::CJuxDictionary::FromValue(state).SetEntryValue("mark", Text("kept"));
  CJuxValue again;
  ASSERT_EQ(item.GetState(&context_, &again), S_OK);
  EXPECT_EQ(TextOf(JuxLib::CJuxDictionary::FromValue(again).GetEntryValue("mark")), "kept");
  // The reset puts the state back to "not loaded", which is what makes the next GetState read it
  // again.
  item.ResetPosition();
  EXPECT_TRUE(ViewManager::IsNotLoaded(item.state));
}

// ---- Release

// An item that counts its destructions.
class CountedItem : public Item {
 public:
  // Only a reference to the counter is kept, so the counter must outlive the item.
  explicit CountedItem(int& destroyed) : Item(0, 0), destroyed_(destroyed) {}
  // Counted only when the deletion goes through the virtual destructor of Item, since the
  // containers know just the base type.
  ~CountedItem() override { ++destroyed_; }

 private:
  int& destroyed_;
};

TEST_F(ItemTest, AViewReleasesEveryItemAndPageOfEveryLevelOnce) {
  int destroyed = 0;
  {
    // The view lives in an inner block so that its destructor has run before the count is
    // compared.
    AppView view;
    Page* page = new Page;
    view.pages.Append(page);
    page->items.Append(new CountedItem(destroyed));
    auto* container = new CountedItem(destroyed);
    page->items.Append(container);
    container->children.Append(new CountedItem(destroyed));
    Page* tab = new Page;
    container->pages.Append(tab);
    tab->items.Append(new CountedItem(destroyed));
    Page* nested = new Page;
    page->pages.Append(nested);
    Page* deeper = new Page;
    nested->pages.Append(deeper);
    deeper->items.Append(new ColumnItem(0));
    deeper->items.Append(new CountedItem(destroyed));
    view.attribute_writers.Append(new VCControlWriter);
  }
  // Two items on the first page, one child of the container, one on its tab and one two pages down
  // make five. The ColumnItem is not counted. A forgotten level would give fewer, a second
  // deletion more.
  EXPECT_EQ(destroyed, 5);
}

}  // namespace
