#include "input/requestinput.h"

#include "com/bstr.h"
#include "h/juxrefs.h"
#include "input/callurl.h"
#include "input/testing/inputtest.h"
#include "input/tmpdirectory.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::Testing::Documents;
using WytGuiBase::AnsiStr;

class RequestInputTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    Documents::Load();
  }
};

TEST_F(RequestInputTest, AFailedQueryAnswersItsFailureToEveryAccessor) {
  RequestInput input;
  input.SetHost(MakeHost("a=1&b=%zz").Get());
  EXPECT_EQ(input.GetQueryArgument("a").View(), "") << "also for pairs before the bad escape";
  AnsiStr value;
  const HRESULT failed = input.GetQueryArgumentStatus("a", value);
  EXPECT_TRUE(FAILED(failed));
  EXPECT_EQ(input.GetQueryArgumentStatus("zz", value), failed);
  std::vector<AnsiStr> names;
  std::vector<AnsiStr> values;
  EXPECT_EQ(input.SelectQueryArgumentsByPrefix(nullptr, names, values, '\0'), failed);
  EXPECT_TRUE(names.empty());
}

TEST_F(RequestInputTest, TheGivenQueryTakesPrecedence) {
  RequestInput input;
  input.SetHost(MakeHost("op=v").Get());
  input.SetGiven("op=d", nullptr, {}, CJuxValue());
  EXPECT_EQ(input.GetQueryArgument("op").View(), "d");
}

TEST_F(RequestInputTest, ArgumentsAsObjects) {
  RequestInput input;
  input.SetGiven("a=JUX.1.500.1.100&b=jux.1.500.1.100&c=Jux.1.500.1.100&d=letter&e=", nullptr, {},
                 CJuxValue());
  const CJuxObject document_class = JuxLib::Store::Get().MakeObject(Documents::kDocument);
  EXPECT_EQ(input.GetQueryArgumentObject("a", CJuxObject()).GetID(), Documents::kLetterObject);
  EXPECT_EQ(input.GetQueryArgumentObject("b", CJuxObject()).GetID(), Documents::kLetterObject);
  EXPECT_FALSE(JuxLib::HasValue(input.GetQueryArgumentObject("c", CJuxObject())))
      << "a mixed case is no address";
  EXPECT_EQ(input.GetQueryArgumentObject("d", document_class).GetID(), Documents::kLetterObject);
  EXPECT_FALSE(JuxLib::HasValue(input.GetQueryArgumentObject("d", CJuxObject())));
  EXPECT_FALSE(JuxLib::HasValue(input.GetQueryArgumentObject("e", document_class)));
  EXPECT_FALSE(JuxLib::HasValue(input.GetQueryArgumentObject("missing", document_class)));
}

TEST_F(RequestInputTest, TheFormIsReadFromTheGivenBodyWithoutAHost) {
  RequestInput input;
  input.SetGiven({}, ChunkedStream::Create("f=1&g=2", 3).Get(), "application/x-www-form-urlencoded",
                 CJuxValue());
  AnsiStr value;
  EXPECT_EQ(input.GetFormValue("g", value), S_OK);
  EXPECT_EQ(value.View(), "2");
  EXPECT_EQ(input.GetFormValue("h", value), S_FALSE);
}

TEST_F(RequestInputTest, TheRunningInputBelongsToItsScopeAndThread) {
  EXPECT_EQ(GetRunningRequestInput(), nullptr);
  RequestInput outer;
  RequestInput inner;
  {
    RunningRequestScope first(outer);
    {
      RunningRequestScope second(inner);
      EXPECT_EQ(GetRunningRequestInput(), &inner);
    }
    EXPECT_EQ(GetRunningRequestInput(), &outer);
    std::thread([] { EXPECT_EQ(GetRunningRequestInput(), nullptr); }).join();
  }
  EXPECT_EQ(GetRunningRequestInput(), nullptr);
}

TEST(CallUrlTest, TheThirdSliceOfTheEmbeddedUrl) {
  EXPECT_EQ(FindCallUrlSlice("op=d&method=CALL&url=%2FA%2Fb%2Fc%3Fd"), "b");
  EXPECT_EQ(FindCallUrlSlice("op=d&method=CALL&url=x%2Fy%23%41"), "A")
      << "lower-cased before unescaping";
  EXPECT_EQ(FindCallUrlSlice("op=d&method=CALL&url=/a"), "");
  EXPECT_EQ(FindCallUrlSlice("op=d&method=call&url=/a/b/c"), "") << "the prefix is exact";
  EXPECT_EQ(FindCallUrlSlice("x=1&op=d&method=CALL&url=/a/b/c"), "");
}

TEST(CallUrlTest, TheUrlIsLowerCasedThenUnescaped) {
  EXPECT_EQ(CallUrlOf("op=d&method=CALL&url=%2FOvt%2F%41"), "/ovt/A");
  EXPECT_EQ(CallUrlOf("op=d&method=call&url=/a"), "");
}

