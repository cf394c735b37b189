#include "viewtree/item/itemcontainer.h"

#include "viewtree/item/item.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/testing/viewtreetest.h"
#include "viewtree/tree/appview.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using JuxLib::Testing::Documents;

class ItemContainerTest : public ViewTreeTest {
 protected:
  // A child that takes input, changed by `change`.
  Item& Add(const std::function<void(Item&)>& change = [](Item&) {}) {
    auto* item = new Item(0, 0);
    item->active = true;
    change(*item);
    container_.Append(item);
    return *item;
  }
  static void Excluded(Item& item) { item.excluded = true; }
  static void HiddenByEntry(Item& item) {
    item.control_entry_present = true;
    item.control_entry_hidden = true;
  }
  static void ValueKind2(Item& item) { item.value_kind = 2; }

  Item* Nth(std::uint32_t n) { return FindNthActiveItem(context_, container_, n, {}); }

  ItemContainer container_;
  AppView view_;
};

TEST_F(ItemContainerTest, WhatTakesInput) {
  struct Case {
    const char* what;
    std::function<void(Item&)> change;
    bool focusable;
    bool shown_value;
  } cases[] = {
      {"a plain active item", [](Item&) {}, true, true},
      {"value kind 1", [](Item& i) { i.value_kind = 1; }, true, true},
      {"value kind 4", [](Item& i) { i.value_kind = 4; }, true, true},
      {"value kind 2", ValueKind2, false, false},
      {"inactive", [](Item& i) { i.active = false; }, false, false},
      {"excluded", Excluded, false, false},
      {"hidden by its control entry", HiddenByEntry, false, true},
      {"an entry that does not hide", [](Item& i) { i.control_entry_present = true; }, true, true},
      {"suppressed once", [](Item& i) { i.suppressed[1] = true; }, true, true},
      {"suppressed twice",
       [](Item& i) {
         i.suppressed = {true, true};
       },
       true, false},
  };
  for (const Case& c : cases) {
    Item item(0, 0);
    item.active = true;
    c.change(item);
    EXPECT_EQ(IsFocusable(item), c.focusable) << c.what;
    EXPECT_EQ(item.IsShownValueItem(), c.shown_value) << c.what;
  }
}

TEST_F(ItemContainerTest, TheOnlyChildTakingInputIsFoundWhereverItStands) {
  Add(Excluded);
  Add(HiddenByEntry);
  Item& third = Add();
  container_.SetCursor(nullptr);
  EXPECT_EQ(container_.GetFocusItem(), &third);
  EXPECT_EQ(container_.GetCursor(), nullptr) << "a focus found leaves the cursor";
  EXPECT_EQ(container_.CountActiveItems(), 1u);
  EXPECT_EQ(container_.FindOnlyActiveItem(), &third);
  EXPECT_EQ(Nth(0), &third);
  EXPECT_EQ(Nth(1), nullptr);
}

TEST_F(ItemContainerTest, WithoutChildrenTakingInputTheFirstChildIsTheFocus) {
  EXPECT_EQ(container_.GetFocusItem(), nullptr) << "empty";
  EXPECT_EQ(container_.GetCursor(), nullptr);

  Item& first = Add(ValueKind2);
  Add(Excluded);
  container_.SetCursor(nullptr);
  EXPECT_EQ(container_.GetFocusItem(), &first);
  ASSERT_NE(container_.GetCursor(), nullptr);
  EXPECT_EQ(container_.GetCursor()->element, &first) << "remembered";
  EXPECT_EQ(container_.FindOnlyActiveItem(), nullptr);
  EXPECT_EQ(container_.CountActiveItems(), 0u);
  container_.tracks_items = false;
  EXPECT_EQ(container_.CountActiveItems(), 2u) << "an untracked container answers its count";
}

TEST_F(ItemContainerTest, TheNthActiveChildCountsThePreparedAndShownOnes) {
  context_.request_serial = 9;
  Add([](Item& i) { i.shown = false; });
  Item& second = Add(ValueKind2);
  Add([](Item& i) { i.defined_visible = false; });
  Item& fourth = Add();
  EXPECT_EQ(Nth(0), &second) << "a value kind does not stop counting";
  EXPECT_EQ(Nth(1), &fourth);
  EXPECT_EQ(Nth(2), nullptr);
  EXPECT_EQ(fourth.prepared_serial, 9u) << "each child is prepared";
}

TEST_F(ItemContainerTest, TheCurrentItemOfTwoActiveChildren) {
  Item& first = Add();
  Item& second = Add();
  EXPECT_EQ(container_.CountActiveItems(), 2u);
  EXPECT_EQ(container_.FindOnlyActiveItem(), nullptr);
  EXPECT_EQ(view_.SelectCurrentItem(&container_, false, true), nullptr)
      << "without the view's option";
  view_.options = AppView::kOnlyActiveItemFocus;
  EXPECT_EQ(view_.SelectCurrentItem(&container_, false, true), &first);
  EXPECT_EQ(view_.SelectCurrentItem(&container_, false, false), nullptr);
  EXPECT_EQ(view_.SelectCurrentItem(nullptr, false, true), nullptr);

  first.active = false;
  second.active = false;
  EXPECT_EQ(view_.SelectCurrentItem(&container_, false, true), &second)
      << "none active: the child at the count";
  EXPECT_EQ(container_.GetCursor()->element, &second);
  ItemContainer empty;
  EXPECT_EQ(view_.SelectCurrentItem(&empty, false, true), nullptr);
  EXPECT_EQ(empty.GetCursor(), nullptr);
}

TEST_F(ItemContainerTest, AWritableCurrentItemListsObjectsOrAggregates) {
  Item& only = Add();
  EXPECT_EQ(view_.SelectCurrentItem(&container_, false, false), &only);
  EXPECT_EQ(view_.SelectCurrentItem(&container_, true, false), nullptr) << "not writable";
  only.attribute_byte1 = true;
  only.input_container = true;
  only.multiple = true;
  only.definition = Object(Documents::kTitle);
  EXPECT_EQ(view_.SelectCurrentItem(&container_, true, false), nullptr) << "a string attribute";
  only.definition = Object(Documents::kOwner);
  EXPECT_EQ(view_.SelectCurrentItem(&container_, true, false), &only);
  only.multiple = false;
  EXPECT_EQ(view_.SelectCurrentItem(&container_, true, false), nullptr) << "a single value";
}

}  // namespace
