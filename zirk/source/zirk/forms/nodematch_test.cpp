#include "forms/nodematch.h"

#include "viewtree/testing/historymodel.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::MakeId;
using JuxLib::ObjectId;

class DropTargetTest : public HistoryTest {
 protected:
  static constexpr ObjectId kViewClass = MakeId(500, 7460);
  static constexpr ObjectId kView = MakeId(500, 7461);

  void SetUp() override {
    HistoryTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("droptarget");
    b.Class(kViewClass, "DropView", {JuxLib::Meta::kComponentObject},
            {JuxId_attrownmode, JuxId_attrmodechange, JuxId_attrmodeselect, JuxId_attrmodecreate});
    b.Object(kView, kViewClass, "view");
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
  void Set(ObjectId attribute, const JuxLib::CJuxValue& list) {
    ASSERT_EQ(Object(kView).SetAttribute(context_.transaction, Object(attribute), list), S_OK);
  }
  bool Accepts() { return IsDropTargetView(context_.transaction, Object(kView)); }
};

TEST_F(DropTargetTest, AViewWithItsOwnModeAcceptsDropsOnlyWithAMode) {
  const JuxLib::CJuxValue yes = List({JuxLib::CJuxBoolean::FromBool(true)});
  EXPECT_TRUE(Accepts()) << "no own mode";
  Set(JuxId_attrownmode, List({JuxLib::CJuxBoolean::FromBool(false)}));
  EXPECT_TRUE(Accepts()) << "own mode false";
  Set(JuxId_attrownmode, yes);
  EXPECT_FALSE(Accepts()) << "own mode without a mode";
  for (const ObjectId mode : {JuxId_attrmodecreate, JuxId_attrmodeselect, JuxId_attrmodechange}) {
    Set(mode, yes);
    EXPECT_TRUE(Accepts()) << mode;
    Set(mode, JuxLib::CJuxValue());
  }
  EXPECT_FALSE(Accepts());
}

TEST_F(DropTargetTest, AGivenNameIsMatchedWithoutReadingTheObject) {
  EXPECT_TRUE(MatchNodeName(context_.transaction, "v*", "", Object(kView)));
  EXPECT_TRUE(MatchNodeName(context_.transaction, "o*", "other", JuxLib::CJuxObject()));
  EXPECT_FALSE(MatchNodeName(context_.transaction, "v*", "other", Object(kView)));
}

}  // namespace