TEST_F(RequestInputTest, ParseCallUrlAsksTheKernelForTheSlice) {
  std::vector<std::string> asked;
  JuxLib::ActionRegistry::Get().Script(
      JuxId_GetConfigurationList, [&](JuxLib::ActionContext& call) {
        asked.emplace_back(JuxLib::CJuxString::GetChars(JuxLib::GetParameterValue(call.method, 3)));
        return JuxLib::SetParameter(call.method, 2, CJuxObject(),
                                    JuxLib::CJuxString::FromCStr("settings"));
      });
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  CJuxValue settings = JuxLib::CJuxValueArray();
  EXPECT_EQ(ParseCallUrl(transaction, *MakeHost("op=v").Get(), settings), S_OK);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(
      ParseCallUrl(transaction, *MakeHost("op=d&method=CALL&url=%2Fapp%2Fcrm%2Fx").Get(), settings),
      S_OK);
  EXPECT_EQ(asked, (std::vector<std::string>{"crm"}));
  EXPECT_TRUE(JuxLib::CJuxString::EqualsCStr(settings, "settings"));
}

class TmpDirectoryTest : public InputTest {
 protected:
  void TearDown() override {
    ResetTmpDirectoryForTesting();
    InputTest::TearDown();
  }
};

// A request object whose server variables come from a table.
class VariableHost : public ComObjectRoot, public IWSInOut {
 public:
  using Interfaces = ComInterfaces<IWSInOut>;
  explicit VariableHost(std::map<std::string, std::string> variables)
      : variables_(std::move(variables)) {}

  HRESULT GetServerVariable(BSTR name, BSTR* value, ULONG) override {
    const auto found = variables_.find(Utf8FromBstr(name));
    *value = found != variables_.end() ? BstrFromUtf8(found->second) : nullptr;
    return found != variables_.end() ? S_OK : HRESULT_FROM_WIN32(ERROR_INVALID_INDEX);
  }
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT WriteResponse(BSTR, BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT GetRequestStream(IUnknown**) override { return E_NOTIMPL; }
  HRESULT Reserved4() override { return E_NOTIMPL; }
  HRESULT Reserved5() override { return E_NOTIMPL; }
  HRESULT SendResponse(BSTR, BSTR, const char*, ULONG) override { return E_NOTIMPL; }
  HRESULT SendError(BSTR, BSTR, BSTR, BOOL) override { return E_NOTIMPL; }
  HRESULT AddHeader(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT Reserved10() override { return E_NOTIMPL; }
  HRESULT GetContentType(BSTR*) override { return E_NOTIMPL; }
  HRESULT Reserved12() override { return E_NOTIMPL; }
  HRESULT GetQueryString(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetMethod(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetPathInfo(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetPathTranslated(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetStatus(LONG*) override { return E_NOTIMPL; }
  HRESULT SetStatus(LONG) override { return E_NOTIMPL; }
  HRESULT Reserved19() override { return E_NOTIMPL; }
  HRESULT IsClientConnected(LONG*) override { return E_NOTIMPL; }
  HRESULT Reserved21() override { return E_NOTIMPL; }
  HRESULT Reserved22() override { return E_NOTIMPL; }

 private:
  const std::map<std::string, std::string> variables_;
};

CJuxValue RequestValue(IUnknown* request) { return JuxLib::CJuxInterface::FromPointer(request); }

TEST_F(TmpDirectoryTest, OnlyASuccessfulReadCounts) {
  EXPECT_EQ(InitTmpDirectory(CJuxValue()), OLE_E_BLANK);
  EXPECT_TRUE(FAILED(InitTmpDirectory(RequestValue(ChunkedStream::Create("", 1).Get()))));
  EXPECT_EQ(LastEngineError(), "cannot access control");
  const auto without = ComObject<VariableHost>::Create(std::map<std::string, std::string>{});
  EXPECT_EQ(InitTmpDirectory(RequestValue(without.Get())), HRESULT_FROM_WIN32(ERROR_INVALID_INDEX));
  EXPECT_EQ(GetTmpDirectory(), "");

  const auto with = ComObject<VariableHost>::Create(
      std::map<std::string, std::string>{{"REPLICATIONDIRECTORY", "/srv/replica"}});
  EXPECT_EQ(InitTmpDirectory(RequestValue(with.Get())), S_OK) << "retried after the failure";
  EXPECT_EQ(GetTmpDirectory(), "/srv/replica");
  const auto other = ComObject<VariableHost>::Create(
      std::map<std::string, std::string>{{"REPLICATIONDIRECTORY", "/elsewhere"}});
  EXPECT_EQ(InitTmpDirectory(RequestValue(other.Get())), S_OK);
  EXPECT_EQ(GetTmpDirectory(), "/srv/replica") << "read once per process";
}

}  // namespace
