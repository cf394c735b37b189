#include "resources/dispatchers/pluginversion.h"

#include "request/zirkcontrol.h"
#include "resources/testing/resourcestest.h"
#include "steps/state/engstate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

class PluginVersionTest : public ResourcesTest {
 protected:
  struct Answer {
    HRESULT version_result = E_FAIL;
    std::string version;  // "<blank>" or "<unset>" besides a text
    HRESULT installed_result = E_FAIL;
    std::string installed;  // "true", "false" or "<unset>"
  };

  // Both use cases, with parameter 1 holding "<unset>" before each call.
  static Answer Ask() {
    Answer answer;
    const CJuxValue unset = JuxLib::CJuxString::FromCStr("<unset>");
    const CJuxValue version =
        JuxLib::GetParameterValue(Call(OVTZIRKGetPluginVersion, answer.version_result, {unset}), 1);
    const CJuxValue installed = JuxLib::GetParameterValue(
        Call(OVTZIRKIsPluginInstalled, answer.installed_result, {unset}), 1);
    answer.version =
        JuxLib::IsNullValue(version) ? "<blank>" : JuxLib::CJuxString::GetChars(version);
    answer.installed = installed.Scalar().GetTag() == JuxLib::JuxTag::kBoolean
                           ? (installed.ToBoolean() ? "true" : "false")
                           : JuxLib::CJuxString::GetChars(installed);
    return answer;
  }

  const CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
};

TEST_F(PluginVersionTest, TheRunningRequestsArgumentPv) {
  struct Case {
    const char* query;
    const char* version;
    const char* installed;
  };
  const Case cases[] = {
      {"pv=26.1", "26.1", "true"},
      {"a=1&pv=", "<blank>", "false"},
      {"a=1", "<blank>", "false"},
      {"PV=26.1", "<blank>", "false"},
  };
  for (const Case& c : cases) {
    const auto control = ComObject<CZIRKControl>::Create();
    control->SetRequestInput(CJuxValue(), WytGuiBase::AnsiStr(c.query), WytGuiBase::AnsiStr(),
                             CJuxValue(), WytGuiBase::AnsiStr());
    const EngineState state(S_OK, transaction_,
                            JuxLib::CJuxInterface::FromPointer(control->AsUnknown()), CJuxObject(),
                            "IIS", 0);
    const Answer answer = Ask();
    EXPECT_EQ(answer.version_result, S_OK) << c.query;
    EXPECT_EQ(answer.installed_result, S_OK) << c.query;
    EXPECT_EQ(answer.version, c.version) << c.query;
    EXPECT_EQ(answer.installed, c.installed) << c.query;
  }
}

TEST_F(PluginVersionTest, WithoutARequestBlankAndInstalled) {
  const Answer answer = Ask();
  EXPECT_EQ(answer.version_result, S_OK);
  EXPECT_EQ(answer.version, "<blank>");
  EXPECT_EQ(answer.installed_result, S_OK);
  EXPECT_EQ(answer.installed, "true");
}

TEST_F(PluginVersionTest, ARequestWithoutControlAccessFailsAndSetsNothing) {
  const EngineState state(S_OK, transaction_, JuxLib::CJuxString::FromCStr("no control"),
                          CJuxObject(), "IIS", 0);
  const Answer answer = Ask();
  EXPECT_TRUE(FAILED(answer.version_result));
  EXPECT_TRUE(FAILED(answer.installed_result));
  EXPECT_EQ(answer.version, "<unset>");
  EXPECT_EQ(answer.installed, "<unset>");
  EXPECT_EQ(LastEngineError(), "cannot access control");
}

}  // namespace
