/*
 * Exercises kernel values through IDispatch as an Automation client would use them: objects first,
 * then dictionaries, aggregates and contents. The fixture loads the sample documents, adds three
 * action objects and a display name, and makes a new transaction the thread's own, so that puts
 * land there and not in committed data. Tests then get, put or call by name and compare the
 * described VARIANTs, result codes and error information. Actions are scripted or bound in the
 * shared ActionRegistry, which is reset after each test.
 */
#include "juxlib/valuedispatch.h"

#include "com/safearray.h"
#include "com/testing/describevariant.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/method.h"
#include "juxlib/testing/dispatch.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JuxLib {
namespace {

using Testing::CallMethod;
using Testing::DescribeElements;
using Testing::DispatchOf;
using Testing::Documents;
using Testing::GetProperty;
using Testing::PutProperty;

// SetUp creates these as component objects; the tests call them as methods by the names given
// there.
constexpr ObjectId kDouble = MakeId(500, 400);
constexpr ObjectId kRefuse = MakeId(500, 401);
constexpr ObjectId kFolderOnly = MakeId(500, 402);

CJuxObject DispatchObject(ObjectId id) { return Store::Get().MakeObject(id); }

// The result only points at the holder's VARIANT, so the holder must outlive the call and receives
// anything written back.
VARIANT Reference(Variant& holder) {
  VARIANT reference{};
  reference.vt = VT_BYREF | VT_VARIANT;
  reference.pvarVal = holder.Get();
  return reference;
}

class ValueDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    ModelBuilder b;
    b.SetEntry("dispatch");
    // Gives the title attribute a display name that differs from its reference name, so that the
    // two lookups can be told apart.
    b.Names(ObjectKey{Documents::kTitle, 0}, {{Documents::kEnglish, "Subject"}});
    b.Object(kDouble, Meta::kComponentObject, "Double");
    b.Object(kRefuse, Meta::kComponentObject, "Refuse");
    b.Object(kFolderOnly, Meta::kComponentObject, "FolderOnly");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // Dispatch calls take no transaction argument; the puts below work in the one set here.
    CJuxRuntime::SetThreadTransaction(transaction_);
  }
  void TearDown() override {
    // The thread transaction and the registry outlive the fixture, so both are put back for the
    // next test.
    CJuxRuntime::SetThreadTransaction(CJuxTransaction());
    ActionRegistry::Get().Reset();
  }

  CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
  // Member initialisers run before SetUp, so this object is made from its id before the documents
  // are loaded.
  ComPtr<IDispatch> letter_ = DispatchOf(DispatchObject(Documents::kLetterObject));
};

TEST_F(ValueDispatchTest, AttributesReadByReferenceOrDisplayName) {
  for (const char* name : {"title", "TITLE", "Subject", "subject"}) {
    const Testing::DispatchResult read = GetProperty(letter_.Get(), name);
    EXPECT_EQ(Outcome(read.result, *read.value), "BSTR:Dear Anna") << name;
  }
  const Testing::DispatchResult pages = GetProperty(letter_.Get(), "pages");
  ASSERT_EQ(pages.result, S_OK);
  // A multi-valued attribute answers with an array even when it holds one value.
  EXPECT_EQ(DescribeElements(*pages.value), std::vector<std::string>{"I8:3"}) << "multi-valued";
  EXPECT_EQ(Describe(*GetProperty(letter_.Get(), "owner").value), "EMPTY");
  EXPECT_EQ(Describe(*GetProperty(letter_.Get(), "objname").value), "BSTR:letter")
      << "attributes of the base classes";

  // A client may keep an id and use it whichever name it came from, so both names have to give the
  // same one.
  DISPID first = DISPID_UNKNOWN;
  DISPID second = DISPID_UNKNOWN;
  ASSERT_EQ(Testing::GetId(letter_.Get(), "title", first), S_OK);
  ASSERT_EQ(Testing::GetId(letter_.Get(), "Subject", second), S_OK);
  EXPECT_EQ(first, second) << "one member, one id";
}

