#include "steps/engineutilities/accessmode.h"

#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
namespace Meta = JuxLib::Meta;

// Objects of three classes (kThingClass with neither class value, one with
// JUX.1.1.1.668, one with both) and three attribute definitions: every
// value flag and a mode of its own, the change flag alone, a multiple
// object attribute. kUser may edit kFullThing only.
class AccessModeTest : public StepTest {
 protected:
  static constexpr ObjectId kChangeClass = JuxLib::MakeId(1, 9970);
  static constexpr ObjectId kFullClass = JuxLib::MakeId(1, 9971);
  static constexpr ObjectId kChangeThing = JuxLib::MakeId(1, 9972);
  static constexpr ObjectId kFullThing = JuxLib::MakeId(1, 9973);
  static constexpr ObjectId kOwnModeAttribute = JuxLib::MakeId(1, 9974);
  static constexpr ObjectId kChangeAttribute = JuxLib::MakeId(1, 9975);
  static constexpr ObjectId kListAttribute = JuxLib::MakeId(1, 9976);
  static constexpr ObjectId kRole = JuxLib::MakeId(1, 9977);
  static constexpr ObjectId kUser = JuxLib::MakeId(1, 9978);
  static constexpr ObjectId kGrant = JuxLib::MakeId(1, 9979);  // and the next

  void TearDown() override {
    JuxLib::CJuxRuntime::Login();
    StepTest::TearDown();
  }

  void SetUp() override {
    StepTest::SetUp();
    const JuxLib::CJuxBoolean yes = JuxLib::CJuxBoolean::FromBool(true);
    JuxLib::ModelBuilder b;
    b.AddClassAttributes(Meta::kObjectClass, {JuxId_classchangemode, JuxId_classcreatemode});
    b.AddClassAttributes(JuxId_AttributeDefinition, {JuxId_attrmodechange, JuxId_attrmodeselect,
                                                     JuxId_attrmodecreate, JuxId_attrownmode});
    b.Class(kChangeClass, "ChangeThing", {Meta::kObject});
    b.Class(kFullClass, "FullThing", {Meta::kObject});
    b.Object(kChangeThing, kChangeClass, "changething");
    b.Object(kFullThing, kFullClass, "fullthing");
    b.Set(kChangeClass, JuxId_classchangemode, yes);
    b.Set(kFullClass, JuxId_classchangemode, yes);
    b.Set(kFullClass, JuxId_classcreatemode, yes);
    b.Attribute(kOwnModeAttribute, "ownmode", Meta::kStringAttribute, Meta::Sys(11));
    b.Attribute(kChangeAttribute, "changeonly", Meta::kStringAttribute, Meta::Sys(11));
    b.Attribute(kListAttribute, "things", Meta::kObjectAttribute, Meta::Sys(38), true);
    for (ObjectId flag :
         {JuxId_attrmodechange, JuxId_attrmodeselect, JuxId_attrmodecreate, JuxId_attrownmode}) {
      b.Set(kOwnModeAttribute, flag, yes);
    }
    b.Set(kChangeAttribute, JuxId_attrmodechange, yes);
    b.Role(kRole, "modeusers");
    b.User(kUser, "modeuser", {kRole});
    b.Grant(kGrant, {kUser}, {kFullThing}, {JuxId_AccessEditMode});
    b.Grant(kGrant + 1, {kUser},
            {kFullThing, kChangeThing, kFullClass, kChangeClass, kChangeAttribute},
            {Meta::kRightRead});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry::Get().Script(JuxId_IsEditableList, [this](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, 2, CJuxObject(),
                                  JuxLib::CJuxBoolean::FromBool(editable_list_));
    });
  }

  std::string ValueMode(ObjectId object, ObjectId attribute) {
    return GetValueAccessMode(context_, object != 0 ? CJuxValue(Object(object)) : CJuxValue(),
                              attribute != 0 ? Object(attribute) : CJuxObject());
  }

  ViewProcessContext context_{transaction_};
  bool editable_list_ = true;
};

TEST_F(AccessModeTest, TheModesAddTheClassAndTheAttributesBits) {
  const struct {
    ObjectId object;
    ObjectId attribute;
    bool editable_list;
    const char* mode;
  } cases[] = {
      {0, kChangeAttribute, true, "0"},             // no object
      {kThing, 0, true, "2"},                       // the class alone
      {kChangeThing, 0, true, "3"},                 // + 1 for JUX.1.1.1.668
      {kFullThing, 0, true, "7"},                   // + 4 for JUX.1.1.1.666
      {kFullThing, kOwnModeAttribute, true, "7"},   // 1 + 2 + 4, no class mode
      {kChangeThing, kChangeAttribute, true, "4"},  // 1 + the class's 3
      {kThing, kListAttribute, true, "10"},         // the class's 2 + 8
      {kThing, kListAttribute, false, "2"},         // the kernel keeps the list
  };
  for (const auto& c : cases) {
    editable_list_ = c.editable_list;
    EXPECT_EQ(ValueMode(c.object, c.attribute), c.mode) << c.object << " " << c.attribute;
  }
}

TEST_F(AccessModeTest, AClassModeIsReadOncePerContext) {
  EXPECT_EQ(GetClassAccessMode(context_, Object(kChangeThing), false), "3");
  StoreValues(kChangeClass, JuxId_classcreatemode, JuxLib::CJuxBoolean::FromBool(true));
  EXPECT_EQ(GetClassAccessMode(context_, Object(kChangeThing), false), "3") << "kept";
  ViewProcessContext fresh{transaction_};
  EXPECT_EQ(GetClassAccessMode(fresh, Object(kChangeThing), false), "7");
}

TEST_F(AccessModeTest, WithTheRightCheckAUserWhoMayNotEditGetsNothing) {
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kUser)), S_OK);
  EXPECT_EQ(GetClassAccessMode(context_, Object(kFullThing), true), "7");
  EXPECT_EQ(GetClassAccessMode(context_, Object(kChangeThing), true), "0");
  EXPECT_EQ(GetAccessMode(context_, Object(kFullThing), Object(kChangeAttribute), true), "8");
  EXPECT_EQ(GetAccessMode(context_, Object(kChangeThing), Object(kChangeAttribute), true), "0");
  EXPECT_EQ(GetAccessMode(context_, Object(kChangeThing), Object(kChangeAttribute), false), "4");
  EXPECT_TRUE(JuxLib::IsEmptyValue(
      transaction_.GetVariable(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext())))
      << "the check's call context is gone";
}

}  // namespace
