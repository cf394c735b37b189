// The controls library's own use cases, called through the kernel as the
// model calls them: a scripted model answers the actions they call.
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/callaction.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/valueconvert.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;
using Documents = JuxLib::Testing::Documents;

constexpr ObjectId kDisplayText = MakeId(1002, 900801);
constexpr ObjectId kGetButtonBar = MakeId(1002, 900802);
constexpr ObjectId kSetButtonBar = MakeId(1002, 900803);
constexpr ObjectId kActivity = MakeId(1002, 900804);
constexpr ObjectId kPluginInfo = MakeId(1002, 900805);
constexpr ObjectId kStrings = MakeId(1002, 900806);
constexpr ObjectId kPair = MakeId(1002, 900810);
constexpr ObjectId kSingle = MakeId(1002, 900811);
constexpr ObjectId kFirstField = MakeId(1002, 900812);
constexpr ObjectId kSecondField = MakeId(1002, 900813);
constexpr ObjectId kPairValue = MakeId(1002, 900814);
constexpr ObjectId kSingleValue = MakeId(1002, 900815);
constexpr ObjectId kActivityType = MakeId(1002, 900816);
constexpr ObjectId kLabel = MakeId(1002, 900817);
constexpr ObjectId kMessage = MakeId(1002, 900818);

class LibraryUseCasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    JuxLib::Testing::AddEngineModel();
    JuxLib::ModelBuilder b;
    b.SetEntry("knavusecases");
    b.Attribute(kFirstField, "firstfield", JuxLib::Meta::kStringAttribute, JuxId_String);
    b.Attribute(kSecondField, "secondfield", JuxLib::Meta::kStringAttribute, JuxId_String);
    b.AggregateType(kPair, "Pair", {kFirstField, kSecondField});
    b.AggregateType(kSingle, "Single", {kFirstField});
    b.Attribute(kPairValue, "pairvalue", JuxLib::Meta::kAggregateAttribute, kPair);
    b.Attribute(kSingleValue, "singlevalue", JuxLib::Meta::kAggregateAttribute, kSingle);
    b.AggregateType(kActivityType, "ActivityEntry",
                    {JuxId_activityobject, JuxId_activitycount, JuxId_activitytext});
    b.AddClassAttributes(Documents::kLetter, {kPairValue, kSingleValue, JuxId_buttonbarsettings});
    b.String(kLabel, "label", {{Documents::kEnglish, "&Save && close"}});
    b.Error(kMessage, "message", {{Documents::kEnglish, "Cannot open %s"}});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
    actions.Reset();
    actions.BindUseCase(kDisplayText, "ovtknav", "OVTKNAVAttrGetDictSelDisp");
    actions.BindUseCase(kGetButtonBar, "ovtknav", "OVTKNAVGetButtonBarMode");
    actions.BindUseCase(kSetButtonBar, "ovtknav", "OVTKNAVSetButtonBarMode");
    actions.BindUseCase(kActivity, "ovtknav", "OVTKNAVGetObjectActivity");
    actions.BindUseCase(kPluginInfo, "ovtknav", "OVTKNAVGetPluginInfo");
    actions.BindUseCase(kStrings, "ovtknav", "OVTKNAVGetStrings");
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(Documents::kAnna)), S_OK);
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  static CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
  static CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }
  static std::string TextOf(const CJuxValue& value) {
    return JuxLib::CJuxString::GetChars(value.Scalar());
  }

  // Runs `use_case` on the letter with `arguments`, all written back.
  HRESULT Call(ObjectId use_case, std::vector<CJuxValue>& arguments) {
    return JuxLib::Testing::CallWithArguments(Object(Documents::kLetterObject), transaction_,
                                              Object(use_case), arguments);
  }

  // The button-bar key the letter names now.
  void KeyIs(std::int64_t key, HRESULT result = S_OK) {
    JuxLib::ActionRegistry::Get().Script(JuxId_ButtonBarKey, [=](JuxLib::ActionContext& call) {
      JuxLib::SetParameter(call.method, 1, *JuxRef_Integer(), JuxLib::CJuxEnum::FromInt64(key));
      return result;
    });
  }
  CJuxValue ReadSwitch() {
    std::vector<CJuxValue> arguments{Text("unwritten")};
    EXPECT_EQ(Call(kGetButtonBar, arguments), S_OK);
    return arguments[0].Scalar();
  }
  void WriteSwitch(bool on) {
    std::vector<CJuxValue> arguments{JuxLib::CJuxBoolean::FromBool(on)};
    EXPECT_EQ(Call(kSetButtonBar, arguments), S_OK);
  }
  std::uint32_t SettingCount() {
    return Object(Documents::kLetterObject)
        .GetAttribute(transaction_, *JuxRef_buttonbarsettings())
        .GetValueCount();
  }

  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(LibraryUseCasesTest, TheDisplayTextIsTheAggregatesSecondField) {
  CJuxAggregate pair = JuxLib::CJuxRuntime::CreateAggregate(Object(kPair));
  ASSERT_EQ(S_OK, pair.SetAttributeValue(Object(kFirstField), Text("key"), 0));
  ASSERT_EQ(S_OK, pair.SetAttributeValue(Object(kSecondField), Text("Shown"), 0));
  CJuxAggregate single = JuxLib::CJuxRuntime::CreateAggregate(Object(kSingle));
  ASSERT_EQ(S_OK, single.SetAttributeValue(Object(kFirstField), Text("key"), 0));
  CJuxObject letter = Object(Documents::kLetterObject);
  ASSERT_EQ(letter.SetAttributeValue(transaction_, Object(kPairValue), pair, 0), S_OK);
  ASSERT_EQ(letter.SetAttributeValue(transaction_, Object(kSingleValue), single, 0), S_OK);

  std::vector<CJuxValue> arguments{Object(kPairValue), Text("unwritten")};
  ASSERT_EQ(Call(kDisplayText, arguments), S_OK);
  EXPECT_EQ(TextOf(arguments[1]), "Shown");
  arguments = {Object(kSingleValue), Text("unwritten")};
  ASSERT_EQ(Call(kDisplayText, arguments), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(arguments[1].Scalar())) << "a type of one field shows nothing";
}

