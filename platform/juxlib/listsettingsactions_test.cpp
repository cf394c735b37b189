// The kernel's defaults around list settings: each user's entry lists, the
// client text decoded into literals only, and the answers that leave the
// engine's choice of columns as it is.
#include "juxlib/listsettingsactions.h"

#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/usersettingsactions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JuxLib {
namespace {

constexpr ObjectId kFirstUser = MakeId(613, 1);
constexpr ObjectId kSecondUser = MakeId(613, 2);
constexpr ObjectId kEnvironmentClass = MakeId(613, 3);
constexpr ObjectId kFirstEnvironment = MakeId(613, 4);
constexpr ObjectId kSecondEnvironment = MakeId(613, 5);
constexpr ObjectId kNamedLists = MakeId(1001, 439266);
constexpr ObjectId kViewEntries = MakeId(1001, 380848);

CJuxObject Object(ObjectId id) { return Store::Get().MakeObject(id); }

// Gives two users an environment each, both of a class that carries the settings attribute, so a
// test changes whose lists it sees by logging in as the other user. Parameter n of an action is
// element n - 1 of the vector given to Call.
class ListSettingsActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ActionRegistry::Get().Reset();
    Testing::LoadEngineModel();
    // A fatal assertion inside LoadEngineModel returns only from that function, so SetUp has to
    // stop by itself.
    if (HasFatalFailure()) return;
    ModelBuilder b;
    b.SetEntry("listsettings");
    b.Class(kEnvironmentClass, "ListEnvironment", {Meta::kUserEnvironment},
            {kUserSettingsAttribute});
    b.Object(kFirstEnvironment, kEnvironmentClass);
    b.Object(kSecondEnvironment, kEnvironmentClass);
    b.User(kFirstUser, "firstlister", {}, kFirstEnvironment);
    b.User(kSecondUser, "secondlister", {}, kSecondEnvironment);
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // All arguments are outputs too.
  HRESULT Call(ObjectId action, std::vector<CJuxValue>& values,
               const CJuxObject& target = CJuxObject()) {
    std::vector<CJuxValue*> arguments;
    // The pointers lead into the caller's vector, so outputs appear there in place; it must not
    // grow before the call returns.
    for (CJuxValue& value : values) arguments.push_back(&value);
    // The entry actions never look at their target, so the current environment serves whenever a
    // test names none.
    const CJuxObject on = HasValue(target) ? target : CJuxRuntime::GetCurrentUserEnvironment();
    return CallActionEx(on, transaction_, Object(action), static_cast<std::uint32_t>(values.size()),
                        0xff, arguments.data());
  }
  std::uint32_t Read(ObjectId type) {
    std::vector<CJuxValue> values{Object(type), CJuxValue()};
    EXPECT_EQ(Call(kActionReadUserEntries, values), S_OK);
    return values[1].GetValueCount();
  }

  // Never committed by a test: a list that Read finds was stored by the writer's own commit, not
  // by this transaction.
  CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
};

// Writes a single list, then looks under another type and as another user, the two ways in which
// lists could run into each other.
TEST_F(ListSettingsActionsTest, EachUserKeepsOneEntryListPerType) {
  ASSERT_EQ(S_OK, CJuxRuntime::Login(Object(kFirstUser)));
  CJuxValueArray two;
  ASSERT_EQ(S_OK, two.Append(CJuxString::FromCStr("a")));
  ASSERT_EQ(S_OK, two.Append(CJuxString::FromCStr("b")));
  std::vector<CJuxValue> write{Object(kNamedLists), two};
  ASSERT_EQ(Call(kActionWriteUserEntries, write), S_OK);
  EXPECT_EQ(Read(kNamedLists), 2u);
  EXPECT_EQ(Read(kViewEntries), 0u) << "another type keeps its own list";
  // The actions ask for the current user's environment on each call, so the login alone switches
  // to the second user's settings.
  ASSERT_EQ(S_OK, CJuxRuntime::Login(Object(kSecondUser)));
  EXPECT_EQ(Read(kNamedLists), 0u) << "another user keeps their own lists";
}

