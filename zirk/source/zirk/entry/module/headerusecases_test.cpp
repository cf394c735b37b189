/*
 * Drives the request use cases against a fake host whose server variables are fixed and whose
 * response headers are recorded. The fixture attaches the host to a control and makes that control
 * the running request by keeping an engine state alive around a callback; outside the callback the
 * same calls find no request. Each call builds a fresh method, from which the test then reads the
 * answers. The session tests add scripted kernel actions that supply the request and record the
 * parameters that reach the kernel.
 */
#include "entry/module/headerusecases.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "request/requestsessionargument.h"
#include "request/testing/fakehost.h"
#include "request/zirkcontrol.h"
#include "state/enginestatecache.h"
#include "steps/state/engstate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using TestingHost::FullHost;
using TestingHost::MakeHost;

using UseCase = HRESULT (*)(CJuxObject*, CJuxTransaction*, CJuxMethod*);

CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }

class HeaderUseCasesTest : public testing::Test {
 protected:
  HeaderUseCasesTest() : host_(MakeHost<FullHost>()), control_(ComObject<CZIRKControl>::Create()) {
    JuxLib::ActionRegistry::Get().Reset();
    // The peer and the forwarded address differ, so a test can tell which one was answered. EMPTY
    // exists without text, unlike a name that is missing altogether.
    host_->variables = {{"HTTP_X_OVT_UX", "JUX.1.2"},
                        {"REMOTE_ADDR", "192.0.2.7"},
                        {"HTTP_X_FORWARDED_FOR", "198.51.100.1"},
                        {"SESSION_ID", "s-42"},
                        {"SESSION_IPADDRESS", "203.0.113.9"},
                        {"EMPTY", ""}};
    control_->AttachRequest(host_.Get());
  }
  ~HeaderUseCasesTest() override {
    // The operation letter lives in the thread's cache, not in the fixture, so it would carry over
    // into the next test on this thread.
    GetEngineStateCache()->operation = 0;
    JuxLib::ActionRegistry::Get().Reset();
  }

  // Makes the control the thread's running request while `run` runs.
  template <class Run>
  void WhileRunning(Run run) {
    // The state must be a named local: it is the thread's newest state until the function ends,
    // whereas an unnamed temporary would be gone before the callback runs.
    const EngineState state(S_OK, transaction_, ControlValue(), CJuxObject(), "IIS", 0);
    run();
  }
  CJuxValue ControlValue() { return JuxLib::CJuxInterface::FromPointer(control_->AsUnknown()); }

  // Calls `use_case` with the arguments; `method` keeps what it wrote.
  HRESULT Call(UseCase use_case, std::vector<CJuxValue> arguments) {
    // The method is replaced on each call, so answers have to be read before the next one. The
    // first argument becomes parameter 1.
    method_ = JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, std::move(arguments));
    return use_case(&object_, &transaction_, &method_);
  }
  std::string Parameter(std::uint32_t index) const {
    return JuxLib::CJuxString::GetChars(JuxLib::GetParameterValue(method_, index));
  }

  ComPtr<ComObject<FullHost>> host_;
  ComPtr<ComObject<CZIRKControl>> control_;
  CJuxObject object_;
  CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
  CJuxMethod method_;
};

TEST_F(HeaderUseCasesTest, WithoutARunningRequestNothingReachesAHost) {
  EXPECT_EQ(Call(OVTZIRKAddHeaderValue, {Text("X-A"), Text("b")}), E_NOINTERFACE);
  EXPECT_EQ(Call(OVTZIRKGetHeaderValue, {Text("HTTP_X_OVT_UX"), Text("kept")}), S_OK);
  EXPECT_EQ(Parameter(2), "kept");

  // The refusal concerns only the echo to the host; the next call finds the text stored.
  EXPECT_EQ(Call(OVTZIRKSetSessionArgument, {Text("outside")}), E_NOINTERFACE);
  EXPECT_EQ(Call(OVTZIRKGetSessionArgument, {CJuxValue()}), S_OK);
  EXPECT_EQ(Parameter(1), "outside") << "kept for the thread all the same";
  // GetParameterWord shows the list itself, while Parameter reads the text of its element.
  EXPECT_TRUE(JuxLib::GetParameterWord(method_, 1).IsArray());

  EXPECT_EQ(Call(OVTZIRKIsZIRK, {}), S_OK);
  EXPECT_FALSE(JuxLib::GetParameterValue(method_, 1).ToBoolean());
  EXPECT_EQ(Call(OVTZIRKIsZIRKUI, {}), S_OK);
  EXPECT_FALSE(JuxLib::GetParameterValue(method_, 1).ToBoolean());
  EXPECT_TRUE(host_->headers.empty());
}

