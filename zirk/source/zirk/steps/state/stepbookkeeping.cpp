#include "steps/state/stepbookkeeping.h"

#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "language/expressions/evaluationreport.h"
#include "request/maxstackdepth.h"
#include "request/zirkcontrol.h"

#include <fmt/format.h>

using JuxLib::CJuxValue;

namespace {

constexpr DWORD kTooManyStepsEvent = 106;

// A step limit's message goes to the kernel event log and is the engine error.
HRESULT ReportLimit(const std::string& message) {
  ReportEngineEvent(kTooManyStepsEvent, message, CJuxValue());
  return ReportEngineErrorText(message.c_str());
}

// `caller` names the operation in the message.
HRESULT CountOrReport(CZIRKControl& control, const char* caller) {
  if (control.CountStep()) return S_OK;
  return ReportLimit(fmt::format(
      "{}: too many steps per request; if more than {} steps are required the global variable "
      "sys_maxstepspercall must be set",
      caller, control.GetStepLimit()));
}

}  // namespace

HRESULT CheckStackDepth(const CZIRKControl* control, std::int64_t nesting) {
  const std::uint32_t maximum = control != nullptr
                                    ? static_cast<std::uint32_t>(control->GetMaxStepDepth())
                                    : GetMaxStackDepth();
  if (nesting < static_cast<std::int64_t>(maximum)) return S_OK;
  return ReportLimit(fmt::format(
      "CheckStackDepth: too many steps on stack; maximum process steps on stack: {}", maximum));
}

HRESULT AddStep(CZIRKControl& control) { return CountOrReport(control, "AddStep"); }

HRESULT AddStepWithLimit(CZIRKControl* control, const CJuxValue& limit) {
  if (control == nullptr) return E_POINTER;
  if (JuxLib::HasValue(limit)) control->SetStepLimit(static_cast<std::uint32_t>(limit.ToInteger()));
  return CountOrReport(*control, "AddStepWithLimit");
}

HRESULT CountStep(CZIRKControl* control, const CJuxValue& dictionary) {
  if (control != nullptr && SUCCEEDED(AddStep(*control))) return S_OK;
  const JuxLib::CJuxDictionary variables = JuxLib::CJuxDictionary::FromValue(dictionary);
  return AddStepWithLimit(
      control, JuxLib::CJuxInteger::FromValue(variables.GetEntry("sys_maxstepspercall")));
}

bool ObjectListHasAttribute_templatebranch(const CJuxValue& objects) {
  const CJuxValue* elements = JuxLib::CJuxValueArray::GetData(objects);
  for (std::uint32_t i = 0; i < objects.GetValueCount(); ++i) {
    const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(elements[i]);
    if (object.HasAttributeValue(*JuxRef_templatebranch()).ToBoolean()) return true;
  }
  return false;
}
