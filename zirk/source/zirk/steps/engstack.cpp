#include "steps/engstack.h"

#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/lazystatic.h"
#include "juxlib/expression.h"
#include "juxlib/juxruntime.h"
#include "language/jseparser.h"
#include "language/stepargumentlist.h"
#include "language/stepargumentparser.h"
#include "request/appcontrol.h"
#include "steps/enginetxvariable.h"
#include "steps/expressionapplication.h"
#include "steps/parameterdeclarations.h"
#include "steps/stepargumentbinding.h"
#include "wytgui/env.h"
#include "wytgui/trace.h"

#include <fmt/format.h>

#include <charconv>
#include <string>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Objects to delete, kept as engine transaction variables.
constexpr EngineTxSlot kObjectsToDeleteVariables[] = {kTxSlotMoreObjectsToDelete,
                                                      kTxSlotObjectsToDelete};

// The elements of `value` converted to `type`; no value gives the empty list.
CJuxValueArray ListOf(const CJuxValue& value, JuxLib::CJuxType type) {
  CJuxValueArray list;
  if (!JuxLib::IsEmptyValueList(value)) list.Assign(value, type);
  return list;
}

CJuxValue DictionaryEntry(const CJuxValue& dictionary, const char* key) {
  return CJuxDictionary::FromValue(dictionary).GetEntry(key);
}

// The expression text of an application; empty when it has none.
std::string ApplicationExpression(const CJuxObject& application,
                                  const JuxLib::CJuxTransaction& transaction) {
  const JuxLib::CJuxString text = application.GetStr(transaction, *JuxRef_expressiontext());
  if (*text.GetChars() != '\0') return text.GetChars();
  const JuxLib::CJuxContent content = JuxLib::CJuxContent::FromValue(
      application.GetAttributeValue(transaction, *JuxRef_expressioncontent()));
  return JuxLib::CJuxString::GetChars(content.GetContent(transaction, 1, 65001));
}

bool IsApplication(const CJuxObject& object) {
  return object.HasClass(*JuxRef_WebApplication()).ToBoolean();
}

}  // namespace

