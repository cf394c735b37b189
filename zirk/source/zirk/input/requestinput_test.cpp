#include "input/requestinput.h"

#include "h/juxrefs.h"
#include "input/callurl.h"
#include "input/testing/inputtest.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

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

}  // namespace
