// The items of a page prepared for a pass: the sole item and the mirrors.
#include "viewtree/item/itemcontainer.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/lists/pagetree.h"
#include "viewtree/setup/controldefinition.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxObject;

// The items are held by pointer, so a reference from Add stays valid until DeleteOwned empties the
// list.
class PrepareChildrenTest : public EvaluationTest {
 protected:
  // A shown, included item of a multiple object attribute.
  Item& Add(const char* name, const char* identifier = "") {
    auto* item = new Item(0, 0);
    item->active = true;
    item->name = WytGuiBase::AnsiStr(name);
    item->identifier = WytGuiBase::AnsiStr(identifier);
    item->definition = CJuxObject::FromValue(Object(Documents::kOwner));
    // With candidate set, MarkSoleItem accepts the item at once and does not ask for the class of
    // its definition.
    item->candidate = true;
    item->multiple = true;
    items_.Append(item);
    return *item;
  }
  HRESULT Prepare(const ChildPreparation& children = {}, bool check = true) {
    ItemPreparation preparation;
    preparation.check = check;
    return PrepareChildren(items_, context_, preparation, true, children);
  }

  ItemContainer items_;
};

// An item becomes the sole one only if it alone was counted, is multiple and has no pick control,
// and if the caller checks and does not suppress the mark.
TEST_F(PrepareChildrenTest, OneCountableItemOfAMultipleObjectAttributeIsTheSoleItem) {
  const struct {
    const char* what;
    bool second;
    bool pick;
    bool multiple;
    bool check;
    bool suppress;
    bool sole;
  } cases[] = {
      {"one item", false, false, true, true, false, true},
      {"two items", true, false, true, true, false, false},
      {"a pick control", false, true, true, true, false, false},
      {"a single value", false, false, false, true, false, false},
      {"without the check", false, false, true, false, false, false},
      {"suppressed", false, false, true, true, true, false},
  };
  for (const auto& c : cases) {
    items_.DeleteOwned();
    Item& first = Add("owner");
    first.multiple = c.multiple;
    // Preset to true so that the rows expecting false prove something: PrepareChildren clears the
    // flag on each item before it decides, and the rows that never reach MarkSoleItem must end
    // with it cleared.
    first.sole_item = true;
    if (c.pick) {
      auto* pick = new ControlDefinition;
      pick->prog_id = WytGuiBase::AnsiStr("RIDUZI.XMLPick");
      first.control_definitions.Append(pick);
    }
    // The first item remains the candidate, but the count is now 2, so its flag is set to false.
    if (c.second) Add("other");
    ASSERT_EQ(Prepare({.suppress_sole = c.suppress}, c.check), S_OK) << c.what;
    EXPECT_EQ(first.sole_item, c.sole) << c.what;
  }
}

// Mirrors are put aside during the walk and handled after it, so they copy what the target's rules
// have decided. Here the target's visible rule hides the mirror too.
TEST_F(PrepareChildrenTest, AMirrorShowsAsItsTargetAndWithoutOneKeepsItsOwnState) {
  Item& target = Add("owner", "owner1");
  target.expressions[Item::kVisible] = Parse("false");
  target.mandatory = true;
  Item& mirror = Add("owner", "owner1");
  mirror.mirror = true;
  mirror.layout_word = 0x10;
  // Same name but another identifier: both must match, so this mirror finds no target and keeps
  // its flag and layout word.
  Item& lonely = Add("owner", "owner2");
  lonely.mirror = true;
  lonely.layout_word = 0x10;
  ASSERT_EQ(Prepare(), S_OK);
  EXPECT_FALSE(target.shown) << "hidden by its rule";
  EXPECT_EQ(mirror.prepared_serial, 0u) << "a mirror is not prepared";
  EXPECT_FALSE(mirror.shown);
  EXPECT_TRUE(mirror.mandatory);
  EXPECT_EQ(mirror.layout_word, target.layout_word);
  EXPECT_TRUE(lonely.shown) << "no target of its identifier";
  EXPECT_EQ(lonely.layout_word, 0x10u);
  EXPECT_EQ(FindMirrorTarget(items_, lonely), nullptr);
  // The mirror matches its own name and identifier too, but mirrors are skipped in the search, so
  // it cannot find itself.
  EXPECT_EQ(FindMirrorTarget(items_, mirror), &target);
}

// By default kind bit 1 includes an item and bit 2 rules it out, so flags 6 give false;
// included_kind asks for bit 2 alone. The layout and cell rules come first and can exclude an item
// whatever its kind.
TEST_F(PrepareChildrenTest, TheIncludedFlagFollowsTheKindFlagsAndTheCellRules) {
  const struct {
    const char* what;
    std::int32_t kind_flags;
    bool layout_only;
    bool cell;
    ChildPreparation children;
    bool included;
  } cases[] = {
      {"kind bit 1", 2, false, false, {.set_included = true}, true},
      {"kind bits 1 and 2", 6, false, false, {.set_included = true}, false},
      {"kind bit 2 asked for",
       4,
       false,
       false,
       {.set_included = true, .included_kind = true},
       true},
      {"a layout-only cell", 2, true, false, {.set_included = true}, false},
      {"a layout-only cell taken",
       2,
       true,
       false,
       {.set_included = true, .ignore_layout_only = true},
       true},
      {"no cell where one is required",
       2,
       false,
       false,
       {.set_included = true, .require_cell = true},
       false},
      {"a cell where one is required",
       2,
       false,
       true,
       {.set_included = true, .require_cell = true},
       true},
  };
  for (const auto& c : cases) {
    items_.DeleteOwned();
    auto* item = new Item(0, c.kind_flags);
    item->layout_cell = {c.layout_only, c.layout_only};
    item->cell = c.cell;
    items_.Append(item);
    ASSERT_EQ(Prepare(c.children), S_OK) << c.what;
    EXPECT_EQ(item->active, c.included) << c.what;
  }
}

// A mirror's caption is rendered before its target is looked up, and the caption is not among the
// fields copied from the target. So both mirrors get "Owner, second line", and the target keeps
// "Owner".
TEST_F(PrepareChildrenTest, AMirrorRendersItsOwnCaptionWithOrWithoutATarget) {
  SetVariable("which", Text("second"));
  Item& target = Add("owner", "owner");
  target.caption = WytGuiBase::AnsiStr("Owner");
  Item& mirror = Add("owner", "owner");
  Item& lonely = Add("owner", "owner2");
  for (Item* item : {&mirror, &lonely}) {
    item->mirror = true;
    item->caption_template = WytGuiBase::AnsiStr("Owner, <%which%> line");
  }
  ASSERT_EQ(Prepare(), S_OK);
  EXPECT_EQ(mirror.caption.View(), "Owner, second line");
  EXPECT_EQ(lonely.caption.View(), "Owner, second line");
  EXPECT_EQ(target.caption.View(), "Owner");
}

}  // namespace
