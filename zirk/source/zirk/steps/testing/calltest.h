// Test support for application calls: a class whose objects carry wrapper
// lists and whose class-application lines assign applications to keys; a
// target object of that class; four applications, each running one kernel
// step of its own, so that the order of the steps shows the order of the
// applications; and the wrapper index each step saw.
#pragma once

#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "steps/stack/engstack.h"
#include "steps/testing/steplisttest.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

class CallTest : public StepListTest {
 protected:
  static constexpr ObjectId kWrapClass = JuxLib::MakeId(1, 9940);
  static constexpr ObjectId kLineType = JuxLib::MakeId(1, 9941);
  static constexpr ObjectId kTarget = JuxLib::MakeId(1, 9942);
  // Keys of kWrapClass: the action called and three wrappers.
  static constexpr ObjectId kMainAction = JuxLib::MakeId(1, 9943);
  static constexpr ObjectId kWrapA = JuxLib::MakeId(1, 9944);
  static constexpr ObjectId kWrapB = JuxLib::MakeId(1, 9945);
  static constexpr ObjectId kWrapC = JuxLib::MakeId(1, 9946);
  // Applications, and the kernel step each runs (application + 10).
  static constexpr ObjectId kMainApp = JuxLib::MakeId(1, 9950);
  static constexpr ObjectId kAppA = JuxLib::MakeId(1, 9951);
  static constexpr ObjectId kAppB = JuxLib::MakeId(1, 9952);
  static constexpr ObjectId kAppC = JuxLib::MakeId(1, 9953);
  static constexpr ObjectId kStepOffset = 10;

  // One class-application line.
  struct Line {
    ObjectId key;
    ObjectId application;  // 0: none
    bool flag;
  };

  // What one application's step saw.
  struct Run {
    ObjectId application;
    std::optional<std::int64_t> wrapper_index;
    bool operator==(const Run&) const = default;
  };

  void SetUp() override {
    StepListTest::SetUp();
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.Class(kWrapClass, "WrapThing", {Meta::kObject}, {JuxId_wrappersbefore, JuxId_wrappersafter});
    b.AddClassAttributes(Meta::kObjectClass, {JuxId_classapplications});
    b.AggregateType(kLineType, "AppLine", {JuxId_appkey, JuxId_appapplication, JuxId_appflag});
    b.Object(kTarget, kWrapClass, "target");
    for (const ObjectId key : {kMainAction, kWrapA, kWrapB, kWrapC}) b.Object(key, kWrapClass);
    for (const ObjectId app : {kMainApp, kAppA, kAppB, kAppC}) {
      b.Object(app, JuxId_WebApplication);
      b.Object(app + kStepOffset, kKernelStepClass);
    }
    ASSERT_TRUE(b.Commit()) << b.GetError();
    for (const ObjectId app : {kMainApp, kAppA, kAppB, kAppC}) {
      StoreValues(app, JuxId_steps, List({Entry(app + kStepOffset)}));
    }
    JuxLib::ActionRegistry::Get().Bind(
        JuxId_StepMethod,
        JuxLib::ActionBinding{
            JuxLib::ActionHandler([this](JuxLib::ActionContext& call) { return RunAppStep(call); }),
            {},
            false},
        kKernelStepClass);
    JuxLib::ActionRegistry::Get().Script(JuxId_NotifyApplication,
                                         [](JuxLib::ActionContext&) { return S_OK; });
    variables_ = NewDictionary();
    variables_.SetEntryValue("obj", Object(kTarget));
    variables_.SetEntryValue("act", Object(kMainAction));
    variables_.SetEntryValue("app", Object(kMainApp));
    frame_->scope_dictionary = variables_;
  }

  static void SetLines(const std::vector<Line>& lines) {
    std::vector<JuxLib::CJuxValue> values;
    for (const Line& line : lines) {
      JuxLib::CJuxAggregate aggregate = JuxLib::CJuxAggregate::Create(Object(kLineType));
      aggregate.SetAttributeValue(Object(JuxId_appkey), Object(line.key));
      if (line.application != 0) {
        aggregate.SetAttributeValue(Object(JuxId_appapplication), Object(line.application));
      }
      aggregate.SetAttributeValue(Object(JuxId_appflag), JuxLib::CJuxBoolean::FromBool(line.flag));
      values.push_back(aggregate);
    }
    StoreValues(kWrapClass, JuxId_classapplications, List(values));
  }

  static void SetWrappers(ObjectId key, const std::vector<ObjectId>& before,
                          const std::vector<ObjectId>& after) {
    const auto objects = [](const std::vector<ObjectId>& ids) {
      std::vector<JuxLib::CJuxValue> values;
      for (const ObjectId id : ids) values.push_back(Object(id));
      return List(values);
    };
    StoreValues(key, JuxId_wrappersbefore, objects(before));
    StoreValues(key, JuxId_wrappersafter, objects(after));
  }

  // Runs the step in a child frame of the first, as a step list would.
  HRESULT Call(const char* text, std::int64_t enter_kind) {
    EngineStack step(*frame_, frame_->index_path, frame_->path_depth, frame_->scope_dictionary,
                     Code(enter_kind));
    continuation_ = Code(kLeaveToNext);
    return step.ProcessAppStep(JuxLib::CJuxObject(), text, JuxLib::CJuxValue(), JuxLib::CJuxValue(),
                               continuation_);
  }

  // The call's own scope dictionary: the first one of the state.
  JuxLib::CJuxDictionary CallScope() const {
    const JuxLib::CJuxValue scopes = state_.GetEntry("sys_scopes");
    return JuxLib::CJuxDictionary::FromValue(JuxLib::CJuxValueArray::GetData(scopes)[0]);
  }

  JuxLib::CJuxDictionary variables_;
  std::vector<Run> runs_;
  // The application whose step detaches (once).
  ObjectId detach_in_ = 0;

 private:
  HRESULT RunAppStep(JuxLib::ActionContext& call) {
    const ObjectId application = call.target.GetID() - kStepOffset;
    Run run{application, std::nullopt};
    if (state_.GetEntryValueCount("sys_scopes") != 0 &&
        CallScope().HasEntryValue("sys_wrapper_idx")) {
      run.wrapper_index = CallScope().GetEntryValue("sys_wrapper_idx").ToInteger();
    }
    runs_.push_back(run);
    const bool detach = application == detach_in_;
    if (detach) detach_in_ = 0;
    return JuxLib::SetParameter(call.method, 8, JuxLib::CJuxObject(),
                                Code(detach ? kLeaveDetach : kLeaveToNext));
  }
};