TEST_F(ValueDispatchTest, PutWritesInTheThreadTransaction) {
  Variant title = Variant::Text("Dear Bob");
  ASSERT_EQ(PutProperty(letter_.Get(), "title", *title).result, S_OK);
  EXPECT_EQ(Describe(*GetProperty(letter_.Get(), "title").value), "BSTR:Dear Bob");
  // Reading with a default transaction still finds the old title, because the put is held only in
  // transaction_.
  EXPECT_TRUE(CJuxString::EqualsCStr(
      DispatchObject(Documents::kLetterObject)
          .GetAttributeValue(CJuxTransaction(), DispatchObject(Documents::kTitle)),
      "Dear Anna"))
      << "not committed";

  // The put goes through typed conversion: the text "12" is stored as an integer and read back as
  // I8.
  Variant pages = Variant::Text("12");
  ASSERT_EQ(PutProperty(letter_.Get(), "pages", *pages).result, S_OK);
  EXPECT_EQ(DescribeElements(*GetProperty(letter_.Get(), "pages").value),
            std::vector<std::string>{"I8:12"});
  // Putting an empty VARIANT clears the attribute, which then reads as an array with no elements.
  ASSERT_EQ(PutProperty(letter_.Get(), "pages", *Variant()).result, S_OK);
  EXPECT_EQ(DescribeElements(*GetProperty(letter_.Get(), "pages").value),
            std::vector<std::string>{});
}

TEST_F(ValueDispatchTest, RefusedPutIsAnExceptionWithTheKernelText) {
  // Under this session the letter's title may be neither changed nor, as the later get shows,
  // read.
  Testing::ScopedSession session;
  session.Set(Documents::kBob);
  Variant title = Variant::Text("Dear Bob");
  const Testing::DispatchResult put = PutProperty(letter_.Get(), "title", *title);
  // The result says only that an exception was raised; the real cause is in scode, and the text
  // names the letter by its title.
  EXPECT_EQ(put.result, DISP_E_EXCEPTION);
  EXPECT_EQ(put.scode, E_ACCESSDENIED);
  EXPECT_EQ(put.source.Utf8(), "JuxLib");
  EXPECT_EQ(put.description.Utf8(), "No change access to Letter to Anna");
  EXPECT_EQ(GetKernelError().error, Meta::kErrNoChangeAccess);

  ComPtr<ISupportErrorInfo> support;
  ASSERT_EQ(letter_.As(&support), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDispatch), S_OK);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IUnknown), S_FALSE);
  ComPtr<IErrorInfo> info;
  // GetErrorInfo hands over the thread's error object and clears it, so this error can be fetched
  // once.
  ASSERT_EQ(GetErrorInfo(0, info.Put()), S_OK);
  Bstr source;
  Bstr description;
  info->GetSource(source.Put());
  info->GetDescription(description.Put());
  EXPECT_EQ(source.Utf8(), "JuxLib");
  EXPECT_EQ(description.Utf8(), put.description.Utf8());

  // The next call starts without error information.
  EXPECT_EQ(GetProperty(letter_.Get(), "nosuchmember").result, DISP_E_UNKNOWNNAME);
  EXPECT_EQ(GetProperty(letter_.Get(), "title").result, DISP_E_EXCEPTION) << "no read access";
  DISPID id = DISPID_UNKNOWN;
  ASSERT_EQ(Testing::GetId(letter_.Get(), "pages", id), S_OK);
  // The name "pages" resolves, but an attribute cannot be called as a method, which is a different
  // code from an unknown name.
  EXPECT_EQ(Testing::Invoke(letter_.Get(), id, DISPATCH_METHOD).result, DISP_E_MEMBERNOTFOUND);
  // The refused title read raised an exception, while the last call failed with a plain code;
  // S_FALSE shows that no earlier error is left.
  EXPECT_EQ(GetErrorInfo(0, info.Put()), S_FALSE);
}

