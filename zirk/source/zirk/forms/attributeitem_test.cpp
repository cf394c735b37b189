// Items built from attribute definitions: the columns of aggregate types
// (the excluded one left out), the default column of an object list, the
// vertical alignment of multi-valued attributes and the end of a type that
// holds itself.
#include "forms/attributeitem.h"

#include "h/juxrefs.h"
#include "viewtree/item/item.h"
#include "viewtree/testing/guardtest.h"
#include "viewtree/tree/columnitem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::ObjectId;

// Builds a small model with the attribute shapes the set-up treats differently: a text, an object
// list, single and multi-valued aggregates, a type that holds itself and one with layout and sort
// columns. The tests steer the set-up through the switches of the inherited setup_, then compare
// the resulting tree.
class AttributeItemTest : public GuardTest {
 protected:
  // The numbers have to differ from one another and from those GuardTest::Build uses, since both
  // sets go into the same model under one component.
  static constexpr ObjectId kText = JuxLib::MakeId(kGuardComponent, 630);
  static constexpr ObjectId kLinks = JuxLib::MakeId(kGuardComponent, 631);
  static constexpr ObjectId kShared = JuxLib::MakeId(kGuardComponent, 632);
  static constexpr ObjectId kLeft = JuxLib::MakeId(kGuardComponent, 633);
  static constexpr ObjectId kRight = JuxLib::MakeId(kGuardComponent, 634);
  static constexpr ObjectId kSecret = JuxLib::MakeId(kGuardComponent, 635);
  static constexpr ObjectId kPairType = JuxLib::MakeId(kGuardComponent, 636);
  static constexpr ObjectId kPair = JuxLib::MakeId(kGuardComponent, 637);
  static constexpr ObjectId kPairs = JuxLib::MakeId(kGuardComponent, 638);
  static constexpr ObjectId kLoopType = JuxLib::MakeId(kGuardComponent, 639);
  static constexpr ObjectId kSelf = JuxLib::MakeId(kGuardComponent, 640);
  static constexpr ObjectId kLine = JuxLib::MakeId(kGuardComponent, 641);
  static constexpr ObjectId kSortedType = JuxLib::MakeId(kGuardComponent, 642);
  static constexpr ObjectId kSorted = JuxLib::MakeId(kGuardComponent, 649);

