/*
 * Keeps the frames in which the steps of an application run and picks the code that runs a step. A
 * frame enters itself as the current one in a slot shared along its chain, and its destructor puts
 * the previous one back, so frames must end in the reverse order of their making. Process looks at
 * the step's class first, then at the step object, and passes what neither list knows to the
 * step's own method together with the frame's state. The index path records the position among
 * nested steps; the trace functions write it out with the scope's contents.
 */
#include "steps/stack/engstack.h"

#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/lazystatic.h"
#include "h/valuedump.h"
#include "juxlib/juxruntime.h"
#include "request/appcontrol.h"
#include "steps/scopes/enginetxvariable.h"
#include "steps/stack/stepexecutors.h"
#include "steps/state/stepargumentbinding.h"
#include "steps/state/stepbookkeeping.h"
#include "wytgui/trace.h"

#include <fmt/format.h>

#include <array>
#include <sstream>
#include <string>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Objects to delete, kept as engine transaction variables.
constexpr EngineTxSlot kObjectsToDeleteVariables[] = {kTxSlotMoreObjectsToDelete,
                                                      kTxSlotObjectsToDelete};

constexpr int kTraceLevel = 1;

// A frame starts with the overlay path it can read; none is the empty path.
CJuxValue OverlayPathOf(const CJuxValue& global_dictionary) {
  CJuxValueArray path;
  DropResult(
      "reading the overlay path",
      path.AssignOrEmpty(CJuxDictionary::FromValue(global_dictionary).GetEntry("sys_overlaypath"),
                         JuxLib::CJuxType::INTEGER));
  return path;
}

// The text goes in as an argument of "%s" and never as the format itself, since step texts and
// dumped values may contain percent signs.
void TraceLine(int line, const std::string& text) {
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, kTraceLevel, "engstack", line, "%s",
                        text.c_str());
}

// " M" for a modified, " C" for a cloned transaction.
std::string TransactionMarks(const JuxLib::CJuxTransaction& transaction) {
  std::string marks;
  if (transaction.IsModified()) marks += " M";
  if (transaction.IsClone()) marks += " C";
  return marks;
}

// "parameters" and the scope dictionary's dump, one line each.
void TraceParameters(int line, const CJuxValue& scope, const JuxLib::CJuxTransaction& transaction) {
  TraceLine(line, "parameters");
  std::string dump;
  DumpDictionary(dump, CJuxDictionary::FromValue(scope), transaction, DumpLimits{});
  // Reading by lines adds no empty trace line when the dump ends with a line break.
  std::istringstream lines(dump);
  for (std::string text; std::getline(lines, text);) TraceLine(line, " " + text);
}

// All words are padded to the same width, so the transaction marks that TraceLeave appends start
// in one column.
const char* LeaveWord(const CJuxValue& continuation) {
  switch (continuation.ToInteger()) {
    case kLeaveDetach:
      return "LEAVE_DETACH ";
    case kLeaveStop:
      return "LEAVE_STOP   ";
    case kLeaveReturn:
      return "LEAVE_RETURN ";
    case kLeaveToNext:
      return "LEAVE_TONEXT ";
    default:
      return "LEAVE_???    ";
  }
}

std::string ReferenceOf(const CJuxObject& step) {
  return JuxLib::HasValue(step) ? step.GetReference().GetChars() : std::string();
}

}  // namespace

// Cuts the path to `depth` entries and appends `index`: path 3, 5, 7 with depth 1 and index 4
// becomes 3, 4. A path of exactly `depth` entries just grows by one; a shorter one is an error,
// because a level would be missing in between. The caller's value is assigned only after every
// step succeeded.
HRESULT SetPathIndex(CJuxValue& index_path, std::uint32_t depth, std::int64_t index) {
  CJuxValueArray path;
  if (HRESULT read = path.AssignOrEmpty(index_path); FAILED(read)) return read;
  const std::uint32_t count = path.GetCount();
  if (count < depth) {
    return ReportEngineErrorText(
        fmt::format("Cannot set inconsistenten index: count {} pathdepth {} index {}", count, depth,
                    index)
            .c_str());
  }
  HRESULT result = path.Trunc(depth);
  if (SUCCEEDED(result)) result = path.Append(JuxLib::CJuxInteger::FromInt64(index));
  if (SUCCEEDED(result)) index_path = path;
  return result;
}