TEST_F(ListSettingsActionsTest, ClientTextIsDecodedIntoLiteralsOnly) {
  ASSERT_EQ(S_OK, CJuxRuntime::Login(Object(kFirstUser)));
  // One text covers an object, a string, an integer, a truth value, and an array holding a number
  // and an object.
  std::vector<CJuxValue> values{
      CJuxString::FromCStr(R"({"obj": "JUX.1.1.1.84", "n": 3, "on": true, "l": [1, {"k": "v"}]})"),
      CJuxValue()};
  ASSERT_EQ(Call(kActionDecodeClientText, values), S_OK);
  const CJuxDictionary decoded = CJuxDictionary::FromValue(values[1]);
  ASSERT_TRUE(HasValue(decoded));
  EXPECT_EQ(decoded.GetEntryValue("obj").GetType(), CJuxType::STRING) << "an address stays text";
  EXPECT_EQ(decoded.GetEntryValue("n").ToInteger(), 3);
  EXPECT_TRUE(decoded.GetEntryValue("on").ToBoolean());
  // The array's two elements are the entry's own values, so the count is 2 and index 1 reaches the
  // inner object.
  EXPECT_EQ(decoded.GetEntryValueCount("l"), 2u);
  EXPECT_TRUE(HasValue(CJuxDictionary::FromValue(decoded.GetEntryValue("l", 1))));

  // With a limit of 16 this nests 18 arrays. The parser reports the outermost start at depth 0 and
  // so the 18th at 17, the first depth over the limit.
  const std::string deep =
      std::string(kMaxClientDepth + 2, '[') + std::string(kMaxClientDepth + 2, ']');
  // Each text is meant for a different check: broken JSON, an array in an array, the depth bound
  // and the length bound. The last would otherwise be the valid number 1 after 65537 spaces; its
  // 65538 characters exceed 65536.
  for (const std::string& refused : {std::string("{\"a\": "), std::string("[[1]]"), deep,
                                     std::string(kMaxClientText + 1, ' ') + "1"}) {
    // The output starts with a text of its own, so a refusal that still wrote to it would show.
    std::vector<CJuxValue> bad{CJuxString::FromCStr(refused.c_str()), CJuxString::FromCStr("kept")};
    EXPECT_EQ(Call(kActionDecodeClientText, bad), E_INVALIDARG) << refused.substr(0, 20);
    EXPECT_EQ(CJuxString::ConvertToString(bad[1]), "kept");
  }
}

TEST_F(ListSettingsActionsTest, ColumnAnswersLeaveTheEnginesChoice) {
  ASSERT_EQ(S_OK, CJuxRuntime::Login(Object(kFirstUser)));
  // Any object will do as the template, since the action hands back whatever it is called on.
  const CJuxObject column_template = Object(kFirstEnvironment);
  std::vector<CJuxValue> resolve{CJuxBoolean::FromBool(true), CJuxValue()};
  ASSERT_EQ(Call(kActionResolveColumnTemplate, resolve, column_template), S_OK);
  EXPECT_TRUE(CJuxObject::FromValue(resolve[1]) == column_template);
  // Outputs 3 and 4 start as true and "x", the opposite of the expected answers, so the checks
  // pass only if the action really sets both.
  std::vector<CJuxValue> decide{CJuxValue(), CJuxBoolean::FromBool(true),
                                CJuxBoolean::FromBool(true), CJuxString::FromCStr("x")};
  ASSERT_EQ(Call(kActionColumnValues, decide, column_template), S_OK);
  EXPECT_FALSE(decide[2].ToBoolean());
  EXPECT_EQ(decide[3].GetValueCount(), 0u);
  // The setting goes in as parameter 1 and is read back from the same place.
  std::vector<CJuxValue> setting{CJuxString::FromCStr("setting"), CJuxValue(), CJuxValue()};
  ASSERT_EQ(Call(kActionColumnSetting, setting, column_template), S_OK);
  EXPECT_EQ(CJuxString::ConvertToString(setting[0]), "setting");
}

}  // namespace
}  // namespace JuxLib
