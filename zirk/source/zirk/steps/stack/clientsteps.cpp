// The AJAX-script and client-action steps: they cut the index path back to
// their own depth, drop the scopes deeper than theirs and hand the step to
// the client operation (APPControl::RunAjaxScript or RunClientAction). The
// operation runs even after a failure of the cut; its own failure is traced
// but never the step's result.
#include "h/juxrefs.h"
#include "request/appcontrol.h"
#include "steps/flow/controlflowframe.h"
#include "steps/flow/indexpath.h"
#include "steps/scopes/scopedictionaries.h"
#include "steps/viewsteps/callrecord.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

using ClientOperation = HRESULT (APPControl::*)(const CallRecord&, const ViewCallInput&,
                                                const CJuxValue&);

// The cut of the index path to the step's depth and of the scope list to
// the step's scope; `path` becomes the cut path.
HRESULT CutToStep(const EngineStack& frame, CJuxValue& path) {
  HRESULT result = TruncPathIndex(path, frame.path_depth);
  if (FAILED(result)) return result;
  JuxLib::CJuxDictionary global = JuxLib::CJuxDictionary::FromValue(frame.global_dictionary);
  if (global.GetEntryValueCount("sys_scopes") > frame.scope_depth + 1) {
    result = TruncScopeDictionaries(global, frame.scope_depth + 1);
  }
  return result;
}

StepOutcome RunClientStep(EngineStack& frame, const CJuxObject& step, ClientOperation operation) {
  CJuxValue path = frame.index_path;
  const HRESULT result = CutToStep(frame, path);
  if (frame.control != nullptr) {
    const CallRecord record{frame.call_kind, frame.transaction,  frame.object,
                            frame.control,   *JuxRef_PageLoad(), frame.step_chain};
    const ViewCallInput input{.values = frame.global_dictionary,
                              .variables = frame.scope_dictionary,
                              .index_path = path,
                              .overlay_path = frame.overlay_path};
    TraceStepError((frame.control->*operation)(record, input, step));
  }
  return {result};
}

}  // namespace

HRESULT EngineStack::ProcessAjaxScript(const CJuxObject& step, CJuxValue& continuation) {
  return RunControlFlowStep<kEventProcessAjaxScript>(*this, step, "AJAXSCRIPT", continuation, [&] {
    return RunClientStep(*this, step, &APPControl::RunAjaxScript);
  });
}

HRESULT EngineStack::ProcessClientAction(const CJuxObject& step, CJuxValue& continuation) {
  return RunControlFlowStep<kEventProcessClientAction>(
      *this, step, "CLIENTACTION", continuation,
      [&] { return RunClientStep(*this, step, &APPControl::RunClientAction); });
}
