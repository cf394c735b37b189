// Late-bound members: property reads and method calls on script objects, the
// arguments they receive, by-reference write-back and the reports of failed
// calls.

#include "h/varianttrace.h"
#include "language/jse/jseparser.h"
#include "language/testing/jsefixture.h"
#include "language/testing/scriptobject.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxInterface;
using JuxLib::CJuxValue;

// A method that records its arguments as described values.
TestScriptObject::Method Recorder(std::vector<std::string>& seen) {
  return [&seen](std::vector<VARIANT*>& arguments, VARIANT* result, EXCEPINFO*) {
    seen.clear();
    for (VARIANT* argument : arguments) {
      seen.push_back(argument->vt == (VT_BYREF | VT_VARIANT) ? "&" + Describe(*argument->pvarVal)
                                                             : Describe(*argument));
    }
    result->vt = VT_I4;
    result->lVal = static_cast<LONG>(arguments.size());
    return S_OK;
  };
}

// A method that writes `value` through its first argument.
TestScriptObject::Method Writer(std::function<Variant()> value) {
  return [value](std::vector<VARIANT*>& arguments, VARIANT*, EXCEPINFO*) {
    if (arguments.empty() || arguments[0]->vt != (VT_BYREF | VT_VARIANT)) return E_INVALIDARG;
    Variant next = value();
    VariantClear(arguments[0]->pvarVal);
    *arguments[0]->pvarVal = next.Detach();
    return S_OK;
  };
}

class JseCallTest : public JseFixture {
 protected:
  void SetUp() override {
    JseFixture::SetUp();
    object_ = TestScriptObject::Create();
    Put("o", CJuxInterface::FromPointer(object_->GetUnknown()));
  }

  ComPtr<ComObject<TestScriptObject>> object_;
};

TEST_F(JseCallTest, ReadsPropertiesInTheParsersTransaction) {
  object_->Set("name", Variant::Text("box"));
  object_->Set("inner", DispatchValue(object_.Get()));
  EXPECT_EQ(Run("o.name"), "BSTR:box");
  EXPECT_EQ(Run("o.inner.inner.name + '!'"), "BSTR:box!");
  EXPECT_EQ(object_->last_transaction.GetImp(), transaction_.GetImp());
  EXPECT_EQ(JuxLib::CJuxRuntime::GetThreadTransaction().GetImp(), nullptr) << "restored";
  EXPECT_EQ(Run("0 ? o.name : 1"), "I8:1");
  EXPECT_EQ(object_->invokes, 4) << "a skipped branch reads nothing";
  object_->Set("inner", Variant());  // ends the cycle
}

TEST_F(JseCallTest, PassesArgumentsInReverseOrderAndNamesByReference) {
  std::vector<std::string> seen;
  object_->SetMethod("f", Recorder(seen));
  Put("x", Variant::I8(4));
  EXPECT_EQ(Run("o.f(1, 'a', , x + 1, x, (x))"), "I4:6");
  EXPECT_EQ(seen, (std::vector<std::string>{"I8:1", "BSTR:a", "ERROR:80020004", "&I8:5", "&I8:4",
                                            "I8:4"}));
  EXPECT_EQ(Run("o.f()"), "I4:0");
  EXPECT_EQ(Run("o.f(, 1)"), "I4:2");
  EXPECT_EQ(seen.front(), "ERROR:80020004");
  EXPECT_EQ(Run("o.f(1,)"), "failed");
  EXPECT_EQ(Run("0 ? o.f(1) : 2"), "I8:2");
  EXPECT_EQ(seen.size(), 2u) << "a skipped call is not made";
}

TEST_F(JseCallTest, TakesThirtyTwoArgumentsAndNoMore) {
  std::vector<std::string> seen;
  object_->SetMethod("f", Recorder(seen));
  std::string call = "o.f(0";
  for (int i = 1; i < 32; ++i) call += fmt::format(", {}", i);
  EXPECT_EQ(Run((call + ")").c_str()), "I4:32");
  EXPECT_EQ(seen.front(), "I8:0");
  EXPECT_EQ(seen.back(), "I8:31");
  EXPECT_EQ(Run((call + ", 32)").c_str()), "failed");
}

