/*
 * Checks the drop rule on a small committed model, name matching on a table of cases, and the
 * range of list type codes. The fixture's view object serves both the drop and the name tests.
 */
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
  // Each mode is set alone and then blanked again, which shows that one is enough; the check after
  // the loop shows that blanking them brings the refusal back.
  for (const ObjectId mode : {JuxId_attrmodecreate, JuxId_attrmodeselect, JuxId_attrmodechange}) {
    Set(mode, yes);
    EXPECT_TRUE(Accepts()) << mode;
    Set(mode, JuxLib::CJuxValue());
  }
  EXPECT_FALSE(Accepts());
}

TEST_F(DropTargetTest, AGivenNameIsMatchedWithoutReadingTheObject) {
  // An empty name with the object matches against "view", so the empty pattern fails there, yet it
  // fits when the object is blank too. The two bytes \xc3\xb6 count as one character for '?', and
  // a backslash makes '*' literal, so "\\*" fits "*" but not "x".
  const struct {
    const char* pattern;
    const char* name;
    bool with_object;
    bool matches;
  } cases[] = {
      {"v*", "", true, true},
      {"vie?", "", true, true},
      {"V*", "", true, false},
      {"", "", true, false},
      {"o*", "other", false, true},
      {"v*", "other", true, false},
      {"?ther", "\xc3\xb6ther", false, true},
      {"\\*", "*", false, true},
      {"\\*", "x", false, false},
      {"", "", false, true},
  };
  for (const auto& c : cases) {
    const JuxLib::CJuxObject object = c.with_object ? Object(kView) : JuxLib::CJuxObject();
    EXPECT_EQ(MatchNodeName(context_.transaction, c.pattern, c.name, object), c.matches)
        << c.pattern << " " << c.name;
  }
}

TEST(ListTypeTest, OnlyTheCodesOfTheArraysAreListTypes) {
  // Running from 0 to 40 covers both edges: 19 and 32 must be refused, 20 and 31 accepted.
  for (std::int32_t code = 0; code <= 40; ++code) {
    EXPECT_EQ(JuxLib::IsListType(static_cast<JuxLib::CJuxType>(code)), code >= 20 && code <= 31)
        << code;
  }
}

}  // namespace