TEST_F(ValueDispatchTest, ActionCallWritesChangedReferencesBack) {
  // Reads parameter 1 and writes twice its value to parameter 3, so 21 should come back as 42;
  // parameters count from 1.
  ActionRegistry::Get().Script(kDouble, [](ActionContext& call) {
    const std::int64_t number = GetParameterValue(call.method, 1).ToInteger();
    return SetParameter(call.method, 3, CJuxObject(), CJuxInteger::FromInt64(2 * number));
  });
  Variant input = Variant::I4(21);
  Variant output = Variant::Text("before");
  // An error VARIANT with DISP_E_PARAMNOTFOUND is Automation's mark for an omitted argument; the
  // action sees it as an unset value.
  const Testing::DispatchResult called =
      CallMethod(letter_.Get(), "Double",
                 {Reference(input), *Variant::Error(DISP_E_PARAMNOTFOUND), Reference(output)});
  ASSERT_EQ(called.result, S_OK);
  EXPECT_EQ(Describe(*called.value), "EMPTY");
  EXPECT_EQ(Describe(*output), "I8:42");
  // Kernel integers come back as I8, so the I4 shows that the VARIANT was left alone and not
  // rewritten with an equal number.
  EXPECT_EQ(Describe(*input), "I4:21") << "unchanged, so not written";

  const std::vector<RecordedCall> calls = ActionRegistry::Get().GetCalls(kDouble);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].target == DispatchObject(Documents::kLetterObject));
  ASSERT_EQ(calls[0].arguments.size(), 3u);
  EXPECT_EQ(calls[0].arguments[0].ToInteger(), 21);
  EXPECT_EQ(calls[0].arguments[1].GetTag(), JuxTag::kUnset) << "omitted";
}

TEST_F(ValueDispatchTest, ActionFailureIsAnExceptionAndLeavesReferences) {
  ActionRegistry::Get().Script(kRefuse, [](ActionContext& call) {
    // The parameter is changed before the action fails, so the 0 still in the argument afterwards
    // shows that a failed call writes nothing back.
    SetParameter(call.method, 1, CJuxObject(), CJuxInteger::FromInt64(1));
    return RaiseKernelError(Meta::kErrInvalidValue, {"amount"});
  });
  Variant argument = Variant::I4(0);
  const Testing::DispatchResult called = CallMethod(letter_.Get(), "Refuse", {Reference(argument)});
  EXPECT_EQ(called.result, DISP_E_EXCEPTION);
  EXPECT_EQ(called.scode, GetErrorCode(Meta::kErrInvalidValue));
  EXPECT_EQ(called.description.Utf8(), "Invalid value for amount");
  EXPECT_EQ(Describe(*argument), "I4:0");
}

TEST_F(ValueDispatchTest, ActionsOfOtherClassesAreUnknown) {
  const ActionHandler succeed = [](ActionContext&) { return S_OK; };
  // Bound to the folder class alone, so the same name is unknown on the letter and callable on the
  // folder.
  ActionRegistry::Get().Bind(kFolderOnly, ActionBinding{succeed, {}, false}, Documents::kFolder);
  EXPECT_EQ(CallMethod(letter_.Get(), "FolderOnly").result, DISP_E_UNKNOWNNAME);
  const ComPtr<IDispatch> folder = DispatchOf(DispatchObject(Documents::kFolderObject));
  EXPECT_EQ(CallMethod(folder.Get(), "FolderOnly").result, S_OK);
  // The reverse case: the title belongs to the letter's class and is no member of a folder.
  EXPECT_EQ(GetProperty(folder.Get(), "title").result, DISP_E_UNKNOWNNAME);
}