// Starting from "old" shows that the empty argument really overwrites the parameter and does not
// leave it alone.
TEST_F(HeaderUseCasesTest, AnEmptySessionArgumentIsAListOfOneElement) {
  EXPECT_EQ(Call(OVTZIRKSetSessionArgument, {Text("")}), E_NOINTERFACE);
  EXPECT_EQ(Call(OVTZIRKGetSessionArgument, {Text("old")}), S_OK);
  const JuxLib::CJuxValue answer = JuxLib::GetParameterWord(method_, 1);
  ASSERT_TRUE(answer.IsArray());
  EXPECT_EQ(answer.GetValueCount(), 1u);
  EXPECT_EQ(Parameter(1), "");
}

TEST_F(HeaderUseCasesTest, AddsHeadersToTheRunningRequestButNoLineBreaks) {
  WhileRunning([&] {
    EXPECT_EQ(Call(OVTZIRKAddHeaderValue, {Text("X-Frame-Options"), Text("DENY")}), S_OK);
    // A line break in the text would let one value start a second header, here Set-Cookie. The
    // count of one below shows that the refused header was not added even in part.
    EXPECT_EQ(Call(OVTZIRKAddHeaderValue, {Text("X-A"), Text("b\r\nSet-Cookie: c=1")}),
              E_INVALIDARG);
  });
  EXPECT_EQ(host_->headers.size(), 1u);
  EXPECT_EQ(host_->Header("X-Frame-Options"), "DENY");
  EXPECT_EQ(Call(OVTZIRKAddHeaderValue, {Text("X-B"), Text("c")}), E_NOINTERFACE)
      << "the request ran only while its engine state lived";
}

TEST_F(HeaderUseCasesTest, ReadsHeadersWholeAndTheTrustedClientAddress) {
  // A value cut short on the way would fail the size check of 300 below.
  host_->variables["HTTP_COOKIE"] = std::string(300, 'k');
  WhileRunning([&] {
    // The second parameter starts as "kept" in each read, so a missing and an empty variable both
    // show that it was left untouched.
    const std::pair<const char*, const char*> reads[] = {
        {"HTTP_X_OVT_UX", "JUX.1.2"},
        {"remote_addr", "192.0.2.7"},  // the peer: it is no trusted proxy
        {"HTTP_UNKNOWN", "kept"},
        {"EMPTY", "kept"},
    };
    for (const auto& [name, expected] : reads) {
      EXPECT_EQ(Call(OVTZIRKGetHeaderValue, {Text(name), Text("kept")}), S_OK) << name;
      EXPECT_EQ(Parameter(2), expected) << name;
    }
    EXPECT_EQ(Call(OVTZIRKGetHeaderValue, {Text("HTTP_COOKIE"), CJuxValue()}), S_OK);
    EXPECT_EQ(Parameter(2).size(), 300u);
  });
}

TEST_F(HeaderUseCasesTest, SetsTheSessionArgumentAndEchoesIt) {
  WhileRunning([&] {
    EXPECT_EQ(Call(OVTZIRKSetSessionArgument, {Text("tab-3")}), S_OK);
    EXPECT_EQ(host_->Header("X-OVT-SESSIONARGUMENT"), "tab-3");
    EXPECT_EQ(GetThreadSessionArgument().View(), "tab-3");

    // A value that is no string clears the argument, and the empty text is still echoed. The check
    // takes the last header because the one with "tab-3" was recorded earlier.
    EXPECT_EQ(Call(OVTZIRKSetSessionArgument, {JuxLib::CJuxInteger::FromInt64(5)}), S_OK);
    EXPECT_EQ(host_->headers.back().second, "");
    EXPECT_TRUE(GetThreadSessionArgument().IsEmpty());
  });
  EXPECT_EQ(Call(OVTZIRKGetSessionArgument, {Text("old")}), S_OK);
  // Read as a value, the empty argument is the blank word and no longer the "old" that was passed
  // in.
  EXPECT_EQ(JuxLib::GetParameterValue(method_, 1).GetResult(), OLE_E_BLANK);
}