  void Build(JuxLib::ModelBuilder& b) override {
    // The base model comes first because the links attribute below refers to its thing class.
    GuardTest::Build(b);
    using JuxLib::Meta::kAggregateAttribute;
    b.Attribute(kText, "text", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11));
    b.Attribute(kSecret, "secret", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11));
    // The class receives these attributes before kText is given values for them.
    b.AddClassAttributes(JuxLib::Meta::kStringAttribute,
                         {JuxId_changeexpression, JuxId_searchchangeexpression, JuxId_attrmandatory,
                          JuxId_attrchangeable});
    // The inner quotes make the line a text literal of the expression language, so evaluating it
    // yields the plain words on change.
    b.Set(kText, JuxId_changeexpression, List({JuxLib::CJuxString::FromCStr("'on change'")}));
    b.Set(kText, JuxId_searchchangeexpression,
          List({JuxLib::CJuxString::FromCStr("'on search change'")}));
    b.Set(kText, JuxId_attrmandatory, List({JuxLib::CJuxBoolean::FromBool(true)}));
    // JuxId_attrplain stays unset, which IsAttributeChangeable accepts, so this value alone makes
    // the text changeable.
    b.Set(kText, JuxId_attrchangeable, List({JuxLib::CJuxBoolean::FromBool(true)}));
    b.Attribute(kLinks, "links", JuxLib::Meta::kObjectAttribute, kThingClass, true);
    b.AggregateType(kShared, "Shared", {kText});
    // left and right share one type on purpose: the text below it is expanded twice in one tree,
    // which must not be taken for a recursion.
    b.Attribute(kLeft, "left", kAggregateAttribute, kShared);
    b.Attribute(kRight, "right", kAggregateAttribute, kShared);
    b.AggregateType(kPairType, "PairType", {kLeft, kSecret, kRight});
    // The excluded attribute stands between the other two, so the expected trees also show that
    // the walk goes on after skipping it.
    b.Set(kPairType, JuxId_excludedcolumn, JuxLib::ModelBuilder::ObjectList({kSecret}));
    b.Attribute(kPair, "pair", kAggregateAttribute, kPairType);
    b.Attribute(kPairs, "pairs", kAggregateAttribute, kPairType, true);
    // The type names kSelf before that attribute is added, and kSelf names the type in turn; this
    // closes the loop.
    b.AggregateType(kLoopType, "LoopType", {kText, kSelf});
    b.Attribute(kSelf, "self", kAggregateAttribute, kLoopType);
    b.Attribute(kLine, "line", JuxId_LineDisplayAttribute, JuxLib::Meta::Sys(11));
    b.AggregateType(kSortedType, "SortedType", {kText, kSecret});
    // The text is a layout column but not of class LineDisplayAttribute, so it must not lead;
    // otherwise it would show up twice in the tree.
    b.Set(kSortedType, JuxId_typelayoutcolumns, JuxLib::ModelBuilder::ObjectList({kText, kLine}));
    // One leading column and one ordinary attribute are sort columns and the text is not, so both
    // origins and the negative case are covered.
    b.Set(kSortedType, JuxId_typesortcolumns, JuxLib::ModelBuilder::ObjectList({kSecret, kLine}));
    b.Attribute(kSorted, "sorted", kAggregateAttribute, kSortedType);
    // The lead-item control names the control it makes.
    b.AddClassAttributes(JuxLib::MakeId(1, 405), {JuxId_controlprogid});
    b.Set(JuxId_ControlLeadItemTree, JuxId_controlprogid,
          JuxLib::CJuxString::FromCStr("RIDUZI.XMLBase"));
  }

  // The item's caption, then its children's in brackets.
  static std::string Tree(const Item& item) {
    // Walks depth first and writes the nesting into one line: an item pair with the columns left
    // and right, each holding text, becomes "pair[left[text] right[text]]". An item without
    // children gets no brackets.
    std::string text = std::string(item.caption.View());
    if (item.children.GetCount() == 0) return text;
    text += "[";
    for (auto* node = item.children.GetHead(); node != nullptr; node = node->next) {
      if (node != item.children.GetHead()) text += " ";
      text += Tree(*node->element);
    }
    return text + "]";
  }
};

TEST_F(AttributeItemTest, AggregateTypesGiveColumnsAndObjectListsTheirDefaultColumn) {
  // The name of the label attribute is read from the model, so the expected tree does not depend
  // on how the kernel calls it.
  const std::string label =
      JuxLib::CJuxString::GetChars(Object(JuxId_objlabel).GetName(setup_.transaction));
  // The rows keep columns and alignment apart: links in a search view has no columns but still
  // "top", while pairs in lead-item-tree mode has neither.
  const struct {
    ObjectId attribute;
    bool search;
    bool lead;
    std::string tree;
    bool inline_children;
    const char* alignment;
  } rows[] = {
      {kPair, false, false, "pair[left[text] right[text]]", true, ""},
      {kPairs, false, false, "pairs[left[text] right[text]]", false, "top"},
      {kPairs, true, false, "pairs[left[text] right[text]]", true, "top"},
      {kLinks, false, false, "links[" + label + "]", false, "top"},
      {kLinks, true, false, "links", false, "top"},
      {kPairs, false, true, "pairs", false, ""},
      {kText, false, false, "text", false, ""},
  };
  for (const auto& row : rows) {
    // setup_ serves all rows, so both switches are set anew each time; the item is new, since a
    // used one would keep its children.
    setup_.search_view = row.search;
    setup_.lead_item_tree = row.lead;
    Item item(0, 0);
    ASSERT_EQ(SetupAttributeItem(setup_, item, Thing(0), Object(row.attribute), true, {}), S_OK)
        << row.tree;
    EXPECT_EQ(Tree(item), row.tree);
    EXPECT_EQ(item.inline_children, row.inline_children) << row.tree;
    EXPECT_EQ(item.vertical_alignment.View(), row.alignment) << row.tree;
    // The excluded attribute is recorded while a type's columns are built. The object list and the
    // text have no such type, and lead-item-tree mode returns before reaching it.
    EXPECT_EQ(JuxLib::HasValue(item.excluded_attribute),
              row.attribute != kLinks && row.attribute != kText && !row.lead)
        << row.tree;
    // Every expansion has to take its entry off again, or a later row would meet a false
    // recursion.
    EXPECT_EQ(setup_.attribute_stack.GetCount(), 0u);
  }
}

