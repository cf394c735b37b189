// The kernel's defaults on the main road of a web request.
#include "juxlib/mainroadactions.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>

namespace JuxLib {
namespace {

class MainRoadActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Testing::LoadMetaModel();
    ActionRegistry::Get().Reset();
  }
  void TearDown() override {
    SetServerWebAddress("");
    SetServedHostNames({});
  }

  // The action's answer in its one out parameter, "(untouched)" when it
  // left the parameter alone.
  static std::string OutText(ObjectId action, const CJuxObject& target) {
    CJuxValue out = CJuxString::FromCStr("(untouched)");
    CJuxValue* arguments[] = {&out};
    const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
    EXPECT_EQ(target.CallActionEx(transaction, Store::Get().MakeObject(action), 1, 1, arguments),
              S_OK);
    return CJuxString::GetChars(out);
  }
};

TEST_F(MainRoadActionsTest, TheRoadsActionsAreAcceptedOnAnyObject) {
  const CJuxObject anything = CJuxRuntime::GetPrimaryDomain();
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  for (const ObjectId action :
       {kActionLoginProcedure, kActionStartApplication, kActionEndApplication, kActionEndUseCase,
        kActionDirectCall, kActionSaveTransactionVariables, kActionRestoreTransactionVariables,
        kActionAdjustExplanations, kActionAdjustObjectExplanations}) {
    EXPECT_EQ(anything.CallActionEx(transaction, Store::Get().MakeObject(action), 0, 0, nullptr),
              S_OK);
  }
}

TEST_F(MainRoadActionsTest, AnObjectHasNoGlobalTasks) {
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  CJuxValue selection = CJuxValueArray();
  CJuxValue tasks = CJuxString::FromCStr("(untouched)");
  CJuxValue object;
  CJuxValue* arguments[] = {&selection, &tasks, &object};
  ASSERT_EQ(CJuxRuntime::GetPrimaryDomain().CallActionEx(
                transaction, Store::Get().MakeObject(kActionGetGlobalTasks), 3, 0b10, arguments),
            S_OK);
  EXPECT_TRUE(tasks.IsArray());
  EXPECT_EQ(tasks.GetValueCount(), 0u);
}

TEST_F(MainRoadActionsTest, TheActiveStateIdIsTheDomainsOwn) {
  const CJuxObject domain = CJuxRuntime::GetPrimaryDomain();
  EXPECT_EQ(OutText(kActionGetActiveStateId, domain), "(untouched)") << "none set";
  std::string error;
  ASSERT_EQ(LoadModelText(R"({"format": 1, "settings": [
      {"object": "JUX.1.1.1.43", "values": {"JUX.1.1.1.22015": "state-7"}}]})",
                          "state id", error),
            S_OK)
      << error;
  EXPECT_EQ(OutText(kActionGetActiveStateId, domain), "state-7");
}

TEST_F(MainRoadActionsTest, TheServersAddressIsWhatTheHostNames) {
  const CJuxObject user = CJuxRuntime::GetPrimaryDomain();
  EXPECT_EQ(OutText(kActionGetServerAddress, user), "(untouched)");
  SetServerWebAddress("http://127.0.0.1:8080");
  EXPECT_EQ(OutText(kActionGetServerAddress, user), "http://127.0.0.1:8080");
  SetServerWebAddress("");
  EXPECT_EQ(OutText(kActionGetServerAddress, user), "(untouched)");
}

TEST_F(MainRoadActionsTest, TheAddressComparisonTakesTheNamesTheHostServes) {
  const CJuxObject user = CJuxRuntime::GetPrimaryDomain();
  auto same = [&](const char* source) {
    CJuxValue from = CJuxString::FromCStr(source);
    CJuxValue address = CJuxString::FromCStr("http://127.0.0.1:8080");
    CJuxValue answer;
    CJuxValue* arguments[] = {&from, &address, &answer};
    const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
    EXPECT_EQ(user.CallActionEx(transaction, Store::Get().MakeObject(kActionMatchServerAddress), 3,
                                0b100, arguments),
              S_OK);
    return answer.ToBoolean();
  };
  EXPECT_TRUE(same("http://127.0.0.1:8080/ovt"));
  EXPECT_FALSE(same("http://localhost:8080")) << "no names served yet";
  SetServedHostNames({"localhost", "app.example.test"});
  EXPECT_TRUE(same("http://localhost:8080"));
  EXPECT_TRUE(same("http://app.example.test:8080/ovt?ax=1"));
  EXPECT_FALSE(same("http://elsewhere.example:8080"));
  SetServedHostNames({});
  EXPECT_FALSE(same("http://localhost:8080"));
}

