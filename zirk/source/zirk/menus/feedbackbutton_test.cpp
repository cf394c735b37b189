// The feedback button as the kernel calls it: bound to the engine library
// itself (libovtzirk.so), the candidates and the format scripted.
#include "menus/feedbackbutton.h"

#include "juxlib/testing/callaction.h"
#include "menus/testing/menufixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;

// Builds on the menu fixture's model and replaces the two kernel methods the use case calls with
// scripts, so that a test decides which candidates come back and with what result.
class FeedbackButtonTest : public MenuTest {
 protected:
  static constexpr ObjectId kGetFeedbackButton = JuxLib::MakeId(600, 901);

  void SetUp() override {
    MenuTest::SetUp();
    // A fatal failure inside the base class's SetUp ends just that function, so it has to be
    // checked here before the model is extended.
    if (HasFatalFailure()) return;
    JuxLib::ModelBuilder b;
    b.AddClassAttributes(Docs::kDocument, {JuxId_feedbackfirststring, JuxId_feedbacksecondstring,
                                           JuxId_objlabel, JuxLib::Meta::kObjIcon});
    // The memo gets the first string alone and the report gets both, so the memo is the candidate
    // to pass over and the report the one to choose.
    b.Set(kMemo, JuxId_feedbackfirststring, List({Text("memo first")}));
    b.Set(kReport, JuxId_feedbackfirststring, List({Text("report first")}));
    b.Set(kReport, JuxId_feedbacksecondstring, List({Text("report second")}));
    b.Set(kReport, JuxId_objlabel, List({Text("Report 7")}));
    b.Set(kReport, JuxLib::Meta::kObjIcon, Objects({kIcon}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
    actions.BindUseCase(kGetFeedbackButton, "ovtzirk", "OVTZIRKGetAppFeedbackButton");
    // The scripted text joins the address of the called string object and the name, as in
    // "<address> of Report 7". An expectation therefore shows which string object made the text
    // and that the name arrived as parameter 2.
    actions.Script(JuxId_FormatText, [](JuxLib::ActionContext& call) {
      const std::string text =
          std::string(JuxLib::CJuxString::GetChars(call.target.GetAddress())) + " of " +
          JuxLib::CJuxString::ToString(JuxLib::GetParameterValue(call.method, 2));
      return JuxLib::SetParameter(call.method, 1, JuxLib::CJuxObject(),
                                  JuxLib::CJuxString::FromCStr(text.c_str()));
    });
  }

  // Parameter 3 is filled before `result` is returned, so a scripted failure still delivers its
  // list. The script captures copies because it runs after this function has returned.
  static void Candidates(const std::vector<ObjectId>& candidates, HRESULT result = S_OK) {
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetFeedbackCandidates, [candidates, result](JuxLib::ActionContext& call) {
          EXPECT_EQ(JuxLib::SetParameter(call.method, 3, JuxLib::CJuxObject(), Objects(candidates)),
                    S_OK);
          return result;
        });
  }

  // Starts from five blank values, so a value found afterwards was written by the call. Element 0
  // stands for out parameter 1.
  HRESULT Call(std::vector<CJuxValue>& outputs) {
    outputs.assign(5, CJuxValue());
    return JuxLib::Testing::CallWithArguments(Object(kView), transaction_,
                                              Object(kGetFeedbackButton), outputs);
  }
};

TEST_F(FeedbackButtonTest, TheFirstCandidateWithBothStringsIsShown) {
  // The memo comes first, so this also fails if the choice stops at a candidate with one string.
  Candidates({kMemo, kReport});
  std::vector<CJuxValue> outputs;
  ASSERT_EQ(Call(outputs), S_OK);
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(outputs[0]), Object(kIcon));
  EXPECT_EQ(JuxLib::CJuxString::ToString(outputs[1]),
            Address(JuxId_StrFeedbackTitle) + " of Report 7");
  EXPECT_EQ(JuxLib::CJuxString::ToString(outputs[2]),
            Address(JuxId_StrFeedbackDescription) + " of Report 7");
  EXPECT_EQ(JuxLib::CJuxString::ToString(outputs[3]), "report first");
  EXPECT_EQ(JuxLib::CJuxString::ToString(outputs[4]), "report second");
}

TEST_F(FeedbackButtonTest, WithoutAFitNothingIsWrittenAndTheMethodAnswers) {
  const struct {
    const char* name;
    std::vector<ObjectId> candidates;
    HRESULT result;
  } cases[] = {{"no candidates", {}, S_OK},
               {"none with both strings", {kMemo}, S_OK},
               {"a failing method", {kReport}, E_ACCESSDENIED}};
  for (const auto& c : cases) {
    Candidates(c.candidates, c.result);
    std::vector<CJuxValue> outputs;
    EXPECT_EQ(Call(outputs), c.result) << c.name;
    for (const CJuxValue& output : outputs) EXPECT_FALSE(JuxLib::HasValue(output)) << c.name;
  }
}

}  // namespace