// Entries inside the depth are joined by dots, deeper ones by slashes: path 3, 5, 7 gives
// "03.05/07" at depth 2 and "03/05/07" at depth 1. A path that cannot be read is not an error
// here, as the text serves the trace.
std::string IndexPathText(const CJuxValue& index_path, std::uint32_t path_depth) {
  CJuxValueArray path;
  DropResult("reading the index path for its text",
             path.AssignOrEmpty(index_path, JuxLib::CJuxType::INTEGER));
  std::string text;
  for (std::uint32_t i = 0; i < path.GetCount(); ++i) {
    if (i != 0) text += i < path_depth ? "." : "/";
    text += fmt::format("{:02d}", path[i].ToInteger());
  }
  return text;
}

// Searches from this context outwards through the parents, so the innermost running application
// wins. With none running the result is an empty object.
CJuxObject EngineContext::FindApplication() const {
  for (const EngineContext* context = this; context != nullptr; context = context->parent_) {
    if (JuxLib::HasValue(context->current_application)) return context->current_application;
  }
  return CJuxObject();
}

// Within one context the application goes before the view, but a nearer context's view goes before
// the application of one further out.
CJuxObject EngineContext::FindRecordedStep() const {
  for (const EngineContext* context = this; context != nullptr; context = context->parent_) {
    if (JuxLib::HasValue(context->current_application)) return context->current_application;
    if (JuxLib::HasValue(context->current_view)) return context->current_view;
  }
  return CJuxObject();
}

// Puts this link at the head of the frame's step chain and remembers the former head. The chain
// points at the link itself, so the link must stay where it is, and links of one frame must be
// destroyed in reverse order.
StepObjectLink::StepObjectLink(EngineStack& frame, const CJuxObject& object)
    : frame_(frame), previous_(frame.step_chain), object_(object) {
  frame_.step_chain = this;
}

StepObjectLink::~StepObjectLink() { frame_.step_chain = previous_; }

// The outermost frame: it has no parent context, and its scope dictionary is the global one.
// Without an owner slot it is not registered as the current frame anywhere.
EngineStack::EngineStack(EngineStack** owner, HRESULT call_kind,
                         const JuxLib::CJuxTransaction& transaction, APPControl* control,
                         const CJuxObject& object, const CJuxValue& index_path,
                         const CJuxValue& global_dictionary)
    : EngineContext(owner, nullptr),
      call_kind(call_kind),
      transaction(transaction),
      control(control),
      object(object),
      index_path(index_path),
      global_dictionary(global_dictionary),
      overlay_path(OverlayPathOf(global_dictionary)),
      scope_dictionary(global_dictionary),
      previous_(owner != nullptr ? *owner : nullptr) {
  // The former frame was saved in `previous_` by the initializer list, so the slot may be
  // overwritten only now.
  if (owner != nullptr) *owner = this;
}

// A child frame with its own object, transaction and depths. It reads the overlay path anew from
// the global dictionary it is given and, unlike the constructor below, does not take over the
// parent's nesting.
EngineStack::EngineStack(EngineContext& parent, HRESULT call_kind,
                         const JuxLib::CJuxTransaction& transaction, APPControl* control,
                         const CJuxObject& object, const CJuxValue& index_path,
                         const CJuxValue& global_dictionary, std::uint32_t path_depth,
                         std::uint32_t scope_depth, const CJuxValue& scope_dictionary,
                         const CJuxValue& enter_kind)
    : EngineContext(parent.GetCurrentFrameSlot(), &parent),
      call_kind(call_kind),
      transaction(transaction),
      control(control),
      object(object),
      index_path(index_path),
      global_dictionary(global_dictionary),
      overlay_path(OverlayPathOf(global_dictionary)),
      scope_dictionary(scope_dictionary),
      path_depth(path_depth),
      scope_depth(scope_depth),
      enter_kind(enter_kind),
      previous_(GetCurrentFrameSlot() != nullptr ? *GetCurrentFrameSlot() : nullptr) {
  if (GetCurrentFrameSlot() != nullptr) *GetCurrentFrameSlot() = this;
}

