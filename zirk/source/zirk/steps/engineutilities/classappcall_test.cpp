#include "steps/engineutilities/classappcall.h"

#include "state/enginecacheregistry.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using JuxLib::CJuxValue;
namespace Meta = JuxLib::Meta;

// kThingClass assigns kApp to kKeyWithWrappers (flag true) and kPlainApp to
// kKey (no flag).
class ClassAppCallTest : public StepTest {
 protected:
  static constexpr ObjectId kLineType = JuxLib::MakeId(1, 9990);
  static constexpr ObjectId kKeyWithWrappers = JuxLib::MakeId(1, 9991);
  static constexpr ObjectId kKey = JuxLib::MakeId(1, 9992);
  static constexpr ObjectId kOtherKey = JuxLib::MakeId(1, 9993);

  void SetUp() override {
    StepTest::SetUp();
    JuxLib::ModelBuilder b;
    b.AggregateType(kLineType, "ClassAppLine", {JuxId_appkey, JuxId_appapplication, JuxId_appflag});
    b.AddClassAttributes(Meta::kObjectClass, {JuxId_classapplications});
    for (ObjectId key : {kKeyWithWrappers, kKey, kOtherKey}) b.Object(key, kThingClass);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    StoreValues(kThingClass, JuxId_classapplications,
                List({Line(kKeyWithWrappers, kApp, true), Line(kKey, kPlainApp, std::nullopt)}));
    // The class applications are read once per cache life.
    EngineCache::RaiseVersion();
    EngineCache::CheckVersion();
  }

  static JuxLib::CJuxAggregate Line(ObjectId key, ObjectId application, std::optional<bool> flag) {
    JuxLib::CJuxAggregate line = JuxLib::CJuxAggregate::Create(Object(kLineType));
    line.SetAttributeValue(Object(JuxId_appkey), Object(key));
    line.SetAttributeValue(Object(JuxId_appapplication), Object(application));
    if (flag) line.SetAttributeValue(Object(JuxId_appflag), JuxLib::CJuxBoolean::FromBool(*flag));
    return line;
  }
};

TEST_F(ClassAppCallTest, AKeyAnswersItsApplicationAndFlagFromTheClassEntry) {
  const struct {
    CJuxValue key;
    ObjectId application;  // 0: blank
    bool flag;
  } cases[] = {
      {Object(kKeyWithWrappers), kApp, true},
      {Object(kKey), kPlainApp, false},
      {Object(kOtherKey), 0, false},
      {CJuxValue(), 0, false},
  };
  for (const auto& c : cases) {
    CJuxValue application = Object(kThing);
    CJuxValue flag = Object(kThing);
    EXPECT_EQ(ClassAppCall(transaction_, Object(kThingClass), c.key, application, &flag), S_OK);
    if (c.application == 0) {
      EXPECT_FALSE(JuxLib::HasValue(application));
    } else {
      EXPECT_TRUE(application == Object(c.application));
    }
    EXPECT_EQ(flag.GetBooleanOr(false), c.flag);
    EXPECT_EQ(JuxLib::HasValue(flag), c.flag) << "a key without flag answers none";
  }
}

TEST_F(ClassAppCallTest, AValueThatIsNoClassHasNoEntry) {
  CJuxValue application = Object(kApp);
  EXPECT_EQ(ClassAppCall(transaction_, CJuxValue(), Object(kKey), application), E_FAIL);
  EXPECT_FALSE(JuxLib::HasValue(application));
}

}  // namespace