TEST_F(AttributeItemTest, ATypeHoldingItselfFailsNamingTheAttribute) {
  Item item(0, 0);
  // self goes on the stack and its type yields text, then self again. The inner self is found on
  // the stack and refused, which ends the outer walk too.
  const HRESULT hr = SetupAttributeItem(setup_, item, Thing(0), Object(kSelf), true, {});
  ASSERT_TRUE(FAILED(hr));
  EXPECT_EQ(std::string(JuxLib::CJuxResult::GetResultString(hr).GetChars()),
            "self contains itself");
  // The inner self shows its caption because a refused item is still described, but it has no
  // columns of its own.
  EXPECT_EQ(Tree(item), "self[text self]") << "what was made before the failure stays";
  // The refused inner expansion pushed nothing, so the one entry removed was the outer one's.
  EXPECT_EQ(setup_.attribute_stack.GetCount(), 0u);
}

TEST_F(AttributeItemTest, ASearchViewTakesTheSearchChangeAndNoMandatorySwitch) {
  // The last row sets the flag outside a search view: it takes away the mandatory switch and
  // leaves the choice of the change expression alone.
  const struct {
    bool search;
    std::uint32_t flags;
    const char* change;
    bool mandatory;
  } rows[] = {{false, 0, "on change", true},
              {true, 0, "on search change", false},
              {false, 0x2, "on change", false}};
  for (const auto& row : rows) {
    setup_.search_view = row.search;
    setup_.flags = row.flags;
    Item item(0, 0);
    ASSERT_EQ(SetupAttributeItem(setup_, item, Thing(0), Object(kText), true, {}), S_OK);
    // The expression is evaluated, since its result tells which of the two definitions the item
    // took.
    const JuxLib::CJuxValue change = item.form_expressions[Item::kChange].Evaluate(
        setup_.transaction, JuxLib::CJuxValue(), JuxLib::CJuxValue(), 0, JuxLib::CJuxValue(),
        JuxLib::CJuxValue(), nullptr);
    EXPECT_STREQ(JuxLib::CJuxString::GetChars(change.Scalar()), row.change);
    EXPECT_EQ(item.mandatory, row.mandatory) << row.change;
    EXPECT_TRUE(item.changeable && item.definition_changeable) << "changeable, and may be edited";
  }
}

TEST_F(AttributeItemTest, ATypesLineColumnsLeadItsAttributesAndItsSortColumnsTakeItsOrder) {
  const struct {
    const char* what;
    JuxLib::CJuxValue order;
    std::int64_t sorted;
  } rows[] = {{"no sort order: 1", {}, 1},
              {"the type's sort order", JuxLib::CJuxEnum::FromInt64(7), 7}};
  for (const auto& row : rows) {
    // The model keeps what an earlier row stored, so a row without an order writes an empty list
    // instead of leaving the attribute alone.
    Set(Object(kSortedType), JuxId_enumsortorder,
        JuxLib::HasValue(row.order) ? List({row.order}) : List({}));
    Item item(0, 0);
    ASSERT_EQ(SetupAttributeItem(setup_, item, Thing(0), Object(kSorted), true, {}), S_OK);
    EXPECT_EQ(Tree(item), "sorted[line text secret]") << "only the line column leads";
    EXPECT_TRUE(item.extra_columns);
    std::vector<std::int64_t> sort_values;
    for (auto* node = item.children.GetHead(); node != nullptr; node = node->next) {
      // The cast holds because the columns of an aggregate are appended as ColumnItem objects.
      const auto& column = static_cast<const ColumnItem&>(*node->element);
      sort_values.push_back(JuxLib::HasValue(column.sort_value) ? column.sort_value.ToInteger()
                                                                : 0);
    }
    // In tree order line, text, secret: the first and the last are sort columns, and the 0 in the
    // middle stands for a column without a sort value. With the order 7 the list is 7, 0, 7.
    EXPECT_EQ(sort_values, (std::vector<std::int64_t>{row.sorted, 0, row.sorted})) << row.what;
  }
}