// A child frame for steps nested in the parent's step: it stays with the same object, transaction
// and control, and only the path, its depth, the scope and the enter kind are its own.
EngineStack::EngineStack(EngineStack& parent, const CJuxValue& index_path, std::uint32_t path_depth,
                         const CJuxValue& scope_dictionary, const CJuxValue& enter_kind)
    : EngineContext(parent.GetCurrentFrameSlot(), &parent),
      call_kind(parent.call_kind),
      transaction(parent.transaction),
      control(parent.control),
      object(parent.object),
      index_path(index_path),
      global_dictionary(parent.global_dictionary),
      overlay_path(parent.overlay_path),
      scope_dictionary(scope_dictionary),
      path_depth(path_depth),
      scope_depth(parent.scope_depth),
      nesting(parent.nesting),
      enter_kind(enter_kind),
      previous_(GetCurrentFrameSlot() != nullptr ? *GetCurrentFrameSlot() : nullptr) {
  if (GetCurrentFrameSlot() != nullptr) *GetCurrentFrameSlot() = this;
  // Done last, when the frame is complete and registered. A failure is dropped, so the frame is
  // usable even if the versions could not be applied.
  if (CZIRKControl* request = GetControl()) {
    DropResult("versions of the scope's objects",
               request->ApplyVersionEntries(transaction, call_kind, scope_dictionary));
  }
}

// Puts back the frame that was current before this one. If an outer frame were destroyed first,
// the inner one would later write a pointer to it into the slot.
EngineStack::~EngineStack() {
  if (GetCurrentFrameSlot() != nullptr) *GetCurrentFrameSlot() = previous_;
}

CZIRKControl* EngineStack::GetControl() const {
  return control != nullptr ? control->GetControl() : nullptr;
}

// A frame without a control, or a control without a request, counts as not traced, so callers need
// no check of their own.
bool EngineStack::IsStepTrace() const {
  const CZIRKControl* request = GetControl();
  return request != nullptr && request->IsStepTrace();
}

// Any enter kind but attach is shown as execute. A modified transaction at depth 2 with path 3, 5,
// 7 gives "ENTER_EXECUTE M [02]:03.05/07 CALLAPP" and then the reference; the scope's contents
// follow on lines of their own.
void EngineStack::TraceEnter(const CJuxValue& enter_kind, const CJuxValue& scope,
                             const JuxLib::CJuxTransaction& transaction,
                             const CJuxValue& index_path, std::uint32_t path_depth,
                             const char* kind_word, const char* reference) {
  const char* enter = enter_kind.ToInteger() == kStepAttach ? "ENTER_ATTACH " : "ENTER_EXECUTE";
  TraceLine(__LINE__,
            fmt::format("{}{} [{:02d}]:{} {:<12} {}", enter, TransactionMarks(transaction),
                        path_depth, IndexPathText(index_path, path_depth), kind_word, reference));
  TraceParameters(__LINE__, scope, transaction);
}

void EngineStack::TraceLeave(const CJuxValue& continuation, const CJuxValue& scope,
                             const JuxLib::CJuxTransaction& transaction) {
  TraceLine(__LINE__, LeaveWord(continuation) + TransactionMarks(transaction));
  // After a detach the step is not finished, so the scope is dumped only when the step really
  // leaves.
  if (continuation.ToInteger() != kLeaveDetach) TraceParameters(__LINE__, scope, transaction);
}

void EngineStack::TraceEnterStep(const char* kind_word, const CJuxObject& step) const {
  if (!IsStepTrace()) return;
  TraceEnter(enter_kind, scope_dictionary, transaction, index_path, path_depth, kind_word,
             ReferenceOf(step).c_str());
}

void EngineStack::TraceLeaveStep(HRESULT result, const CJuxValue& continuation) const {
  // A failed step gets no leave line; in the call-application step TraceStepError is called for
  // the failure right after this.
  if (FAILED(result) || !IsStepTrace()) return;
  TraceLeave(continuation, scope_dictionary, transaction);
}

// Collects the objects from the global dictionary and from both transaction variables, each object
// from the variables only if it is not yet listed. A, B in the dictionary with B, C and C in the
// variables gives A, B, C.
HRESULT EngineStack::MergeObjectsToDelete() {
  CJuxDictionary global = CJuxDictionary::FromValue(global_dictionary);
  CJuxValueArray merged;
  HRESULT hr =
      merged.AssignOrEmpty(global.GetEntry("sys_objectstodelete"), JuxLib::CJuxType::OBJECT);
  for (const EngineTxSlot variable : kObjectsToDeleteVariables) {
    CJuxValueArray objects;
    if (SUCCEEDED(hr)) {
      hr = objects.AssignOrEmpty(
          transaction.GetVariable(*JuxRef_TxVarEngine(), variable, *JuxRef_ObjectList()),
          JuxLib::CJuxType::OBJECT);
    }
    for (std::uint32_t i = 0; SUCCEEDED(hr) && i < objects.GetCount(); ++i) {
      if (merged.Index(objects[i]) == JuxLib::kNotFound) hr = merged.Append(objects[i]);
    }
  }
  // The dictionary is written once at the end, so a failure leaves its entry as it was, and an
  // empty result creates no entry.
  if (FAILED(hr) || merged.GetCount() == 0) return hr;
  return global.SetEntry("sys_objectstodelete", merged);
}

