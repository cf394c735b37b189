// The aggregation menu as the kernel calls it: bound to the engine library
// itself (libovtzirk.so).
#include "menus/aggregationmenu.h"

#include "juxlib/testing/callaction.h"
#include "menus/testing/menuwalkfixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

class AggregationMenuTest : public MenuWalkTest {
 protected:
  static constexpr ObjectId kGetAggregationMenu = JuxLib::MakeId(600, 900);
  static constexpr ObjectId kAttribute = JuxLib::MakeId(600, 150);  // names its type by 160
  static constexpr ObjectId kType = JuxLib::MakeId(600, 151);
  static constexpr ObjectId kHolderClass = JuxLib::MakeId(600, 152);

  void SetUp() override {
    MenuWalkTest::SetUp();
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.Class(kHolderClass, "AggregationHolder", {JuxLib::Meta::kComponentObject},
            {JuxId_attrobjectnodes, JuxId_typeobjectnodes, JuxId_attrtype});
    b.Object(kAttribute, kHolderClass, "attribute");
    b.Object(kType, kHolderClass, "type");
    b.Set(kAttribute, JuxId_attrtype, Objects({kType}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry::Get().BindUseCase(kGetAggregationMenu, "ovtzirk",
                                              "OVTZIRKGetAggregationMenu");
  }

  static CJuxValue Nodes(const std::vector<ObjectId>& entries) {
    JuxLib::CJuxValueArray nodes;
    for (ObjectId entry : entries) {
      CJuxAggregate node = CJuxAggregate::Create(Object(JuxId_attrobjectnodes));
      EXPECT_EQ(node.SetAttribute(Object(JuxId_nodeobject), Objects({entry})), S_OK);
      EXPECT_EQ(nodes.Append(node), S_OK);
    }
    return nodes;
  }

  // The menu's entry types, from the called attribute with `marked`; -1
  // for a blank menu.
  std::vector<std::int64_t> Menu(const std::vector<ObjectId>& marked) {
    std::vector<CJuxValue> arguments{Objects(marked), CJuxValue()};
    EXPECT_EQ(JuxLib::Testing::CallWithArguments(Object(kAttribute), transaction_,
                                                 Object(kGetAggregationMenu), arguments),
              S_OK);
    const CJuxDictionary menu = CJuxDictionary::FromValue(arguments[1]);
    if (!JuxLib::HasValue(menu)) return {-1};
    EXPECT_EQ(JuxLib::CJuxString::ToString(menu.GetEntryValue("menutext")), "Aggregations");
    JuxLib::CJuxValueArray entries;
    EXPECT_EQ(entries.Assign(menu.GetEntry("menuentries")), S_OK);
    return Types(entries);
  }
};

TEST_F(AggregationMenuTest, MarksTheEntriesTheCallerNames) {
  Store(kAttribute, JuxId_attrobjectnodes, Nodes({Entry(0), kSeparator, Entry(1)}));
  Store(kType, JuxId_typeobjectnodes, Nodes({Entry(2)}));
  EXPECT_EQ(Menu({Entry(1)}), (std::vector<std::int64_t>{5, 3, 4}));
  EXPECT_EQ(Menu({}), (std::vector<std::int64_t>{5, 3, 5}));
}

TEST_F(AggregationMenuTest, WithoutOwnEntriesTheTypesServe) {
  Store(kType, JuxId_typeobjectnodes, Nodes({Entry(2)}));
  EXPECT_EQ(Menu({Entry(2)}), (std::vector<std::int64_t>{4}));
  Store(kType, JuxId_typeobjectnodes, JuxLib::CJuxValueArray());
  EXPECT_EQ(Menu({}), (std::vector<std::int64_t>{-1}));
}

}  // namespace
