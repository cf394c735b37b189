/*
 * Runs the typed reference functions against a small model that SetUp builds afresh for each test.
 * The tests read and write through the generated wrappers and compare the outcome with the kernel
 * calls behind them: same cached pointer, same status, same converted value. Actions have no real
 * implementation here; a test scripts one in the action registry, calls the wrapper and then looks
 * at what came back and what was recorded. Attribute work runs in the fixture's transaction, and
 * TearDown clears the scripts.
 */
#include "h/juxrefs.h"

#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/testing/session.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace JuxLib;

// The first number of each id is component 500, which SetUp declares before it adds any class,
// object or user with these ids.
constexpr ObjectId kHolderClass = MakeId(500, 20);
constexpr ObjectId kHolder = MakeId(500, 100);
constexpr ObjectId kTarget = MakeId(500, 101);
constexpr ObjectId kEnvironmentClass = MakeId(500, 21);
constexpr ObjectId kFlagged = MakeId(500, 110);
constexpr ObjectId kPlain = MakeId(500, 111);
constexpr ObjectId kAnna = MakeId(500, 200);
constexpr ObjectId kBob = MakeId(500, 201);

CJuxObject Object(ObjectId id) { return Store::Get().MakeObject(id); }

// Returns a copy, because GetChars hands out a pointer into the value's own text and many callers
// pass a temporary.
std::string Text(const CJuxValue& value) { return CJuxString::GetChars(value); }

