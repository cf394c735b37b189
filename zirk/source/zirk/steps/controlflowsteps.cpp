// The control-flow steps. Until their handlers come, each step fails with
// an engine error that names it.
#include "h/engineerror.h"
#include "steps/engstack.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

HRESULT EngineStack::ProcessIfStep(const CJuxObject&, CJuxValue&) {
  return ReportEngineErrorText("IF step not available");
}

HRESULT EngineStack::ProcessWhileStep(const CJuxObject&, CJuxValue&) {
  return ReportEngineErrorText("WHILE step not available");
}

HRESULT EngineStack::ProcessTryStep(const CJuxObject&, TryMode mode, CJuxValue&) {
  return ReportEngineErrorText(mode == TryMode::kTry ? "TRY step not available"
                                                     : "TRANSACTION step not available");
}

HRESULT EngineStack::ProcessAjaxScript(const CJuxObject&, CJuxValue&) {
  return ReportEngineErrorText("AJAX script step not available");
}

HRESULT EngineStack::ProcessClientAction(const CJuxObject&, CJuxValue&) {
  return ReportEngineErrorText("client action step not available");
}
