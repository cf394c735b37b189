// Test support for step lists: kernel steps of a class whose step method
// answers scripted continuations (or runs given children below itself), step
// aggregates for them, and the frame that runs the list.
#pragma once

#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "steps/stack/engstack.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

// A step list of kernel steps whose class's step method answers scripted
// continuations, and the frame running it.
class StepListTest : public StepTest {
 protected:
  static constexpr ObjectId kEntryType = JuxLib::MakeId(1, 9930);
  static constexpr ObjectId kKernelStepClass = JuxLib::MakeId(1, 9931);
  static constexpr ObjectId kStepA = JuxLib::MakeId(1, 9932);
  static constexpr ObjectId kStepB = JuxLib::MakeId(1, 9933);
  static constexpr ObjectId kClientActionStep = JuxLib::MakeId(1, 9934);
  static constexpr ObjectId kKernelClientAction = JuxLib::MakeId(1, 9935);

  // What the step method saw of one call.
  struct Call {
    ObjectId step;
    std::int64_t enter_kind;
    std::int64_t path_depth;
    std::vector<std::int64_t> index_path;
  };

  static JuxLib::CJuxValue Code(std::int64_t code) { return JuxLib::CJuxEnum::FromInt64(code); }

  void SetUp() override {
    // The base set-up has to come first: it resets the action registry, which would drop the
    // binding made below, and it creates the frame_ whose fields are set at the end.
    StepTest::SetUp();
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.AggregateType(kEntryType, "StepEntry", {JuxId_stepobject, JuxId_steptext});
    b.Class(kKernelStepClass, "KernelStep", {Meta::kObject});
    b.Object(kStepA, kKernelStepClass, "stepa");
    b.Object(kStepB, kKernelStepClass, "stepb");
    // The last two objects are not of kKernelStepClass, the class RunKernelStep is bound for.
    b.Object(kClientActionStep, JuxId_ClientActionStep, "clientactionstep");
    b.Object(kKernelClientAction, JuxId_ClientAction, "kernelclientaction");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    // The handler captures this fixture, while the registry is shared by the whole process;
    // StepTest::TearDown resets the registry, so the handler does not outlive the test.
    JuxLib::ActionRegistry::Get().Bind(
        JuxId_StepMethod,
        JuxLib::ActionBinding{JuxLib::ActionHandler([this](JuxLib::ActionContext& call) {
                                return RunKernelStep(call);
                              }),
                              {},
                              false},
        kKernelStepClass);
    frame_->enter_kind = Code(kStepExecute);
    frame_->index_path = JuxLib::CJuxValueArray();
  }

  // Step 0 and a null text leave their attribute unset, whereas an empty text is still written as
  // an empty string.
  static JuxLib::CJuxAggregate Entry(ObjectId step, const char* text = nullptr) {
    JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(kEntryType));
    if (step != 0) entry.SetAttributeValue(Object(JuxId_stepobject), Object(step));
    if (text != nullptr) {
      entry.SetAttributeValue(Object(JuxId_steptext), JuxLib::CJuxString::FromCStr(text));
    }
    return entry;
  }

  // Starts at depth 0 with the frame's own path, scope and enter kind, so a test that needs others
  // changes frame_ before the call. continuation_ is a member, which lets the test read it after
  // Run has returned.
  HRESULT Run(const JuxLib::CJuxValue& steps, std::int64_t continuation = kLeaveToNext) {
    continuation_ = Code(continuation);
    return frame_->ProcessSteps(steps, frame_->index_path, frame_->scope_dictionary,
                                frame_->enter_kind, continuation_, 0);
  }

  std::vector<ObjectId> Ran() const {
    std::vector<ObjectId> ran;
    for (const Call& call : calls_) ran.push_back(call.step);
    return ran;
  }

  // The text is compared as a prefix, and only for records with id 106; the id is tested first, so
  // the message of other records is never read.
  bool EventLogged(const std::string& start) const {
    for (const nlohmann::json& record : event_log_.Records()) {
      if (record["id"] == 106 && record["message"].get<std::string>().starts_with(start))
        return true;
    }
    return false;
  }

  std::deque<std::int64_t> answers_;
  // Run does not clear this list, so the calls of a second Run follow those of the first.
  std::vector<Call> calls_;
  // Each call runs this list as the step's own children.
  JuxLib::CJuxValue children_;
  JuxLib::CJuxValue continuation_;

 private:
  HRESULT RunKernelStep(JuxLib::ActionContext& call) {
    Call seen{JuxLib::CJuxObject(call.target).GetID(),
              JuxLib::GetParameterValue(call.method, 7).ToInteger(),
              JuxLib::GetParameterValue(call.method, 6).ToInteger(),
              {}};
    const JuxLib::CJuxValue path = JuxLib::GetParameter(call.method, 4);
    for (std::uint32_t i = 0; i < path.GetValueCount(); ++i)
      seen.index_path.push_back(JuxLib::CJuxValueArray::GetData(path)[i].ToInteger());
    seen.step = call.target.GetID();
    // Recorded before any children run, so Ran() names a parent ahead of its children.
    calls_.push_back(seen);
    // children_ stays set during the nested run, so a child of kKernelStepClass comes back here
    // and runs the same list again. This path takes nothing from answers_ and leaves parameter 8
    // alone.
    if (JuxLib::HasValue(children_)) {
      JuxLib::CJuxValue continuation = Code(kLeaveToNext);
      return current_->ProcessSteps(children_, current_->index_path, current_->scope_dictionary,
                                    current_->enter_kind, continuation, current_->path_depth);
    }
    // Answers are used up in order, then kLeaveToNext takes over: with two answers queued, a third
    // call gets kLeaveToNext.
    const std::int64_t answer = answers_.empty() ? kLeaveToNext : answers_.front();
    if (!answers_.empty()) answers_.pop_front();
    return JuxLib::SetParameter(call.method, 8, JuxLib::CJuxObject(), Code(answer));
  }
};