TEST_F(ValueDispatchTest, CallsAreCheckedBeforeMembersRun) {
  DISPID title = DISPID_UNKNOWN;
  ASSERT_EQ(Testing::GetId(letter_.Get(), "title", title), S_OK);
  // LPOLESTR points to writable characters, so the names are kept in strings and not passed as
  // literals.
  std::u16string name = u"title";
  std::u16string argument_name = u"value";
  LPOLESTR names[] = {name.data(), argument_name.data()};
  DISPID ids[2] = {0, 0};
  // A second name would be a named argument, and none is known. The call fails as a whole, yet the
  // member's own id is still filled in.
  EXPECT_EQ(letter_->GetIDsOfNames(IID_NULL, names, 2, 0, ids), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(ids[0], title);
  EXPECT_EQ(ids[1], DISPID_UNKNOWN);
  EXPECT_EQ(letter_->GetIDsOfNames(IID_IDispatch, names, 1, 0, ids), DISP_E_UNKNOWNINTERFACE);
  DISPID unknown = 0;
  EXPECT_EQ(Testing::GetId(letter_.Get(), "nosuchmember", unknown), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(unknown, DISPID_UNKNOWN);
  // Starts at 1 so that the 0 checked below must have been written by the call.
  UINT count = 1;
  EXPECT_EQ(letter_->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 0u);

  ActionRegistry::Get().Script(kDouble, [](ActionContext&) { return S_OK; });
  // One argument over the limit has to fail, and exactly the limit, further down, has to succeed.
  std::vector<VARIANT> too_many(kMaxDispatchArguments + 1, *Variant::I4(1));
  Variant currency;
  // The member exists and the argument count is fine, so the currency type alone causes the
  // refusal below.
  currency.Put()->vt = VT_CY;
  struct Case {
    DISPID id;
    WORD flags;
    std::vector<VARIANT> arguments;
    HRESULT expected;
  };
  // In order: a put with two values, an attribute called as a method, and an id that no lookup
  // gave out.
  const Case cases[] = {
      {title, DISPATCH_PROPERTYPUT, {*Variant::I4(1), *Variant::I4(2)}, DISP_E_BADPARAMCOUNT},
      {title, DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND},
      {12345, DISPATCH_PROPERTYGET, {}, DISP_E_MEMBERNOTFOUND},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Testing::Invoke(letter_.Get(), c.id, c.flags, c.arguments).result, c.expected)
        << c.id << " " << c.flags;
  }
  EXPECT_EQ(CallMethod(letter_.Get(), "Double", too_many).result, DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(CallMethod(letter_.Get(), "Double",
                       std::vector<VARIANT>(kMaxDispatchArguments, *Variant::I4(1)))
                .result,
            S_OK);
  const Testing::DispatchResult bad =
      CallMethod(letter_.Get(), "Double", {*Variant::I4(1), *currency});
  EXPECT_EQ(bad.result, DISP_E_BADVARTYPE);
  // DISPPARAMS stores arguments last to first, so the second of two has index 0.
  EXPECT_EQ(bad.argument_error, 0u) << "the second argument is the first in DISPPARAMS";

  DISPID named = 7;
  VARIANT argument = *Variant::I4(1);
  // The one argument is also counted as a named one, with id 7, which a property read does not
  // accept.
  DISPPARAMS with_name{&argument, &named, 1, 1};
  EXPECT_EQ(letter_->Invoke(title, IID_NULL, 0, DISPATCH_PROPERTYGET, &with_name, nullptr, nullptr,
                            nullptr),
            MakeHResult(0x80020007));
  DISPPARAMS none{};
  EXPECT_EQ(letter_->Invoke(title, IID_IDispatch, 0, DISPATCH_PROPERTYGET, &none, nullptr, nullptr,
                            nullptr),
            DISP_E_UNKNOWNINTERFACE);
}

TEST_F(ValueDispatchTest, DictionaryMembersAreEntriesByKey) {
  CJuxDictionary dictionary = CJuxDictionary::Create();
  ASSERT_EQ(dictionary.SetEntryValue("size", CJuxInteger::FromInt64(3)), S_OK);
  CJuxValueArray tags;
  ASSERT_EQ(S_OK, tags.Append(CJuxString::FromCStr("a")));
  ASSERT_EQ(S_OK, tags.Append(CJuxString::FromCStr("b")));
  ASSERT_EQ(dictionary.SetEntry("tags", tags), S_OK);
  ASSERT_EQ(dictionary.SetEntryValue("one", CJuxString::FromCStr("x")), S_OK);
  // The entry holds one value but is marked multiple, so it should read as an array although
  // "size" does not.
  ASSERT_EQ(dictionary.SetMultiple("one", true), S_OK);
  const ComPtr<IDispatch> members = DispatchOf(dictionary);

  struct Case {
    const char* key;
    std::vector<std::string> expected;
  };
  // Keys match by exact bytes, so "Size" misses "size". A missing key still reads with S_OK and
  // gives EMPTY, unlike an unknown attribute name.
  const Case cases[] = {
      {"size", {"I8:3"}},  {"tags", {"BSTR:a", "BSTR:b"}},
      {"one", {"BSTR:x"}}, {"missing", {"EMPTY"}},
      {"Size", {"EMPTY"}},
  };
  for (const Case& c : cases) {
    const Testing::DispatchResult read = GetProperty(members.Get(), c.key);
    ASSERT_EQ(read.result, S_OK) << c.key;
    EXPECT_EQ(DescribeElements(*read.value), c.expected) << c.key;
  }
  EXPECT_EQ(DescribeElements(*GetProperty(members.Get(), "one").value).size(), 1u);
  // DescribeElements lists a lone value and a one-element array alike, as "size" shows, so the
  // VARIANT type has to be checked as well.
  EXPECT_EQ(GetProperty(members.Get(), "one").value.Type(), VT_ARRAY | VT_VARIANT)
      << "marked multiple";

  ASSERT_EQ(PutProperty(members.Get(), "new", *Variant::Text("value")).result, S_OK);
  // The put made through the dispatch object is visible in the local dictionary, because both
  // refer to the same one.
  EXPECT_TRUE(CJuxString::EqualsCStr(dictionary.GetEntryValue("new"), "value")) << "shared";
  EXPECT_EQ(CallMethod(members.Get(), "size").result, DISP_E_MEMBERNOTFOUND);
}

TEST_F(ValueDispatchTest, AggregateMembersAreItsFields) {
  CJuxAggregate aggregate = CJuxAggregate::Create(DispatchObject(Meta::kLanguageString));
  ASSERT_EQ(
      aggregate.SetAttributeValue(DispatchObject(Meta::kLangText), CJuxString::FromCStr("hello")),
      S_OK);
  const ComPtr<IDispatch> fields = DispatchOf(aggregate);
  // The members come from the aggregate's type: "Language" is a field without a value and reads
  // EMPTY, while "title" is no field and is unknown.
  EXPECT_EQ(Describe(*GetProperty(fields.Get(), "langstring").value), "BSTR:hello");
  EXPECT_EQ(Describe(*GetProperty(fields.Get(), "Language").value), "EMPTY");
  EXPECT_EQ(GetProperty(fields.Get(), "title").result, DISP_E_UNKNOWNNAME);

  ASSERT_EQ(PutProperty(fields.Get(), "langstring", *Variant::Text("changed")).result, S_OK);
  EXPECT_EQ(Describe(*GetProperty(fields.Get(), "langstring").value), "BSTR:changed");
  // Unlike a dictionary, the aggregate behind the dispatch object is separate, so the put leaves
  // this one at "hello".
  EXPECT_TRUE(CJuxString::EqualsCStr(
      aggregate.GetAttributeValue(DispatchObject(Meta::kLangText), 0), "hello"))
      << "the holder's aggregate is its own";

  // The changed aggregate is fetched through IJuxKernelValue, which shows that the put reached the
  // value the object holds.
  CJuxValue back;
  ComPtr<IJuxKernelValue> value;
  ASSERT_EQ(fields.As(&value), S_OK);
  ASSERT_EQ(value->GetKernelValue(&back), S_OK);
  EXPECT_TRUE(CJuxString::EqualsCStr(
      static_cast<const CJuxAggregate&>(back).GetAttributeValue(DispatchObject(Meta::kLangText), 0),
      "changed"));

  // A text cannot be stored in this field. The test asks only for an exception with some scode,
  // not for a particular one.
  const Testing::DispatchResult refused =
      PutProperty(fields.Get(), "language", *Variant::Text("not an object"));
  EXPECT_EQ(refused.result, DISP_E_EXCEPTION);
  EXPECT_NE(refused.scode, S_OK);
}

// The lookup itself fails, so the outcome is an unknown name and not a member that refuses the
// call.
TEST_F(ValueDispatchTest, ContentsHaveNoMembers) {
  CJuxContent content = CJuxContent::Create(DispatchObject(Documents::kLetterObject));
  const ComPtr<IDispatch> bytes = DispatchOf(content);
  EXPECT_EQ(GetProperty(bytes.Get(), "size").result, DISP_E_UNKNOWNNAME);
}

}  // namespace
}  // namespace JuxLib
