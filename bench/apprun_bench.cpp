// A small application run through the engine's steps: a WHILE step whose
// condition counts three rounds, each running a statement and a
// set-attribute step, then the texts of a call-application step with its
// arguments, read as the step and the call's binding read them. Its texts
// run from the programs and fragments the thread keeps (AppRun), or are
// parsed at every call (AppRunParsed). Each reports the operator-new calls
// of a run after the first.
#include "benchsetup.h"
#include "com/comobject.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "language/jse/jseparser.h"
#include "language/jse/jseprogramcache.h"
#include "language/testing/allocationcount.h"
#include "language/texts/callapplicationparser.h"
#include "language/texts/stepargumentlist.h"
#include "language/texts/stepargumentparser.h"
#include "request/appcontrol.h"
#include "steps/stack/engstack.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;

constexpr ObjectId kThingClass = MakeId(1, 9801);
constexpr ObjectId kTitle = MakeId(1, 9802);
constexpr ObjectId kThing = MakeId(1, 9803);
constexpr ObjectId kWhile = MakeId(1, 9804);
constexpr ObjectId kEntryType = MakeId(1, 9805);
constexpr ObjectId kLoopType = MakeId(1, 9806);

constexpr const char* kCallText = "thing.CallApplication(thing, '(i, i + 1, , kind)')";

CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

CJuxAggregate Entry(ObjectId step, const char* text) {
  CJuxAggregate entry = CJuxAggregate::Create(Object(kEntryType));
  DropResult("a step of the loop", entry.SetAttributeValue(Object(JuxId_stepobject), Object(step)));
  DropResult("its text",
             entry.SetAttributeValue(Object(JuxId_steptext), JuxLib::CJuxString::FromCStr(text)));
  return entry;
}

// The engine's model, a thing with a title and the loop.
BenchSetup BuildModel() {
  BenchSetup setup;
  if (!setup.Models("loading the models", OVT_MODEL_DIR, {"meta.json", "ovtzirk.json"})) {
    return setup;
  }
  namespace Meta = JuxLib::Meta;
  JuxLib::ModelBuilder b;
  b.Attribute(kTitle, "title", Meta::kStringAttribute, Meta::Sys(11));
  b.Class(kThingClass, "Thing", {Meta::kObject}, {kTitle});
  b.Object(kThing, kThingClass, "thing");
  b.Object(kWhile, JuxId_WhileStep, "whilestep");
  b.AggregateType(kEntryType, "StepEntry", {JuxId_stepobject, JuxId_steptext});
  b.AggregateType(kLoopType, "Loop", {JuxId_conditiontext, JuxId_conditionarguments, JuxId_steps});
  if (!setup.Commit("committing the thing and the loop's types", b)) return setup;
  CJuxAggregate loop = CJuxAggregate::Create(Object(kLoopType));
  const CJuxValue steps[] = {Entry(JuxId_CallStep, "i = i + 1"),
                             Entry(JuxId_AttributeStep, "thing.title = kind + ' ' + name")};
  DropResult("the loop's condition", loop.SetAttributeValue(Object(JuxId_conditiontext),
                                                            JuxLib::CJuxString::FromCStr("i < 3")));
  DropResult("the loop's steps",
             loop.SetAttribute(Object(JuxId_steps), JuxLib::CJuxValueArray::FromValues(steps, 2)));
  JuxLib::ModelBuilder loops;
  loops.Set(kWhile, JuxId_loopdefinition, loop);
  setup.Commit("committing the loop", loops);
  return setup;
}

const BenchSetup& Prepared() {
  static const BenchSetup kSetup = BuildModel();
  return kSetup;
}

// A request's control, transaction and variables, and a frame over them.
class Run {
 public:
  Run() {
    control_ = ComObject<CZIRKControl>::Create();
    attached_ = app_.Attach(control_->AsUnknown());
    variables_ = JuxLib::CJuxDictionary::Create();
    DropResult("splitting the variables", variables_.Split());
    DropResult("the thing", variables_.SetEntryValue("thing", Object(kThing)));
    DropResult("its kind",
               variables_.SetEntryValue("kind", JuxLib::CJuxString::FromCStr("letter")));
    DropResult("its name", variables_.SetEntryValue("name", JuxLib::CJuxString::FromCStr("Anna")));
  }

  // Whether the request's control was attached to its adapter.
  HRESULT Attached() const { return attached_; }

  // One run of the application's steps and texts.
  bool Once() {
    // Each run counts its steps as a request of its own.
    control_->StepCounter() = 0;
    if (FAILED(variables_.SetEntryValue("i", JuxLib::CJuxInteger::FromInt64(0)))) return false;
    EngineStack* current = nullptr;
    EngineStack frame(&current, S_OK, transaction_, &app_, CJuxObject(), JuxLib::CJuxValueArray(),
                      variables_);
    frame.scope_dictionary = variables_;
    frame.enter_kind = JuxLib::CJuxEnum::FromInt64(kStepExecute);
    CJuxValue continuation = JuxLib::CJuxEnum::FromInt64(kLeaveToNext);
    if (FAILED(frame.ProcessWhileStep(Object(kWhile), continuation))) return false;
    JseParser parser(JseParser::Lent{}, frame.transaction, frame.scope_dictionary,
                     frame.global_dictionary, JseParser::NoValue());
    CallApplicationParts parts;
    if (!parser.BeginKeptParse(kCallText, WalkCallApplication) ||
        !ParseCallApplication(parser, parts)) {
      return false;
    }
    JseParser binding(JseParser::Lent{}, frame.transaction, frame.scope_dictionary,
                      JseParser::NoValue(), JseParser::NoValue());
    StepArgumentList arguments;
    const char* argument_text = JuxLib::CJuxString::GetChars(parts.arguments);
    return binding.BeginKeptParse(argument_text, WalkStepArguments) &&
           ParseStepArguments(binding, arguments, true) && arguments.count == 4 &&
           variables_.GetEntryValue("i").ToInteger() == 3;
  }

 private:
  ComPtr<ComObject<CZIRKControl>> control_;
  APPControl app_;
  HRESULT attached_ = E_UNEXPECTED;
  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
  JuxLib::CJuxDictionary variables_;
};

void Measure(benchmark::State& state) {
  if (!Prepared().Ready(state)) return;
  Run run;
  BenchSetup setup;
  if (setup.Step("attaching the request's control", run.Attached())) {
    setup.Check("the first run", run.Once(), "");
  }
  if (!setup.Ready(state)) return;
  std::int64_t runs = 0;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const AllocationCount count;
    if (!run.Once()) {
      state.SkipWithError("a run failed");
      break;
    }
    allocations += count.Calls();
    ++runs;
  }
  if (runs > 0) {
    state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(runs);
  }
}

void BM_AppRun(benchmark::State& state) { Measure(state); }

void BM_AppRunParsed(benchmark::State& state) {
  const JseParseEveryCall parsed;
  Measure(state);
}

BENCHMARK(BM_AppRun);
BENCHMARK(BM_AppRunParsed);

}  // namespace
