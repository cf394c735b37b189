/*
 * Runs UICtx::SetParameters over a table of parameter texts, with and without a name list, and
 * compares what two names hold in each resulting dictionary.
 */
#include "juxlib/uictxparameters.h"

#include "h/juxvaluearray.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxString;
using JuxLib::CJuxValue;

// The marker keeps a missing entry apart from one that holds an empty text.
std::string Read(const JuxLib::CJuxDictionary& parameters, const char* name) {
  if (!parameters.TestEntry(name)) return "<none>";
  return CJuxString::GetChars(parameters.GetEntryValue(name));
}

TEST(SetParametersTest, OneParameterALineAndOnlyTheNamesAskedFor) {
  JuxLib::Testing::LoadMetaModel();
  JuxLib::CJuxValueArray branch_apps;
  ASSERT_EQ(S_OK, branch_apps.Append(CJuxString::FromCStr("BranchApps")));
  struct Case {
    const char* text;
    bool only_branch_apps;
    const char* branch_apps;
    const char* other;
  } cases[] = {
      {"BranchApps=JUX.1.2.1.3;German", true, "JUX.1.2.1.3;German", "<none>"},
      {"Other=1\r\n branchapps =a=b\r\n", true, "a=b", "<none>"},
      {"Other=1\nBranchApps=x\nBranchApps=y", false, "y", "1"},
      {"BranchApps\nOther", false, "<none>", "<none>"},
      {"", true, "<none>", "<none>"},
  };
  // In the second case " branchapps " is trimmed and matched to the listed BranchApps, the CR is
  // dropped, and only the first "=" splits the line, leaving a=b. The third passes a blank list,
  // so Other is kept too.
  for (const Case& c : cases) {
    const JuxLib::CJuxDictionary parameters = UICtx::SetParameters(
        S_OK, JuxLib::CJuxTransaction(), CJuxValue(), CJuxValue(), JuxLib::CJuxObject(),
        CJuxString::FromCStr(c.text), c.only_branch_apps ? CJuxValue(branch_apps) : CJuxValue());
    EXPECT_EQ(Read(parameters, "BranchApps"), c.branch_apps) << c.text;
    EXPECT_EQ(Read(parameters, "Other"), c.other) << c.text;
  }
}

}  // namespace
