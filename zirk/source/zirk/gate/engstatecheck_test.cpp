/*
 * Tests the engine state's two checks of the client: the user agent against a configured pattern,
 * and the client's version against the engine's. The pattern tests set the configuration and the
 * header, then build an engine state around the fixture's request control and run the check on it.
 * The version tests need no state object and call the check directly. Trace lines go to a file of
 * the test, which is read back where a message is expected.
 */
#include "diagnostics/getversion.h"
#include "gate/testing/gatetest.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/result.h"
#include "steps/state/engstate.h"
#include "wytgui/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using WytGuiBase::Version;

class EngineStateCheckTest : public GateTest {
 protected:
  void SetUp() override {
    GateTest::SetUp();
    SetSetting("OVT_TRACE", trace_.string());
    WytGuiTrace::ResetTraceForTesting();
  }
  void TearDown() override {
    GateTest::TearDown();
    WytGuiTrace::ResetTraceForTesting();
  }

  // The check by an engine state of the test's request object.
  HRESULT CheckPattern() {
    EngineState state(S_OK, transaction_, JuxLib::CJuxInterface::FromPointer(control_->AsUnknown()),
                      CJuxObject(), JuxLib::CJuxValueArray(), CJuxValue());
    // Must succeed before the check: without a request control the check returns S_OK, and a
    // refusal that a test expects would not come.
    EXPECT_EQ(state.GetAppControl().AttachValue(state.GetCallValue()), S_OK);
    return state.CheckUserAgentPattern();
  }

  void ConfigurePattern(const char* pattern) {
    Configure(JuxId_useragentpattern, JuxLib::CJuxString::FromCStr(pattern));
  }

  std::string Trace() const { return ReadFile(trace_.string()); }

  // Initialised when the fixture is built, before SetUp runs, so SetUp can already hand the path
  // to the trace setting.
  const std::filesystem::path trace_ = Dir() / "trace.log";
};

TEST_F(EngineStateCheckTest, TheUserAgentMustMatchTheConfiguredPattern) {
  // "1[2-9][0-9]" accepts the numbers 120 to 199, so 99 is refused here and 133 passes in the next
  // test.
  ConfigurePattern("(Firefox|Chrome)/1[2-9][0-9]");
  host_->variables["HTTP_USER_AGENT"] = "Mozilla/5.0 (X11; Linux x86_64) Firefox/99.0";
  const HRESULT hr = CheckPattern();
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(LastKernelError(), "JUX.1.1001.1.91484");
  EXPECT_STREQ(JuxLib::CJuxResult::GetResultString(hr).GetChars(),
               "The browser Mozilla/5.0 (X11; Linux x86_64) Firefox/99.0 is not supported");
}

TEST_F(EngineStateCheckTest, AMatchingUserAgentPasses) {
  ConfigurePattern("(Firefox|Chrome)/1[2-9][0-9]");
  host_->variables["HTTP_USER_AGENT"] = "Mozilla/5.0 (X11; Linux x86_64) Firefox/133.0";
  EXPECT_EQ(CheckPattern(), S_OK);
}

TEST_F(EngineStateCheckTest, WithoutPatternOrUserAgentEveryRequestPasses) {
  host_->variables["HTTP_USER_AGENT"] = "curl/8.5.0";
  EXPECT_EQ(CheckPattern(), S_OK) << "no pattern configured";
  ConfigurePattern("");
  EXPECT_EQ(CheckPattern(), S_OK) << "an empty pattern";

  ConfigurePattern("Firefox");
  // The request is attached anew before the header goes, so the last check does not run on a user
  // agent from the request attached before.
  control_->DetachRequest(nullptr);
  control_->AttachRequest(host_.Get());
  host_->variables.erase("HTTP_USER_AGENT");
  EXPECT_EQ(CheckPattern(), S_OK) << "no user agent";
}

TEST_F(EngineStateCheckTest, WithoutARequestControlEveryRequestPasses) {
  // Pattern and user agent do not fit, so with a control this request would be refused; S_OK comes
  // from the missing control.
  ConfigurePattern("Firefox");
  host_->variables["HTTP_USER_AGENT"] = "curl/8.5.0";
  EngineState state(S_OK, transaction_, CJuxValue(), CJuxObject(), JuxLib::CJuxValueArray(),
                    CJuxValue());
  EXPECT_EQ(state.CheckUserAgentPattern(), S_OK);
}

TEST_F(EngineStateCheckTest, AnInvalidPatternIsTracedAndLetsEveryRequestPass) {
  // The open parenthesis makes the expression invalid. The user agent does not contain the name
  // either, so the pass comes from the pattern being skipped.
  ConfigurePattern("(Firefox");
  host_->variables["HTTP_USER_AGENT"] = "curl/8.5.0";
  EXPECT_EQ(CheckPattern(), S_OK);
  EXPECT_NE(
      Trace().find("EngineState::CheckUserAgentPattern: invalid regular expression: (Firefox"),
      std::string::npos)
      << Trace();
}

TEST_F(EngineStateCheckTest, APatternThatGivesUpRejects) {
  // The nested repeats can split 40 letters in 2^39 ways, and the final "!" makes each of them
  // fail. A matcher that gives up on this must not report the single value that the check accepts.
  ConfigurePattern("^(a+)+$");
  host_->variables["HTTP_USER_AGENT"] = std::string(40, 'a') + "!";
  EXPECT_TRUE(FAILED(CheckPattern()));
}

TEST_F(EngineStateCheckTest, TheServerVersionMustAgreeButForTheBuild) {
  const Version engine(kZirkVersion[0], kZirkVersion[1], kZirkVersion[2], kZirkVersion[3]);
  // Differs from the engine in the fourth part at most, which the comparison leaves out.
  const Version same_release(engine.GetPart(0), engine.GetPart(1), engine.GetPart(2), 1);
  EXPECT_EQ(EngineState::SetupState(Version()), S_OK) << "0.0.0.0 asks for no check";
  EXPECT_EQ(EngineState::SetupState(engine), S_OK);
  EXPECT_EQ(EngineState::SetupState(same_release), S_OK);

  // One step in the third part is the smallest difference that the check refuses.
  const Version other_patch(engine.GetPart(0), engine.GetPart(1), engine.GetPart(2) + 1,
                            engine.GetPart(3));
  EXPECT_TRUE(FAILED(EngineState::SetupState(other_patch)));
  EXPECT_EQ(LastKernelError(), "JUX.1.1001.1.116745");
  EXPECT_NE(Trace().find("EngineState::SetupState: Server version differs: " +
                         other_patch.ToString() + " vs. " + engine.ToString()),
            std::string::npos)
      << Trace();
  EXPECT_TRUE(FAILED(EngineState::SetupState(Version(1, 0, 0, 0))));
}

}  // namespace