TEST_F(JseCallTest, WritesChangedNamedArgumentsBack) {
  object_->SetMethod("set", Writer([] { return Variant::I4(42); }));
  object_->SetMethod("same", Writer([] { return Variant::Text("abc"); }));
  object_->SetMethod("ignore", [](std::vector<VARIANT*>&, VARIANT*, EXCEPINFO*) { return S_OK; });
  EXPECT_EQ(Run("o.set(x)"), "EMPTY");
  EXPECT_EQ(Get("x"), "I8:42");
  EXPECT_EQ(Run("y = 1; o.set(y + 1); y"), "I8:1") << "an expression is a temporary";
  EXPECT_EQ(Run("o.set(juxrcversion); juxrcversion"), "BSTR:26,6,0,251");
  EXPECT_EQ(Get("juxrcversion"), "missing");

  // Names the scope holds show whether a write-back happened: only the
  // parameters are written.
  Put(scope_, "text", Variant::Text("abc"));
  Put(scope_, "number", Variant::I8(3));
  EXPECT_EQ(Run("o.same(text)"), "EMPTY");
  EXPECT_EQ(Get("text"), "missing") << "an equal text counts as unchanged";
  EXPECT_EQ(Run("o.ignore(number)"), "EMPTY");
  EXPECT_EQ(Get("number"), "I8:3") << "a 64-bit integer always counts as changed";
}

TEST_F(JseCallTest, UnknownMembersFailSilentlyUnlessAListMethodFits) {
  TelemetryJournal journal;
  JseParser parser = MakeParser();
  EXPECT_EQ(Evaluate(parser, "o.nothing()"), "failed");
  EXPECT_EQ(parser.Result(), DISP_E_UNKNOWNNAME);
  EXPECT_TRUE(ReportedErrors(journal).empty());
  EXPECT_EQ(Run("o.Count()"), "I4:1") << "an object without length is one element";
  EXPECT_EQ(Evaluate(parser, "o.nothing"), "failed");
  EXPECT_EQ(LastError(journal),
            fmt::format("operation error: at .nothing ?, value = {}, error = {}, position ><, "
                        "symbol \"SYM_JSEEOF\", source \"o.nothing\"",
                        VariantToTraceText(DispatchValue(object_.Get()).Get()),
                        HResultMessage(DISP_E_UNKNOWNNAME)));
}

TEST_F(JseCallTest, ReportsAFailedPropertyRead) {
  TelemetryJournal journal;
  std::vector<std::string> seen;
  object_->SetMethod("m", Recorder(seen));
  EXPECT_EQ(Run("o.m"), "failed");
  EXPECT_NE(LastError(journal).find("operation error: at .m, value = VT_DISPATCH."),
            std::string::npos)
      << LastError(journal);
}

TEST_F(JseCallTest, ExceptionsReportTheirTexts) {
  auto raise = [](HRESULT scode, const char* source, const char* description) {
    return [=](std::vector<VARIANT*>&, VARIANT*, EXCEPINFO* exception) {
      exception->scode = scode;
      exception->bstrSource = source ? BstrFromUtf8(source) : nullptr;
      exception->bstrDescription = description ? BstrFromUtf8(description) : nullptr;
      return DISP_E_EXCEPTION;
    };
  };
  object_->SetMethod("coded", raise(E_ACCESSDENIED, "Kernel", "no access"));
  object_->SetMethod("texts", raise(0, "Kernel", "no access"));
  object_->SetMethod("bare", raise(0, nullptr, nullptr));
  TelemetryJournal journal;
  JseParser parser = MakeParser();
  EXPECT_EQ(Evaluate(parser, "o.coded()"), "failed");
  EXPECT_EQ(parser.Result(), E_ACCESSDENIED);
  EXPECT_EQ(Evaluate(parser, "o.bare()"), "failed");
  EXPECT_EQ(parser.Result(), DISP_E_EXCEPTION);
  EXPECT_TRUE(ReportedErrors(journal).empty());
  EXPECT_EQ(Evaluate(parser, "o.texts(1)"), "failed");
  EXPECT_EQ(ReportedErrors(journal),
            std::vector<std::string>{"Kernel: no access, position ><, symbol \"SYM_JSEEOF\", "
                                     "source \"o.texts(1)\""});
}

TEST_F(JseCallTest, OtherFailuresReportTheErrorInformationOfObjectsThatSupportIt) {
  object_->SetMethod("fail", [](std::vector<VARIANT*>&, VARIANT*, EXCEPINFO*) {
    ComPtr<ICreateErrorInfo> create;
    CreateErrorInfo(create.Put());
    std::u16string source = u"Store", description = u"disk full";
    create->SetSource(source.data());
    create->SetDescription(description.data());
    ComPtr<IErrorInfo> info;
    create.As(&info);
    SetErrorInfo(0, info.Get());
    return E_OUTOFMEMORY;
  });
  TelemetryJournal journal;
  JseParser parser = MakeParser();
  EXPECT_EQ(Evaluate(parser, "o.fail()"), "failed");
  EXPECT_EQ(parser.Result(), E_OUTOFMEMORY);
  EXPECT_TRUE(ReportedErrors(journal).empty()) << "the object does not support error information";
  ComPtr<IErrorInfo> unread;
  GetErrorInfo(0, unread.Put());

  object_->SupportErrorInfo(true);
  EXPECT_EQ(Evaluate(parser, "o.fail()"), "failed");
  EXPECT_EQ(LastError(journal),
            "Store: disk full, position ><, symbol \"SYM_JSEEOF\", source \"o.fail()\"");
}