// The engine's model over the meta-model, and a few objects whose classes
// define some of the bound attributes.
class JuxRefsTest : public ::testing::Test {
 protected:
  // The order matters: the meta-model comes first, the engine's model file builds on it, and the
  // test's own component refers to classes and attributes of both. A failed ASSERT here ends
  // SetUp, and gtest then skips the test body.
  void SetUp() override {
    Testing::LoadMetaModel();
    std::string error;
    ASSERT_EQ(LoadModelFile(std::string(OVT_MODEL_DIR) + "/ovtzirk.json", error), S_OK) << error;
    ModelBuilder b;
    b.SetEntry("juxrefs");
    b.Component(MakeId(500, 1), "REFTEST", 1, 500);
    // The attribute list decides which reads succeed. The tests need objlabel and hintkinds in it,
    // and need aspectchanged and displayexpression left out, since those two must be refused.
    b.Class(kHolderClass, "RefHolder", {Meta::kComponentObject},
            {JuxId_objlabel, JuxId_envmultilingual, JuxId_menucommand, JuxId_hintkinds,
             JuxId_dashboardsettings});
    b.Class(kEnvironmentClass, "RefEnvironment", {Meta::kUserEnvironment}, {JuxId_envclientdebug});
    b.Object(kHolder, kHolderClass, "holder");
    b.Object(kTarget, kHolderClass, "target");
    b.Object(kFlagged, kEnvironmentClass);
    b.Object(kPlain, kEnvironmentClass);
    // Only kFlagged gets a value. kPlain has the attribute but holds nothing, so Bob's environment
    // covers the path where a blank boolean reads as false.
    b.Set(kFlagged, JuxId_envclientdebug, CJuxBoolean::FromBool(true));
    b.User(kAnna, "refanna", {}, kFlagged);
    b.User(kBob, "refbob", {}, kPlain);
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
  // The registry is reached through a global accessor and outlives the fixture. The call counts
  // expected in the tests are per test, so scripts and records must not carry over.
  void TearDown() override { ActionRegistry::Get().Reset(); }

  // What is written under this transaction is visible to reads that pass it, but not to a read
  // with a default CJuxTransaction.
  const CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
};

TEST_F(JuxRefsTest, GettersBindTheModelObjects) {
  const CJuxObjectCache* configuration = JuxRef_DefaultWebConfiguration();
  // ASSERT rather than EXPECT, because the lines below dereference the pointer.
  ASSERT_NE(configuration, nullptr);
  // A second call must find the slot already filled and return the same cache object.
  EXPECT_EQ(JuxRef_DefaultWebConfiguration(), configuration);
  // The address spells out the binding: component 1001 and number 32597 in the pattern
  // JUX.1.<a>.1.<n>.
  EXPECT_EQ(Text(configuration->GetAddress()), "JUX.1.1001.1.32597");
  EXPECT_EQ(configuration->GetID(), JuxId_DefaultWebConfiguration);
  EXPECT_TRUE(configuration->HasClass(*JuxRef_WebConfiguration()).ToBoolean());
  EXPECT_TRUE(JuxRef_ErrEndOfApplication()->HasClass(Object(Meta::kErrorMessage)).ToBoolean());
  EXPECT_TRUE(JuxRef_objlabel()->HasClass(Object(Meta::kStringAttribute)).ToBoolean());
}

TEST_F(JuxRefsTest, GettersOnManyThreadsShareOneCache) {
  // An earlier test in the same process may have filled the slots; without the reset the threads
  // would only read them and never compete for the first fill.
  ResetObjectCachesForTests();
  std::vector<const void*> objects(8);
  std::vector<const void*> strings(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // The index is captured by value because the loop goes on changing it. The vectors have their
    // full size beforehand and each thread writes its own element, so no lock is needed.
    threads.emplace_back([&, i] {
      objects[i] = JuxRef_AccessRead();
      strings[i] = JuxStringRef_StrSortDescending();
    });
  }
  for (std::thread& thread : threads) thread.join();
  // A set drops equal pointers, so a size of 1 means that all eight threads were given the same
  // cache.
  EXPECT_EQ(std::set<const void*>(objects.begin(), objects.end()).size(), 1u);
  EXPECT_EQ(std::set<const void*>(strings.begin(), strings.end()).size(), 1u);
  EXPECT_EQ(objects[0], JuxRef_AccessRead());
}

TEST_F(JuxRefsTest, StringGettersGiveTheTextInTheUsersLanguage) {
  EXPECT_STREQ(JuxStringRef_StrSortDescending()->GetChars(), "Sort descending");
  // The getter is the same before and after; only the session changes. A text fixed when the slot
  // was first bound would fail the second check.
  Testing::ScopedSession session;
  session.Set(0, Meta::Sys(192));
  EXPECT_STREQ(JuxStringRef_StrSortDescending()->GetChars(), "Absteigend sortieren");
}

TEST_F(JuxRefsTest, AggregateReadersTakeTheTypedValue) {
  CJuxAggregate cookie = CJuxAggregate::Create(*JuxRef_cookiesettings());
  ASSERT_TRUE(HasValue(cookie));
  // The result is what tells a missing value from a stored false: ToBoolean gives false for both.
  EXPECT_EQ(AggregateGetBoolean_cookiesecure(cookie).GetResult(), OLE_E_BLANK);
  EXPECT_FALSE(AggregateGetBoolean_cookiesecure(cookie).ToBoolean());

  ASSERT_EQ(cookie.SetAttributeValue(Object(JuxId_cookiesecure), CJuxBoolean::FromBool(true)),
            S_OK);
  ASSERT_EQ(cookie.SetAttributeValue(Object(JuxId_cookiekey), CJuxString::FromCStr("k1")), S_OK);
  ASSERT_EQ(cookie.SetAttributeValue(Object(JuxId_cookielifetime), CJuxInteger::FromInt64(30)),
            S_OK);
  ASSERT_EQ(cookie.SetAttributeValue(Object(JuxId_cookiesamesite), CJuxInteger::FromInt64(2)),
            S_OK);
  EXPECT_TRUE(AggregateGetBoolean_cookiesecure(cookie).ToBoolean());
  EXPECT_EQ(Text(AggregateGetString_cookiekey(cookie)), "k1");
  EXPECT_EQ(AggregateGetInteger_cookielifetime(cookie).ToInteger(), 30);
  // The value went in as the integer 2. The reader assigns it to a CJuxEnum, so the tag must come
  // back as kEnum with the number unchanged.
  const CJuxEnum same_site = AggregateGetEnum_cookiesamesite(cookie);
  EXPECT_EQ(same_site.GetTag(), JuxTag::kEnum);
  EXPECT_EQ(same_site.ToInteger(), 2);
}

TEST_F(JuxRefsTest, AggregateWritersRoundTrip) {
  CJuxAggregate context = CJuxRuntime::CreateAggregate(*JuxRef_CallContext());
  ASSERT_EQ(AggregateSet_ctxview(context, Object(kHolder)).GetStatus(), S_OK);
  EXPECT_TRUE(AggregateGetObject_ctxview(context) == Object(kHolder));
  // Writing one field must leave its neighbours alone, so ctxobject is still blank.
  EXPECT_EQ(AggregateGetObject_ctxobject(context).GetResult(), OLE_E_BLANK);

  CJuxValueArray selection;
  ASSERT_EQ(S_OK, selection.Append(Object(kHolder)));
  ASSERT_EQ(S_OK, selection.Append(Object(kTarget)));
  ASSERT_EQ(AggregateSet_ctxselection(context, selection).GetStatus(), S_OK);
  const CJuxValueArray read = AggregateGetObjectList_ctxselection(context);
  ASSERT_EQ(read.GetCount(), 2u);
  // List elements are plain values and need FromValue before they compare as objects. Index 1 also
  // shows that the order of appending is kept.
  EXPECT_TRUE(CJuxObject::FromValue(read[1]) == Object(kTarget));
  // A field the type does not have is refused, as the kernel refuses it.
  EXPECT_TRUE(FAILED(AggregateSet_viewattribute(context, Object(kHolder)).GetStatus()));
}

TEST_F(JuxRefsTest, ListReadersStartFromAnEmptyList) {
  CJuxAggregate context = CJuxRuntime::CreateAggregate(*JuxRef_CallContext());
  CJuxValueArray list;
  // The 7 is there to be lost: a reader that added to the list instead of replacing it would leave
  // a count of 1.
  ASSERT_EQ(S_OK, list.Append(CJuxInteger::FromInt64(7)));
  list = AggregateGetObjectList_ctxselection(context);
  EXPECT_EQ(list.GetCount(), 0u);
  // columnpath is no field of a call context: the kernel answers no values.
  list = AggregateGetObjectList_columnpath(context);
  // An empty array, not one error element: ListOfValues keeps a status as an element only when it
  // is something other than blank.
  EXPECT_TRUE(list.IsArray());
  EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(JuxRefsTest, ObjectReadersAndWritersWorkInTheTransaction) {
  const CJuxObject holder = Object(kHolder);
  EXPECT_EQ(ObjectGetString_objlabel(holder, transaction_).GetResult(), OLE_E_BLANK);
  ASSERT_EQ(ObjectSet_objlabel(holder, transaction_, CJuxString::FromCStr("Holder")).GetStatus(),
            S_OK);
  EXPECT_EQ(Text(ObjectGetString_objlabel(holder, transaction_)), "Holder");
  // The same read outside the transaction still finds nothing, so both wrappers must have passed
  // their transaction on.
  EXPECT_EQ(ObjectGetString_objlabel(holder, CJuxTransaction()).GetResult(), OLE_E_BLANK);

  CJuxValueArray hints;
  ASSERT_EQ(S_OK, hints.Append(CJuxInteger::FromInt64(4)));
  ASSERT_EQ(S_OK, hints.Append(CJuxInteger::FromInt64(10)));
  // The numbers are stored as integers through the kernel call itself, so the kEnum tag checked
  // below can only come from the reader's conversion.
  ASSERT_EQ(holder.SetAttribute(transaction_, Object(JuxId_hintkinds), hints), S_OK);
  const CJuxValueArray read = ObjectGetEnumList_hintkinds(holder, transaction_);
  ASSERT_EQ(read.GetCount(), 2u);
  EXPECT_EQ(read[1].GetTag(), JuxTag::kEnum);
  EXPECT_EQ(read[1].ToInteger(), 10);

  // An attribute the class does not define reaches the caller as the
  // kernel's error: the typed value, or the list's element.
  EXPECT_TRUE(FAILED(ObjectGetDateTime_aspectchanged(holder, transaction_).GetResult()));
  const CJuxValueArray refused = ObjectGetStringList_displayexpression(holder, transaction_);
  ASSERT_EQ(refused.GetCount(), 1u);
  EXPECT_TRUE(FAILED(refused[0].GetResult()));
}

TEST_F(JuxRefsTest, ActionWrapperWritesBackWhatItsMaskSays) {
  // The script sets all four parameters, to 101 up to 104, so the mask alone decides what the
  // caller sees. Arguments two and four change, which are bits 1 and 3 when bit 0 is the first
  // argument.
  ActionRegistry::Get().Script(JuxId_DecodeClientText, [](ActionContext& call) {
    for (std::uint32_t i = 1; i <= 4; ++i) {
      SetParameter(call.method, i, CJuxObject(), CJuxInteger::FromInt64(100 + i));
    }
    return S_OK;
  });
  // Being const, the first and third arguments would not compile against a wrapper that took them
  // by non-const reference.
  const CJuxValue first = CJuxInteger::FromInt64(1);
  CJuxValue second = CJuxInteger::FromInt64(2);
  const CJuxValue third = CJuxInteger::FromInt64(3);
  CJuxValue fourth = CJuxInteger::FromInt64(4);
  ASSERT_EQ(
      ObjectCallAction_DecodeClientText(Object(kHolder), transaction_, first, second, third, fourth)
          .GetStatus(),
      S_OK);
  EXPECT_EQ(first.ToInteger(), 1);
  EXPECT_EQ(second.ToInteger(), 102);
  EXPECT_EQ(third.ToInteger(), 3);
  EXPECT_EQ(fourth.ToInteger(), 104);
  const auto calls = ActionRegistry::Get().GetCalls(JuxId_DecodeClientText);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(CJuxObject::FromValue(calls[0].target) == Object(kHolder));
  EXPECT_EQ(calls[0].arguments.size(), 4u);
}

TEST_F(JuxRefsTest, ConfigurationReaderLeavesTheValueWhenTheActionFails) {
  ActionRegistry::Get().Script(JuxId_GetConfigurationValue, [](ActionContext& call) {
    const CJuxValue key = GetParameterValue(call.method, 1);
    // The script answers for one key only. Any other key fails before a parameter is set.
    if (!(CJuxObject::FromValue(key) == *JuxRef_maxselection())) return E_FAIL;
    return SetParameter(call.method, 2, CJuxObject(), CJuxInteger::FromInt64(25));
  });
  CJuxValue value;
  EXPECT_EQ(ObjectCallAction_GetConfigurationValue(*JuxRef_DefaultWebConfiguration(), transaction_,
                                                   *JuxRef_maxselection(), value)
                .GetStatus(),
            S_OK);
  EXPECT_EQ(value.ToInteger(), 25);
  // Starts with a text of its own, so that a write-back after the failed call would show.
  CJuxValue untouched = CJuxString::FromCStr("before");
  EXPECT_EQ(ObjectCallAction_GetConfigurationValue(*JuxRef_DefaultWebConfiguration(), transaction_,
                                                   *JuxRef_inplaceoff(), untouched)
                .GetStatus(),
            E_FAIL);
  EXPECT_EQ(Text(untouched), "before");
}

TEST_F(JuxRefsTest, ActionWrapperWithoutArguments) {
  // S_FALSE is a success code other than S_OK, so finding it again shows that the wrapper passes
  // the status through unchanged.
  ActionRegistry::Get().Script(JuxId_EndUseCase, [](ActionContext&) { return S_FALSE; });
  EXPECT_EQ(ObjectCallAction_EndUseCase(Object(kHolder), transaction_).GetStatus(), S_FALSE);
  EXPECT_EQ(ActionRegistry::Get().GetCalls(JuxId_EndUseCase).size(), 1u);
}

TEST_F(JuxRefsTest, UserEnvironmentFlag) {
  // The first check needs a thread on which nobody has logged in. ASSERT_EQ returns from the
  // lambda only, and the join keeps the fixture and its transaction alive until the thread is
  // done.
  std::thread([this] {
    EXPECT_FALSE(UserEnvironmentGetBoolean_envclientdebug(transaction_));  // no environment
    ASSERT_EQ(CJuxRuntime::Login(Object(kAnna)), S_OK);
    EXPECT_TRUE(UserEnvironmentGetBoolean_envclientdebug(transaction_));
    // A second login on the same thread replaces the environment, and the flag must follow it;
    // nothing read for Anna may stick.
    ASSERT_EQ(CJuxRuntime::Login(Object(kBob)), S_OK);
    EXPECT_FALSE(UserEnvironmentGetBoolean_envclientdebug(transaction_));
  }).join();
}

}  // namespace