TEST_F(AttributeItemTest, InLeadItemTreeModeAnAggregateTakesTheLeadItemControlAndNoColumns) {
  setup_.lead_item_tree = true;
  // Both attributes stay without columns for different reasons: the aggregate has its control
  // queued instead, the object list returns at once.
  for (const ObjectId attribute : {kPair, kLinks}) {
    Item item(0, 0);
    ASSERT_EQ(SetupAttributeItem(setup_, item, Thing(0), Object(attribute), true, {}), S_OK);
    EXPECT_EQ(item.children.GetCount(), 0u);
    EXPECT_EQ(item.control_definitions.GetCount(), attribute == kPair ? 1u : 0u)
        << "an object list takes none";
  }
}

TEST_F(AttributeItemTest, AnObjectListTakesTheColumnsItsObjectStoresForIt) {
  // A second model entry gives the thing class the attribute for stored columns. Without it the
  // owner would lack the attribute, and every row would end at the default column.
  JuxLib::ModelBuilder b;
  b.SetEntry("stored");
  b.AddClassAttributes(kThingClass, {JuxId_classviews});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  // Makes one stored root for `attribute` with `nodes` nodes, all with the same path to the text;
  // the tests count the columns and do not look at their content.
  const auto root = [](ObjectId attribute, std::uint32_t nodes) {
    JuxLib::CJuxAggregate made = JuxLib::CJuxAggregate::Create(Object(JuxId_classviews));
    EXPECT_EQ(made.SetAttributeValue(*JuxRef_viewattribute(), Object(attribute), 0), S_OK);
    JuxLib::CJuxValueArray list;
    for (std::uint32_t n = 0; n < nodes; ++n) {
      JuxLib::CJuxAggregate node = JuxLib::CJuxAggregate::Create(*JuxRef_ColumnSetting());
      EXPECT_EQ(node.SetAttribute(*JuxRef_columnpath(), List({Object(kText)})), S_OK);
      EXPECT_EQ(list.Append(node), S_OK);
    }
    EXPECT_EQ(made.SetAttribute(*JuxRef_viewcolumns(), list), S_OK);
    return made;
  };
  // The node counts 3, 2 and 4 differ, so the number of columns alone tells which root was used: 2
  // means the first root for links, neither the foreign one before it nor the later one.
  const struct {
    const char* what;
    JuxLib::CJuxValueArray stored;
    std::uint32_t columns;
  } rows[] = {
      {"none stored: the default column", List({}), 1},
      {"a root of another attribute: the default column", List({root(kPairs, 3)}), 1},
      {"the first root of the attribute", List({root(kPairs, 3), root(kLinks, 2), root(kLinks, 4)}),
       2},
      {"a root without nodes: the default column", List({root(kLinks, 0)}), 1},
  };
  // Here the owner's class has the attribute but no value was stored for it, which must lead to
  // the default column and not to a failure.
  setup_.owner = Thing(2);
  Item unstored(0, 0);
  ASSERT_EQ(SetupAttributeItem(setup_, unstored, Thing(0), Object(kLinks), true, {}), S_OK);
  EXPECT_EQ(unstored.children.GetCount(), 1u) << "an object that stores nothing: the default";
  // Owner and object are different things on purpose: the stored columns are looked up in
  // setup_.owner, not in the object passed to SetupAttributeItem.
  setup_.owner = Thing(1);
  for (const auto& row : rows) {
    // Replaces what the row before stored, so the rows don't add up.
    Set(Thing(1), JuxId_classviews, row.stored);
    Item item(0, 0);
    ASSERT_EQ(SetupAttributeItem(setup_, item, Thing(0), Object(kLinks), true, {}), S_OK)
        << row.what;
    EXPECT_EQ(item.children.GetCount(), row.columns) << row.what;
  }
}

}  // namespace