TEST_F(LibraryUseCasesTest, TheButtonBarSwitchIsKeptPerKeyWithKeyTwoOnByDefault) {
  KeyIs(2);
  EXPECT_TRUE(ReadSwitch().ToBoolean());
  KeyIs(1);
  EXPECT_FALSE(ReadSwitch().ToBoolean());
  WriteSwitch(true);
  EXPECT_TRUE(ReadSwitch().ToBoolean());
  EXPECT_EQ(SettingCount(), 1u);
  WriteSwitch(false);
  EXPECT_FALSE(ReadSwitch().ToBoolean());
  EXPECT_EQ(SettingCount(), 1u) << "the key's setting changes in place";
  KeyIs(2);
  WriteSwitch(false);
  EXPECT_FALSE(ReadSwitch().ToBoolean());
  EXPECT_EQ(SettingCount(), 2u) << "a new key's setting comes at the end";

  KeyIs(1, E_ACCESSDENIED);
  std::vector<CJuxValue> arguments{Text("unwritten")};
  EXPECT_EQ(Call(kGetButtonBar, arguments), E_ACCESSDENIED);
  EXPECT_EQ(TextOf(arguments[0]), "unwritten");
  arguments = {JuxLib::CJuxBoolean::FromBool(true)};
  EXPECT_EQ(Call(kSetButtonBar, arguments), E_ACCESSDENIED);
  EXPECT_EQ(SettingCount(), 2u);
}

TEST_F(LibraryUseCasesTest, StringsAreJoinedForTheReferencesThatResolve) {
  const std::string label = JuxLib::CJuxString::GetChars(Object(kLabel).GetAddress());
  const std::string message = JuxLib::CJuxString::GetChars(Object(kMessage).GetAddress());
  std::vector<CJuxValue> arguments{
      Text((label + ";JUX.9.9.9.9;" + message + "|memo.txt;" + message).c_str()), CJuxValue()};
  ASSERT_EQ(Call(kStrings, arguments), S_OK);
  EXPECT_EQ(TextOf(arguments[1]), "Save  close;Cannot open memo.txt;Cannot open ");
}

