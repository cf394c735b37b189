// Items built from attribute definitions: the columns of aggregate types
// (the excluded one left out), the default column of an object list, the
// vertical alignment of multi-valued attributes and the end of a type that
// holds itself.
#include "forms/attributeitem.h"

#include "h/juxrefs.h"
#include "viewtree/item/item.h"
#include "viewtree/testing/guardtest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::ObjectId;

class AttributeItemTest : public GuardTest {
 protected:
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

  void Build(JuxLib::ModelBuilder& b) override {
    GuardTest::Build(b);
    using JuxLib::Meta::kAggregateAttribute;
    b.Attribute(kText, "text", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11));
    b.Attribute(kSecret, "secret", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11));
    b.AddClassAttributes(JuxLib::Meta::kStringAttribute,
                         {JuxId_changeexpression, JuxId_searchchangeexpression, JuxId_attrmandatory,
                          JuxId_attrchangeable});
    b.Set(kText, JuxId_changeexpression, List({JuxLib::CJuxString::FromCStr("'on change'")}));
    b.Set(kText, JuxId_searchchangeexpression,
          List({JuxLib::CJuxString::FromCStr("'on search change'")}));
    b.Set(kText, JuxId_attrmandatory, List({JuxLib::CJuxBoolean::FromBool(true)}));
    b.Set(kText, JuxId_attrchangeable, List({JuxLib::CJuxBoolean::FromBool(true)}));
    b.Attribute(kLinks, "links", JuxLib::Meta::kObjectAttribute, kThingClass, true);
    b.AggregateType(kShared, "Shared", {kText});
    b.Attribute(kLeft, "left", kAggregateAttribute, kShared);
    b.Attribute(kRight, "right", kAggregateAttribute, kShared);
    b.AggregateType(kPairType, "PairType", {kLeft, kSecret, kRight});
    b.Set(kPairType, JuxId_excludedcolumn, JuxLib::ModelBuilder::ObjectList({kSecret}));
    b.Attribute(kPair, "pair", kAggregateAttribute, kPairType);
    b.Attribute(kPairs, "pairs", kAggregateAttribute, kPairType, true);
    b.AggregateType(kLoopType, "LoopType", {kText, kSelf});
    b.Attribute(kSelf, "self", kAggregateAttribute, kLoopType);
  }

  // The item's caption, then its children's in brackets.
  static std::string Tree(const Item& item) {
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
  const std::string label =
      JuxLib::CJuxString::GetChars(Object(JuxId_objlabel).GetName(setup_.transaction));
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
    setup_.search_view = row.search;
    setup_.lead_item_tree = row.lead;
    Item item(0, 0);
    ASSERT_EQ(SetupAttributeItem(setup_, item, Thing(0), Object(row.attribute), true, {}), S_OK)
        << row.tree;
    EXPECT_EQ(Tree(item), row.tree);
    EXPECT_EQ(item.inline_children, row.inline_children) << row.tree;
    EXPECT_EQ(item.vertical_alignment.View(), row.alignment) << row.tree;
    EXPECT_EQ(JuxLib::HasValue(item.excluded_attribute),
              row.attribute != kLinks && row.attribute != kText && !row.lead)
        << row.tree;
    EXPECT_EQ(setup_.attribute_stack.GetCount(), 0u);
  }
}

TEST_F(AttributeItemTest, ATypeHoldingItselfFailsNamingTheAttribute) {
  Item item(0, 0);
  const HRESULT hr = SetupAttributeItem(setup_, item, Thing(0), Object(kSelf), true, {});
  ASSERT_TRUE(FAILED(hr));
  EXPECT_EQ(std::string(JuxLib::CJuxResult::GetResultString(hr).GetChars()),
            "self contains itself");
  EXPECT_EQ(Tree(item), "self[text self]") << "what was made before the failure stays";
  EXPECT_EQ(setup_.attribute_stack.GetCount(), 0u);
}

TEST_F(AttributeItemTest, ASearchViewTakesTheSearchChangeAndNoMandatorySwitch) {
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
    const JuxLib::CJuxValue change = item.form_expressions[Item::kChange].Evaluate(
        setup_.transaction, JuxLib::CJuxValue(), JuxLib::CJuxValue(), 0, JuxLib::CJuxValue(),
        JuxLib::CJuxValue(), nullptr);
    EXPECT_STREQ(JuxLib::CJuxString::GetChars(change.Scalar()), row.change);
    EXPECT_EQ(item.mandatory, row.mandatory) << row.change;
    EXPECT_TRUE(item.changeable && item.definition_changeable) << "changeable, and may be edited";
  }
}

}  // namespace
