// Test support for the step bookkeeping and expression applications: the
// engine's model with a few applications, a view step and two scripted
// actions; a request control behind an adapter, a transaction, a state and
// a step dictionary and a first frame over them; the telemetry journal
// (engine error texts) and the kernel event log.
#pragma once

#include "com/comobject.h"
#include "request/appcontrol.h"
#include "h/juxvaluearray.h"
#include "h/testdata/telemetryjournal.h"
#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/modelfile.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "language/testing/eventlogfile.h"
#include "language/testing/jsetest.h"
#include "steps/engstack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class StepTest : public ::testing::Test {
 protected:
  using ObjectId = JuxLib::ObjectId;

  static constexpr ObjectId kThingClass = JuxLib::MakeId(1, 9901);
  // Things; kOtherThing has a value in kTemplateBranch.
  static constexpr ObjectId kThing = JuxLib::MakeId(1, 9902);
  static constexpr ObjectId kOtherThing = JuxLib::MakeId(1, 9903);
  static constexpr ObjectId kTemplateBranch = JuxLib::MakeId(1001, 32433);
  // Applications: with declarations and one appended definition, without
  // any, and one that refers to kApp for its declarations.
  static constexpr ObjectId kApp = JuxLib::MakeId(1, 9910);
  static constexpr ObjectId kPlainApp = JuxLib::MakeId(1, 9911);
  static constexpr ObjectId kReferringApp = JuxLib::MakeId(1, 9912);
  static constexpr ObjectId kView = JuxLib::MakeId(1, 9913);
  // Scripted actions: kPassAction runs Pass for each call, kCallAction
  // answers call_result_.
  static constexpr ObjectId kPassAction = JuxLib::MakeId(1, 9914);
  static constexpr ObjectId kCallAction = JuxLib::MakeId(1, 9915);
  // Aggregates with declarations of their own, as branches have them.
  static constexpr ObjectId kBranchType = JuxLib::MakeId(1, 9916);
  // Definitions the declarations name.
  static constexpr ObjectId kStringType = JuxLib::MakeId(1, 11);
  static constexpr ObjectId kIntegerType = JuxLib::MakeId(1, 13);

  static constexpr ObjectId kDeclarations = JuxLib::MakeId(1001, 32424);
  static constexpr ObjectId kReference = JuxLib::MakeId(1001, 32516);
  static constexpr ObjectId kAppended = JuxLib::MakeId(1001, 156139);
  static constexpr ObjectId kExpressionText = JuxLib::MakeId(1001, 439305);
  static constexpr ObjectId kApplicationClass = JuxLib::MakeId(1001, 32401);
  static constexpr ObjectId kViewClass = JuxLib::MakeId(1001, 32402);
  static constexpr ObjectId kName = JuxLib::MakeId(1, 213);
  static constexpr ObjectId kDefinition = JuxLib::MakeId(1, 214);
  static constexpr ObjectId kMode = JuxLib::MakeId(1, 215);
  static constexpr ObjectId kFlag = JuxLib::MakeId(1, 2594);
  static constexpr ObjectId kObjectField = JuxLib::MakeId(1, 10260);

  void SetUp() override {
    JuxLib::Testing::LoadMetaModel();
    std::string error;
    ASSERT_EQ(JuxLib::LoadModelFile(std::string(OVT_MODEL_DIR) + "/ovtzirk.json", error), S_OK)
        << error;
    BuildModel();
    ScriptActions();
    control_ = ComObject<CZIRKControl>::Create();
    ASSERT_EQ(app_.Attach(control_->AsUnknown()), S_OK);
    transaction_ = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    state_ = NewDictionary();
    steps_ = NewDictionary();
    frame_ = std::make_unique<EngineStack>(&current_, S_OK, transaction_, &app_,
                                           JuxLib::CJuxObject(), JuxLib::CJuxValueArray(), state_);
    frame_->step_dictionary = steps_;
  }

  void TearDown() override {
    frame_.reset();
    JuxLib::ActionRegistry::Get().Reset();
  }

  static JuxLib::CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

  static JuxLib::CJuxDictionary NewDictionary() {
    JuxLib::CJuxDictionary dictionary = JuxLib::CJuxDictionary::Create();
    dictionary.Split();
    return dictionary;
  }

  static JuxLib::CJuxValueArray List(const std::vector<JuxLib::CJuxValue>& values) {
    return JuxLib::CJuxValueArray::FromValues(values.data(),
                                              static_cast<std::uint32_t>(values.size()));
  }

  // A declaration aggregate; `definition` 0 gives none.
  static JuxLib::CJuxAggregate Declaration(const char* name, ObjectId definition,
                                           std::int64_t mode) {
    JuxLib::CJuxAggregate declaration =
        JuxLib::CJuxAggregate::Create(Object(JuxLib::MakeId(1001, 32449)));
    declaration.SetAttributeValue(Object(kName), JuxLib::CJuxString::FromCStr(name));
    if (definition != 0) declaration.SetAttributeValue(Object(kDefinition), Object(definition));
    declaration.SetAttributeValue(Object(kMode), JuxLib::CJuxEnum::FromInt64(mode));
    return declaration;
  }

  // Writes `values` into `attribute` of the stored object.
  static void StoreValues(ObjectId id, ObjectId attribute, const JuxLib::CJuxValue& values) {
    JuxLib::ModelBuilder b;
    b.Set(id, attribute, values);
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // What kPassAction does on its call `pass` (from 0) with the application
  // dictionary the expression sees; nothing by default.
  virtual void Pass(int /*pass*/) {}

  TelemetryJournal journal_;
  EventLogFile event_log_;
  ComPtr<ComObject<CZIRKControl>> control_;
  APPControl app_;
  JuxLib::CJuxTransaction transaction_;
  JuxLib::CJuxDictionary state_;
  JuxLib::CJuxDictionary steps_;
  EngineStack* current_ = nullptr;
  std::unique_ptr<EngineStack> frame_;
  int passes_ = 0;
  HRESULT call_result_ = S_OK;

 private:
  void BuildModel() {
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.Class(kThingClass, "StepThing", {Meta::kObject}, {kTemplateBranch});
    b.Object(kThing, kThingClass, "stepthing");
    b.Object(kOtherThing, kThingClass, "otherstepthing");
    b.Object(kApp, kApplicationClass, "declaringapp");
    b.Object(kPlainApp, kApplicationClass, "plainapp");
    b.Object(kReferringApp, kApplicationClass, "referringapp");
    b.Object(kView, kViewClass, "stepview");
    b.Object(kPassAction, Meta::Sys(432), "passaction");
    b.Object(kCallAction, Meta::Sys(432), "callaction");
    b.AggregateType(kBranchType, "StepBranch", {kDeclarations, kReference});
    ASSERT_TRUE(b.Commit()) << b.GetError();

    StoreValues(kApp, kDeclarations,
                List({Declaration("a", kStringType, 1), Declaration("b", kIntegerType, 3),
                      Declaration("c", kStringType, 2)}));
    JuxLib::CJuxAggregate appended = Declaration("extra", kIntegerType, 7);
    appended.SetAttributeValue(Object(kFlag), JuxLib::CJuxBoolean::FromBool(true));
    appended.SetAttributeValue(Object(kObjectField), Object(kThing));
    StoreValues(kApp, kAppended, List({appended}));
    StoreValues(kReferringApp, kReference, Object(kApp));
    StoreValues(kOtherThing, kTemplateBranch, JuxLib::CJuxString::FromCStr("branch"));
  }

  void ScriptActions() {
    JuxLib::ActionRegistry& registry = JuxLib::ActionRegistry::Get();
    registry.Reset();
    registry.Script(kPassAction, [this](JuxLib::ActionContext&) {
      Pass(passes_++);
      return S_OK;
    });
    registry.Script(kCallAction, [this](JuxLib::ActionContext&) { return call_result_; });
  }
};