TEST_F(LibraryUseCasesTest, ActivitiesOfTheNamedObjectsBecomeADocument) {
  JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
  actions.Script(JuxId_ActivityObjects, [](JuxLib::ActionContext& call) {
    CJuxValueArray entries;
    const CJuxValue asked = JuxLib::GetParameter(call.method, 1);
    for (std::uint32_t i = 0; i < asked.GetValueCount(); ++i) {
      CJuxAggregate entry = JuxLib::CJuxRuntime::CreateAggregate(Object(kActivityType));
      EXPECT_EQ(S_OK, entry.SetAttributeValue(Object(JuxId_activityobject),
                                              JuxLib::GetListElement(asked, i), 0));
      EXPECT_EQ(S_OK, entries.Append(entry));
    }
    return JuxLib::SetParameter(call.method, 2, Object(kActivityType), entries);
  });
  actions.Script(JuxId_ActivityEntries, [](JuxLib::ActionContext& call) {
    CJuxAggregate entry = JuxLib::CJuxRuntime::CreateAggregate(Object(kActivityType));
    EXPECT_EQ(S_OK, entry.SetAttributeValue(Object(JuxId_activityobject),
                                            Object(Documents::kLetterObject), 0));
    EXPECT_EQ(S_OK, entry.SetAttributeValue(Object(JuxId_activitycount), Text("3"), 0));
    EXPECT_EQ(S_OK,
              entry.SetAttributeValue(Object(JuxId_activitytext), Text("Edited \"today\""), 0));
    return JuxLib::SetParameter(call.method, 2, Object(kActivityType), CJuxValue(entry));
  });
  const std::string letter =
      JuxLib::CJuxString::GetChars(Object(Documents::kLetterObject).GetAddress());
  std::vector<CJuxValue> arguments{Text((letter + ";JUX.9.9.9.9;" + letter).c_str()), CJuxValue()};
  ASSERT_EQ(Call(kActivity, arguments), S_OK);
  const nlohmann::json document = nlohmann::json::parse(TextOf(arguments[1]));
  EXPECT_NE(document.dump().find("Edited \\\"today\\\""), std::string::npos) << document.dump();
  EXPECT_NE(document.dump().find(letter), std::string::npos) << document.dump();
  const std::vector<JuxLib::RecordedCall> asked = actions.GetCalls(JuxId_ActivityObjects);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].arguments[0].GetValueCount(), 1u) << "the list ends at the unknown piece";

  arguments = {Text(""), CJuxValue()};
  ASSERT_EQ(Call(kActivity, arguments), S_OK);
  EXPECT_TRUE(nlohmann::json::accept(TextOf(arguments[1])));
}

TEST_F(LibraryUseCasesTest, PluginInformationIsAnsweredUnlessTheClientsCopyIsCurrent) {
  JuxLib::ActionRegistry::Get().Script(JuxId_PluginInformation, [](JuxLib::ActionContext& call) {
    JuxLib::CJuxDictionary configuration = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(S_OK, configuration.SetEntryValue("key", Text("v7")));
    EXPECT_EQ(S_OK, configuration.SetEntryValue("url", Text("https://example.org/plugin")));
    JuxLib::CJuxDictionary strings = JuxLib::CJuxRuntime::CreateDictionary();
    EXPECT_EQ(S_OK, strings.SetEntryValue("hello", Text("Hallo")));
    JuxLib::SetParameter(call.method, 1, *JuxRef_Dictionary(), configuration);
    JuxLib::SetParameter(call.method, 3, *JuxRef_Dictionary(), strings);
    return S_OK;
  });
  std::vector<CJuxValue> arguments{Text("v7"), Text("unwritten")};
  EXPECT_EQ(Call(kPluginInfo, arguments), E_UNEXPECTED);
  EXPECT_EQ(TextOf(arguments[1]), "unwritten");

  arguments = {Text("v6"), CJuxValue()};
  ASSERT_EQ(Call(kPluginInfo, arguments), S_OK);
  const std::string text = TextOf(arguments[1]);
  EXPECT_TRUE(nlohmann::json::accept(text)) << text;
  for (const char* expected : {"\"v7\"", "\"key\"", "\"url\"", "\"hello\"", "\"Hallo\""}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in " << text;
  }
}

}  // namespace