namespace {

// The step classes the engine runs itself, in dispatch order.
enum class StepClass {
  // The order must match the array in FindStepClass, because FindPosition casts the array position
  // to this type: position 2 there is the if-step and here kIf. kNone has no array element and
  // stays last.
  kApplication,
  kApplicationView,
  kIf,
  kWhile,
  kTry,
  kTransaction,
  kAjaxScript,
  kClientAction,
  kKernelClientAction,
  kNone,
};

// The step objects the engine runs itself, in dispatch order.
enum class StepObject {
  // Tied in the same way to the array in FindStepObject; a new step object needs its place in
  // both, ahead of kNone.
  kCall,
  kParameter,
  kAttribute,
  kQuery,
  kCallApplication,
  kCommit,
  kRaise,
  kNone,
};

// Gives the position of the first equal object as the enumerator of that value, or kNone if the
// list does not contain it.
template <class Position, std::size_t kCount>
Position FindPosition(const std::array<CJuxObject, kCount>& list, const CJuxObject& object) {
  for (std::size_t i = 0; i < kCount; ++i) {
    if (list[i] == object) return static_cast<Position>(i);
  }
  return Position::kNone;
}

// Class chains are short; a deeper one is no step class.
constexpr int kMaxStepClassDepth = 8;

StepClass FindStepClass(const CJuxObject& step_class) {
  const auto& classes = LazyStatic(OVTZIRK_LOCK_SITE("EngineStack::Process"), [] {
    return std::array<CJuxObject, 9>{*JuxRef_WebApplication(), *JuxRef_ApplicationViewStep(),
                                     *JuxRef_IfStep(),         *JuxRef_WhileStep(),
                                     *JuxRef_TryStep(),        *JuxRef_TransactionStep(),
                                     *JuxRef_AjaxScriptStep(), *JuxRef_ClientActionStep(),
                                     *JuxRef_ClientAction()};
  });
  // A class derived from a step class runs as that class, nearest first.
  CJuxObject each = step_class;
  // Looks at no more than eight classes, the step's own and seven bases. The limit also ends the
  // walk if a chain should ever lead back to itself.
  for (int depth = 0; depth < kMaxStepClassDepth && JuxLib::HasValue(each); ++depth) {
    const StepClass found = FindPosition<StepClass>(classes, each);
    if (found != StepClass::kNone) return found;
    each = JuxLib::CJuxRuntime::GetBaseObjectClass(each);
  }
  return StepClass::kNone;
}

// Compares the step object itself, without going through any bases: a step that merely resembles
// one of these falls through to its own method.
StepObject FindStepObject(const CJuxObject& step) {
  const auto& objects = LazyStatic(OVTZIRK_LOCK_SITE("EngineStack::Process"), [] {
    return std::array<CJuxObject, 7>{
        *JuxRef_CallStep(),  *JuxRef_ParameterStep(),       *JuxRef_AttributeStep(),
        *JuxRef_QueryStep(), *JuxRef_CallApplicationStep(), *JuxRef_CommitStep(),
        *JuxRef_RaiseStep()};
  });
  return FindPosition<StepObject>(objects, step);
}

// The step text of a step aggregate.
CJuxValue EntryText(const CJuxValue& entry) {
  const CJuxValue* first = JuxLib::CJuxValueArray::GetData(entry);
  // An empty entry gives an empty text. Of several aggregates only the first one's text is used.
  if (first == JuxLib::ValueArrayEnd(entry)) return CJuxValue();
  return AggregateGetString_steptext(JuxLib::CJuxAggregate::FromValue(*first));
}

}  // namespace

