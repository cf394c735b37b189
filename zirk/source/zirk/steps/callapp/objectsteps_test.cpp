/*
 * Checks two kinds of step that a frame runs from an object: a script, whose method gets the step
 * call and whose result becomes the step's, and an object that is no step, which must fail with a
 * message in the journal. The script's handler looks at the frame from inside the call, since the
 * step link exists only while the script runs.
 */
#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "steps/stack/engstack.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using JuxLib::CJuxValue;

// Adds a class of its own for the script object, so a script method can be bound to that class
// while kThing stays without one.
class ObjectStepsTest : public StepTest {
 protected:
  static constexpr ObjectId kScriptClass = JuxLib::MakeId(1, 9970);
  static constexpr ObjectId kScript = JuxLib::MakeId(1, 9971);

  void SetUp() override {
    StepTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Class(kScriptClass, "ScriptThing", {JuxLib::Meta::kObject});
    b.Object(kScript, kScriptClass, "script");
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // Searches the whole dumped line, so the text is found in any field of a journal entry.
  bool ErrorSent(const std::string& text) const {
    for (const nlohmann::json& line : journal_.Lines()) {
      if (line.dump().find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(ObjectStepsTest, AScriptGetsTheStepCallAndItsResultIsTheSteps) {
  CJuxValue seen;
  bool linked = false;
  HRESULT answer = S_OK;
  // The handler captures by reference: it fills `seen` and `linked` for the checks, and returns
  // whatever `answer` holds at the time of the call.
  JuxLib::ActionRegistry::Get().Bind(
      JuxId_ScriptStepMethod,
      JuxLib::ActionBinding{JuxLib::ActionHandler([&](JuxLib::ActionContext& call) {
                              seen = JuxLib::GetParameterValue(call.method, 2);
                              linked = current_->step_chain != nullptr &&
                                       current_->step_chain->GetObject() == Object(kScript) &&
                                       current_->current_step == Object(kScript);
                              return answer;
                            }),
                            {},
                            false},
      kScriptClass);
  JuxLib::CJuxMethod call = JuxLib::MakeMethod(Object(kCallAction), Object(kThing), {}, {});
  const CJuxValue step_call = JuxLib::CJuxInterface::FromPointer(control_->AsUnknown());
  // The second pass makes the script fail, which must pass the same result on and must still
  // unlink the step from the frame.
  for (const HRESULT result : {S_OK, E_ACCESSDENIED}) {
    answer = result;
    // Reset so that a success seen in the first pass cannot stand in for the second.
    linked = false;
    EXPECT_EQ(frame_->ProcessScript(Object(kScript), step_call, call), result);
    EXPECT_TRUE(seen == step_call);
    EXPECT_TRUE(linked) << "the script runs as the frame's current step";
    EXPECT_EQ(frame_->step_chain, nullptr);
    EXPECT_TRUE(JuxLib::IsNullValue(frame_->current_step));
  }
  EXPECT_TRUE(FAILED(frame_->ProcessScript(Object(kThing), step_call, call)))
      << "an object without a script method";
}

// The message must hold both the general text and the object's own description, so that the
// journal tells which object was at fault.
TEST_F(ObjectStepsTest, AnObjectThatIsNoStepFailsWithItsDescription) {
  EXPECT_TRUE(FAILED(frame_->ProcessObjectStep(Object(kThing))));
  EXPECT_TRUE(ErrorSent("do not know how to process object"));
  EXPECT_TRUE(ErrorSent("stepthing"));
}

}  // namespace