// The client text the kernel makes of `entries`; empty when it fails.
std::string EncodeClientText(const CJuxDictionary& entries) {
  CJuxValue dictionary = entries;
  CJuxValue text;
  CJuxValue blank;
  CJuxValue none;
  CJuxValue* arguments[] = {&dictionary, &text, &blank, &none};
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  const HRESULT encoded = CJuxRuntime::GetPrimaryDomain().CallActionEx(
      transaction, Store::Get().MakeObject(kActionEncodeClientText), 4, 0b10, arguments);
  return SUCCEEDED(encoded) ? CJuxString::GetChars(text) : "";
}

TEST_F(MainRoadActionsTest, AClientTextIsTheDictionaryAsAJsonObjectInEntryOrder) {
  CJuxDictionary entries = CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, entries.SetEntryValue("sub", CJuxString::FromCStr("anna \"b\"")));
  ASSERT_EQ(S_OK, entries.SetEntryValue("iat", CJuxInteger::FromInt64(1767225600)));
  ASSERT_EQ(S_OK, entries.SetEntryValue("on", CJuxBoolean::FromBool(true)));
  ASSERT_EQ(S_OK, entries.SetEntry("none", CJuxValue()));
  EXPECT_EQ(EncodeClientText(entries),
            R"({"sub":"anna \"b\"","iat":1767225600,"on":true,"none":""})");
}

TEST_F(MainRoadActionsTest, AClientTextNestsDictionariesAndListsOfValues) {
  CJuxDictionary inner = CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, inner.SetEntryValue("checked", CJuxBoolean::FromBool(false)));
  CJuxDictionary entries = CJuxRuntime::CreateDictionary();
  ASSERT_EQ(S_OK, entries.SetEntry("one", CJuxValueArray::FromValues(&inner, 1)));
  ASSERT_EQ(S_OK, entries.SetMultiple("one", true));
  ASSERT_EQ(S_OK, entries.SetEntry("empty", CJuxValueArray()));
  ASSERT_EQ(S_OK, entries.SetMultiple("empty", true));
  ASSERT_EQ(S_OK, entries.SetEntryValue("two", CJuxInteger::FromInt64(1)));
  ASSERT_EQ(S_OK, entries.SetEntryValue("two", CJuxString::FromCStr("x"), 1));
  ASSERT_EQ(S_OK, entries.SetEntryValue("bad", CJuxString::FromCStr("\xff")));
  EXPECT_EQ(
      EncodeClientText(entries),
      "{\"one\":[{\"checked\":false}],\"empty\":[],\"two\":[1,\"x\"],\"bad\":\"\xEF\xBF\xBD\"}")
      << "text that is no UTF-8 is replaced, never refused";
}

// Anna's role may change documents, Bob holds nothing: asked for a right,
// the filter keeps what the user holds it on; asked anything else, all.
TEST_F(MainRoadActionsTest, TheProfileFilterKeepsWhatTheUserHoldsTheRightOn) {
  Testing::Documents::Load();
  const struct {
    ObjectId user;
    ObjectId type;
    ObjectId right;
    std::uint32_t kept;
  } cases[] = {
      {Testing::Documents::kAnna, kFilterTypeRightCheck, Meta::kRightChange, 1},
      {Testing::Documents::kBob, kFilterTypeRightCheck, Meta::kRightChange, 0},
      {Testing::Documents::kBob, Meta::kRightChange, Meta::kRightChange, 1},
      // a menu's entries with the menu's object in the right's place
      {Testing::Documents::kBob, kFilterTypeRightCheck, Testing::Documents::kFolderObject, 1}};
  for (const auto& c : cases) {
    ASSERT_EQ(CJuxRuntime::Login(Store::Get().MakeObject(c.user)), S_OK);
    CJuxValueArray list;
    ASSERT_EQ(list.Append(Store::Get().MakeObject(Testing::Documents::kLetterObject)), S_OK);
    CJuxValue objects = list;
    CJuxValue type = Store::Get().MakeObject(c.type);
    CJuxValue right = Store::Get().MakeObject(c.right);
    CJuxValue* arguments[] = {&objects, &type, &right};
    const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
    EXPECT_EQ(CJuxRuntime::GetPrimaryDomain().CallActionEx(
                  transaction, Store::Get().MakeObject(kActionFilterObjectList), 3, 1, arguments),
              S_OK);
    EXPECT_EQ(objects.GetValueCount(), c.kept) << c.user << " " << c.type;
  }
  CJuxRuntime::Login();
}

}  // namespace
}  // namespace JuxLib