HRESULT SetPathIndex(CJuxValue& index_path, std::uint32_t depth, std::int64_t index) {
  CJuxValueArray path = ListOf(index_path, JuxLib::CJuxType::EMPTY);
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

EngineStack::EngineStack(EngineStack** owner, HRESULT runtime,
                         const JuxLib::CJuxTransaction& transaction, APPControl* control,
                         const CJuxObject& object, const CJuxValue& index_path,
                         const CJuxValue& state_dictionary)
    : runtime(runtime),
      transaction(transaction),
      control(control),
      object(object),
      index_path(index_path),
      state_dictionary(state_dictionary),
      overlay_path(
          ListOf(DictionaryEntry(state_dictionary, "sys_overlaypath"), JuxLib::CJuxType::INTEGER)),
      owner_(owner),
      parent_(nullptr),
      previous_(owner != nullptr ? *owner : nullptr) {
  if (owner_ != nullptr) *owner_ = this;
}

EngineStack::EngineStack(EngineStack& parent, const CJuxValue& index_path, std::uint32_t path_depth,
                         const CJuxValue& parameters, const CJuxValue& frame_value)
    : runtime(parent.runtime),
      transaction(parent.transaction),
      control(parent.control),
      object(parent.object),
      index_path(index_path),
      path_depth(path_depth),
      scope_depth(parent.scope_depth),
      frame_value(frame_value),
      state_dictionary(parent.state_dictionary),
      parameter_dictionary(parameters),
      overlay_path(parent.overlay_path),
      owner_(parent.owner_),
      parent_(&parent),
      previous_(owner_ != nullptr ? *owner_ : nullptr) {
  if (owner_ != nullptr) *owner_ = this;
}

EngineStack::~EngineStack() {
  if (owner_ != nullptr) *owner_ = previous_;
}

CZIRKControl* EngineStack::GetControl() const {
  return control != nullptr ? control->GetControl() : nullptr;
}

CJuxObject EngineStack::FindApplication() const {
  for (const EngineStack* frame = this; frame != nullptr; frame = frame->parent_) {
    if (JuxLib::HasValue(frame->application)) return frame->application;
  }
  return CJuxObject();
}

CJuxObject EngineStack::FindRecordedStep() const {
  for (const EngineStack* frame = this; frame != nullptr; frame = frame->parent_) {
    if (JuxLib::HasValue(frame->application)) return frame->application;
    if (JuxLib::HasValue(frame->application_view)) return frame->application_view;
  }
  return CJuxObject();
}

HRESULT EngineStack::MergeObjectsToDelete() {
  CJuxDictionary state = CJuxDictionary::FromValue(state_dictionary);
  CJuxValueArray merged = ListOf(state.GetEntry("sys_objectstodelete"), JuxLib::CJuxType::OBJECT);
  for (const EngineTxSlot variable : kObjectsToDeleteVariables) {
    const CJuxValueArray objects =
        ListOf(transaction.GetVariable(*JuxRef_TxVarEngine(), variable, *JuxRef_ObjectList()),
               JuxLib::CJuxType::OBJECT);
    for (std::uint32_t i = 0; i < objects.GetCount(); ++i) {
      if (merged.Index(objects[i]) == JuxLib::kNotFound) merged.Append(objects[i]);
    }
  }
  if (merged.GetCount() != 0) state.SetEntry("sys_objectstodelete", merged);
  return S_OK;
}

HRESULT EngineStack::ProcessApplicationStep(const CJuxObject& called, const char* argument_text,
                                            const CJuxValue& named_arguments,
                                            CJuxValue& leave_code) {
  ParameterDeclarations declarations;
  declarations.LoadForApplication(called, *this, true);
  StepArgumentList positional;
  if (argument_text != nullptr) {
    JseParser parser(transaction, outer_dictionary, CJuxValue(), CJuxValue());
    if (!parser.BeginParse(argument_text) || !ParseStepArguments(parser, positional, true)) {
      return parser.Result();
    }
  }
  const CJuxDictionary named = CJuxDictionary::FromValue(named_arguments);
  CJuxDictionary variables = JuxLib::CJuxRuntime::CreateDictionary();
  const HRESULT bound =
      BindStepArguments(transaction, outer_dictionary, variables, declarations,
                        argument_text != nullptr ? &positional : nullptr,
                        named.GetTag() == JuxLib::JuxTag::kDictionary ? &named : nullptr);
  if (FAILED(bound)) return bound;

  EngineStack frame(*this, index_path, path_depth, CJuxValue(), CJuxValue());
  frame.scope_depth = scope_depth + 1;
  frame.mode = mode;
  frame.step_dictionary = step_dictionary;
  frame.outer_dictionary = variables;
  frame.application = called;
  return frame.ProcessApplication(called, leave_code);
}

HRESULT EngineStack::ProcessApplicationView(const CJuxObject& view, CJuxValue& leave_code) {
  const StateDictionaryGuard guard(outer_dictionary);
  application_view = view;
  if (mode.ToInteger() != kStepAttach) {
    leave_code = JuxLib::CJuxEnum::FromInt64(kLeaveDetach);
    return S_OK;
  }
  leave_code = JuxLib::CJuxEnum::FromInt64(kLeaveToNext);
  return MergeObjectsToDelete();
}

HRESULT EngineStack::ProcessAppStep(const CJuxObject& call_object, const char* text,
                                    const CJuxValue& arguments, const CJuxValue& state_dictionary,
                                    CJuxValue& leave_code) {
  if (text != nullptr) return E_NOTIMPL;
  CJuxObject target = call_object;
  CJuxObject called;
  if (JuxLib::HasValue(state_dictionary)) {
    target = CJuxObject::FromValue(DictionaryEntry(state_dictionary, "zirkexpr_zirkobject"));
    called = CJuxObject::FromValue(DictionaryEntry(state_dictionary, "zirkexpr_zirkappact"));
  }
  if (!JuxLib::HasValue(called)) {
    return ReportEngineErrorText("ProcessAppStep: no application or action to call");
  }
  if (IsApplication(called)) return ProcessApplicationStep(called, nullptr, arguments, leave_code);
  return target.CallActionEx(transaction, called, 0, 0, nullptr);
}

HRESULT EngineStack::ProcessApplication(const CJuxObject& called, CJuxValue& leave_code) {
  const std::string text = ApplicationExpression(called, transaction);
  if (text.empty()) return S_OK;
  const JuxLib::CJuxExpression expression = JuxLib::CJuxRuntime::Parse(text, JuxLib::kParseCompile);
  return EvaluateStepExpression(*this, expression, step_dictionary, outer_dictionary, index_path,
                                path_depth, mode, leave_code);
}