// Runs one step, the class test coming first: a step whose class or base class is listed never
// reaches the test by object.
HRESULT EngineStack::Process(const CJuxValue& step, const CJuxValue& entry,
                             CJuxValue& continuation) {
  // A new step first clears the application in the request history; a resumed step leaves the
  // history alone.
  if (enter_kind.ToInteger() == kStepExecute && control != nullptr) {
    DropResult("request history: no application", control->HistorySetApplication(CJuxValue()));
  }
  // An entry without a step object is a plain expression and is run from its text.
  if (!JuxLib::HasValue(step)) return ProcessExpressionStep(*this, EntryText(entry));
  const CJuxObject step_object = CJuxObject::FromValue(step);
  const CJuxValue text = EntryText(entry);
  switch (FindStepClass(step_object.GetClass())) {
    case StepClass::kApplication:
      return ProcessApplicationStep(step_object, JuxLib::CJuxString::GetChars(text), CJuxValue(),
                                    continuation);
    case StepClass::kApplicationView:
      return ProcessApplicationView(step_object, continuation);
    case StepClass::kIf:
      return ProcessIfStep(step_object, continuation);
    case StepClass::kWhile:
      return ProcessWhileStep(step_object, continuation);
    case StepClass::kTry:
      return ProcessTryStep(step_object, TryMode::kTry, continuation);
    case StepClass::kTransaction:
      return ProcessTryStep(step_object, TryMode::kTransaction, continuation);
    case StepClass::kAjaxScript:
      return ProcessAjaxScript(step_object, continuation);
    case StepClass::kClientAction:
    case StepClass::kKernelClientAction:
      return ProcessClientAction(step_object, continuation);
    case StepClass::kNone:
      break;
  }
  switch (FindStepObject(step_object)) {
    case StepObject::kCall:
      return ProcessDoCallStep(*this, text);
    case StepObject::kParameter:
      return ProcessParameterStep(*this, text);
    case StepObject::kAttribute:
      return ProcessAttributeStep(*this, text);
    case StepObject::kQuery:
      return ProcessQueryStep(*this, text);
    case StepObject::kCallApplication:
      // The empty state dictionary makes the call-application step parse this text for its object,
      // action and arguments.
      return ProcessAppStep(step_object, JuxLib::CJuxString::GetChars(text), CJuxValue(),
                            CJuxValue(), continuation);
    case StepObject::kCommit:
      return ProcessCommitStep(*this, text);
    case StepObject::kRaise:
      return ProcessRaiseStep(*this, text);
    case StepObject::kNone:
      break;
  }
  // Any other step object implements the step itself, so its step method is called with the whole
  // entry, not just its text.
  return CallWithStepParameters(step_object, *JuxRef_StepMethod(), entry, continuation);
}

// Calls the action with the frame's state in a fixed order of eleven arguments. The method must
// declare its parameters in just this order, so neither the order nor the count can change on one
// side alone.
HRESULT EngineStack::CallWithStepParameters(const CJuxObject& target, const CJuxObject& action,
                                            const CJuxValue& entry, CJuxValue& continuation) {
  const CZIRKControl* request = GetControl();
  // The call takes pointers to values it may write to, so it gets local copies and the frame's own
  // members stay out of its reach.
  CJuxValue scope = scope_dictionary;
  CJuxValue dispatcher = request != nullptr ? request->GetProfileObject() : CJuxValue();
  CJuxValue frame_object = object;
  CJuxValue path = index_path;
  CJuxValue global = global_dictionary;
  CJuxValue depth = JuxLib::CJuxInteger::FromInt64(path_depth);
  CJuxValue kind = enter_kind;
  // The method gets a list in either case: a single aggregate is wrapped as a list of one,
  // anything else is passed on as it is.
  CJuxValue entries = entry.GetTag() == JuxLib::JuxTag::kAggregate
                          ? CJuxValue(CJuxValueArray::FromValues(&entry, 1))
                          : entry;
  // Without a control, or without its data control, the argument is an interface value made from a
  // null pointer.
  CJuxValue request_value = JuxLib::CJuxInterface::FromPointer(
      control != nullptr && control->DataControl() != nullptr ? control->DataControl()->AsUnknown()
                                                              : nullptr);
  CJuxValue scopes = JuxLib::CJuxInteger::FromInt64(scope_depth);
  CJuxValue* const arguments[] = {&scope,   &dispatcher,    &frame_object, &path,
                                  &global,  &depth,         &kind,         &continuation,
                                  &entries, &request_value, &scopes};
  // The bit stands for the argument's position counted from 0: the scope is 0, the enter kind 6
  // and the continuation 7. If the array is reordered, this shift has to follow.
  constexpr std::uint32_t kContinuationOnly = 1u << 7;
  return target.CallActionEx(transaction, action, 11, kContinuationOnly, arguments);
}