// An object that answers nothing but IUnknown.
class PlainUnknown : public ComObjectRoot, public IUnknown {
 public:
  using Interfaces = ComInterfaces<IUnknown>;
};

TEST_F(JseCallTest, ReceiversMustBeObjects) {
  Put("u", CJuxInterface::FromPointer(ComObject<PlainUnknown>::Create().Get()));
  TelemetryJournal journal;
  EXPECT_EQ(Run("u.f()"), "failed");
  EXPECT_EQ(LastError(journal),
            "parser error: unknown interface, IDispatch expected, position ><, symbol "
            "\"SYM_JSEEOF\", source \"u.f()\"");
  EXPECT_EQ(Run("u.x"), "failed");
  EXPECT_NE(LastError(journal).find("conversion error: cannot convert to IDispatch from IUnknown"),
            std::string::npos);
}

TEST_F(JseCallTest, FailedElementReadsAndComparisonsAreReported) {
  VARIANT none{};
  none.vt = VT_DISPATCH;
  object_->Set("none", Variant::Take(&none));
  VARIANT numbers{};
  numbers.vt = VT_ARRAY | VT_I4;
  numbers.parray = SafeArrayCreateVector(VT_I4, 0, 2);
  object_->Set("numbers", Variant::Take(&numbers));
  TelemetryJournal journal;
  EXPECT_EQ(Run("o.none[0]"), "failed");
  EXPECT_EQ(LastError(journal),
            fmt::format("conversion error: cannot convert to array, value = {}, error = {}, "
                        "position ><, symbol \"SYM_JSEEOF\", source \"o.none[0]\"",
                        VariantToTraceText(&object_->Get("none")), HResultMessage(E_FAIL)));
  EXPECT_EQ(Run("o.numbers[1]"), "failed");
  EXPECT_EQ(LastError(journal),
            fmt::format("operation error: at [], v1 = {}, v2 = {} error = {}, position ><, symbol "
                        "\"SYM_JSEEOF\", source \"o.numbers[1]\"",
                        VariantToTraceText(&object_->Get("numbers")),
                        VariantToTraceText(Variant::I8(1).Get()), HResultMessage(E_UNEXPECTED)));
  EXPECT_EQ(Run("o.numbers == 1"), "failed");
  EXPECT_NE(LastError(journal).find("operation error: at Cmp, v1 = "), std::string::npos)
      << LastError(journal);
}

TEST_F(JseCallTest, AFailedWriteBackIsReported) {
  object_->SetMethod("set", Writer([] { return Variant::I4(42); }));
  const CJuxValue not_a_dictionary = JuxLib::CJuxInteger::FromInt64(7);
  TelemetryJournal journal;
  JseParser parser(transaction_, not_a_dictionary, scope_, root_);
  ASSERT_EQ(SetDictionaryEntry(scope_, "o", CJuxInterface::FromPointer(object_->GetUnknown())),
            S_OK);
  EXPECT_EQ(Evaluate(parser, "o.set(x)"), "failed");
  EXPECT_EQ(LastError(journal),
            "parser error: cannot set output parameter \"x\", position ><, symbol "
            "\"SYM_JSEEOF\", source \"o.set(x)\"");
}

TEST_F(JseCallTest, MembersAreNotAssignable) {
  object_->Set("b", Variant::I4(1));
  TelemetryJournal journal;
  EXPECT_EQ(Run("o.b = 1"), "failed");
  EXPECT_NE(LastError(journal).find("left side too complex"), std::string::npos);
  EXPECT_EQ(Run("o.b++"), "failed");
  EXPECT_NE(LastError(journal).find("expression too complex: expression ++/--"), std::string::npos);
}

TEST_F(JseCallTest, PendingNamesAreCollectedUntilACallOrIndexNeedsThem) {
  object_->Set("inner", DispatchValue(object_.Get()));
  object_->Set("list", Variant::Text("xyz"));
  JseParser parser = MakeParser();
  Variant base;
  JsePendingNames pending;
  ASSERT_TRUE(parser.BeginParse("o.inner.a.b = 1"));
  ASSERT_TRUE(parser.ParsePath(base.Get(), &pending));
  EXPECT_EQ(base.Type(), VT_DISPATCH);
  EXPECT_EQ(pending, (JsePendingNames{"inner", "a", "b"}));
  EXPECT_EQ(parser.Token(), SYM_JSEASSIGN);

  pending.clear();
  ASSERT_TRUE(parser.BeginParse("o.inner.list[0].c"));
  ASSERT_TRUE(parser.ParsePath(base.Get(), &pending));
  EXPECT_EQ(Describe(*base), "BSTR:xyz");
  EXPECT_EQ(pending, JsePendingNames{"c"});
  object_->Set("inner", Variant());  // ends the cycle
}

}  // namespace