TEST_F(HeaderUseCasesTest, TellsWhichOperationOfTheRequestEntryRuns) {
  // Each row holds the letter, then the expected answers of OVTZIRKIsZIRK and OVTZIRKIsZIRKUI.
  // Only 'V' makes both true; 0 stands for no operation.
  const std::pair<char, std::pair<bool, bool>> letters[] = {
      {'V', {true, true}}, {'D', {true, false}}, {'K', {true, false}}, {0, {false, false}}};
  for (const auto& [letter, expected] : letters) {
    GetEngineStateCache()->operation = letter;
    EXPECT_EQ(Call(OVTZIRKIsZIRK, {}), S_OK);
    EXPECT_EQ(JuxLib::GetParameterValue(method_, 1).ToBoolean(), expected.first) << letter;
    EXPECT_EQ(Call(OVTZIRKIsZIRKUI, {}), S_OK);
    EXPECT_EQ(JuxLib::GetParameterValue(method_, 1).ToBoolean(), expected.second) << letter;
  }
}

class SessionInfoTest : public HeaderUseCasesTest {
 protected:
  // The base constructor has already reset the registry, so these scripts survive it. They capture
  // the fixture, and the base destructor's reset drops them again.
  SessionInfoTest() {
    auto& registry = JuxLib::ActionRegistry::Get();
    registry.Script(JuxId_GetRequestObject, [this](JuxLib::ActionContext& call) {
      return JuxLib::SetParameter(call.method, 1, CJuxObject(), ControlValue());
    });
    registry.Script(JuxId_GetSessionInfo, [this](JuxLib::ActionContext& call) {
      seen_ = {JuxLib::CJuxString::GetChars(JuxLib::GetParameterValue(call.method, 7)),
               JuxLib::CJuxString::GetChars(JuxLib::GetParameterValue(call.method, 8))};
      // S_FALSE differs from the usual S_OK, so a test that receives it knows the kernel action's
      // own result was passed through.
      return S_FALSE;
    });
  }
  std::vector<CJuxValue> Parameters(CJuxValue seventh, CJuxValue eighth) {
    // The vector counts from 0 and the parameters from 1, so index 6 is parameter 7 and index 7 is
    // parameter 8.
    std::vector<CJuxValue> parameters(8);
    parameters[6] = seventh;
    parameters[7] = eighth;
    return parameters;
  }
  std::size_t RequestLookups() const {
    return JuxLib::ActionRegistry::Get().GetCalls(JuxId_GetRequestObject).size();
  }

  // Stays unset until the scripted kernel action runs, so a comparison with a pair also proves
  // that it ran.
  std::optional<std::pair<std::string, std::string>> seen_;
};

TEST_F(SessionInfoTest, FillsTheEmptyParametersFromTheRequestBeforeTheKernelsAction) {
  // No engine state is made here: the request comes from the scripted lookup alone.
  EXPECT_EQ(Call(OVTZIRKGetSessionInfo, Parameters(CJuxValue(), Text("given"))), S_FALSE);
  ASSERT_TRUE(seen_);
  EXPECT_EQ(seen_->first, "203.0.113.9");
  EXPECT_EQ(seen_->second, "given");
  EXPECT_EQ(RequestLookups(), 1u);
}

TEST_F(SessionInfoTest, AsksNoRequestWhenBothAreGiven) {
  EXPECT_EQ(Call(OVTZIRKGetSessionInfo, Parameters(Text("a"), Text("b"))), S_FALSE);
  EXPECT_EQ(seen_, std::make_pair(std::string("a"), std::string("b")));
  EXPECT_EQ(RequestLookups(), 0u);
}

TEST_F(SessionInfoTest, LeavesBlanksWhenTheObjectHasNoRequest) {
  // The lookup now succeeds but writes no request, which must end like a failed one, with two
  // empty texts.
  JuxLib::ActionRegistry::Get().Script(JuxId_GetRequestObject,
                                       [](JuxLib::ActionContext&) { return S_OK; });
  EXPECT_EQ(Call(OVTZIRKGetSessionInfo, Parameters(CJuxValue(), CJuxValue())), S_FALSE);
  EXPECT_EQ(seen_, std::make_pair(std::string(), std::string()));
}

}  // namespace
