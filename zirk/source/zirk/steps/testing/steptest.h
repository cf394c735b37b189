// Test support for the step bookkeeping and expression applications: the
// engine's model with a few applications, a view step and two scripted
// actions; a request control behind an adapter, a transaction, a state and
// a step dictionary and a first frame over them; the telemetry journal
// (engine error texts) and the kernel event log.
#pragma once

#include "com/comobject.h"
#include "h/juxrefs.h"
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
#include "request/appcontrol.h"
#include "steps/stack/engstack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class StepTest : public ::testing::Test {
 protected:
  using ObjectId = JuxLib::ObjectId;

  static constexpr ObjectId kThingClass = JuxLib::MakeId(1, 9901);
  // Things; kOtherThing has a value in JuxId_templatebranch.
  static constexpr ObjectId kThing = JuxLib::MakeId(1, 9902);
  static constexpr ObjectId kOtherThing = JuxLib::MakeId(1, 9903);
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

  void SetUp() override {
    JuxLib::Testing::LoadMetaModel();
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::AddEngineModel());
    BuildModel();
    ScriptActions();
    control_ = ComObject<CZIRKControl>::Create();
    ASSERT_EQ(app_.Attach(control_->AsUnknown()), S_OK);
    transaction_ = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    state_ = NewDictionary();
    steps_ = NewDictionary();
    frame_ = std::make_unique<EngineStack>(&current_, S_OK, transaction_, &app_,
                                           JuxLib::CJuxObject(), JuxLib::CJuxValueArray(), state_);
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

  // An index path of `entries`.
  static JuxLib::CJuxValueArray Path(const std::vector<std::int64_t>& entries) {
    std::vector<JuxLib::CJuxValue> values;
    for (const std::int64_t entry : entries)
      values.push_back(JuxLib::CJuxInteger::FromInt64(entry));
    return List(values);
  }

  // A declaration aggregate; `definition` 0 gives none.
  static JuxLib::CJuxAggregate Declaration(const char* name, ObjectId definition,
                                           std::int64_t mode) {
    JuxLib::CJuxAggregate declaration =
        JuxLib::CJuxAggregate::Create(Object(JuxId_ParameterDeclaration));
    declaration.SetAttributeValue(Object(JuxId_paramname), JuxLib::CJuxString::FromCStr(name));
    if (definition != 0)
      declaration.SetAttributeValue(Object(JuxId_paramdefinition), Object(definition));
    declaration.SetAttributeValue(Object(JuxId_parammode), JuxLib::CJuxEnum::FromInt64(mode));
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
    b.Class(kThingClass, "StepThing", {Meta::kObject}, {JuxId_templatebranch});
    b.Object(kThing, kThingClass, "stepthing");
    b.Object(kOtherThing, kThingClass, "otherstepthing");
    b.Object(kApp, JuxId_WebApplication, "declaringapp");
    b.Object(kPlainApp, JuxId_WebApplication, "plainapp");
    b.Object(kReferringApp, JuxId_WebApplication, "referringapp");
    b.Object(kView, JuxId_ApplicationViewStep, "stepview");
    b.Object(kPassAction, Meta::Sys(432), "passaction");
    b.Object(kCallAction, Meta::Sys(432), "callaction");
    b.AggregateType(kBranchType, "StepBranch", {JuxId_parameters, JuxId_startmode});
    ASSERT_TRUE(b.Commit()) << b.GetError();

    StoreValues(kApp, JuxId_parameters,
                List({Declaration("a", JuxId_String, 1), Declaration("b", JuxId_Integer, 3),
                      Declaration("c", JuxId_String, 2)}));
    JuxLib::CJuxAggregate appended = Declaration("extra", JuxId_Integer, 7);
    appended.SetAttributeValue(Object(JuxId_paramflag), JuxLib::CJuxBoolean::FromBool(true));
    appended.SetAttributeValue(Object(JuxId_paramobject), Object(kThing));
    StoreValues(kApp, JuxId_paramappended, List({appended}));
    StoreValues(kReferringApp, JuxId_startmode, Object(kApp));
    StoreValues(kOtherThing, JuxId_templatebranch, JuxLib::CJuxString::FromCStr("branch"));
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
