// The portal page of a call-application step: the request keeps where the
// step path stopped, and the page that switches to the portal goes out.
#include "h/juxrefs.h"
#include "request/appcontrol.h"
#include "steps/flow/indexpath.h"
#include "steps/flow/viewcalls.h"
#include "steps/scopes/scopedictionaries.h"
#include "steps/stack/engstack.h"
#include "steps/viewsteps/callrecord.h"

HRESULT EngineStack::CallPortalPage(const JuxLib::CJuxObject& application,
                                    const JuxLib::CJuxObject& portal_page,
                                    const JuxLib::CJuxValue& first,
                                    const JuxLib::CJuxValue& second) {
  // A copy is cut, so the kept context and the page get the path up to this step while the frame's
  // own path stays whole.
  JuxLib::CJuxValue path = index_path;
  if (HRESULT cut = TruncPathIndex(path, path_depth); FAILED(cut)) return cut;
  JuxLib::CJuxDictionary scopes = JuxLib::CJuxDictionary::FromValue(global_dictionary);
  // CallApplication::Run has already counted the call's own scope in `scope_depth`. If that scope
  // is number 2, the depth is 3 and the cut keeps scopes 0 to 2, dropping what lies deeper.
  if (scopes.GetEntryValueCount("sys_scopes") > scope_depth) {
    if (HRESULT cut = TruncScopeDictionaries(scopes, scope_depth); FAILED(cut)) return cut;
  }
  CZIRKControl* request = control != nullptr ? control->DataControl() : nullptr;
  if (request == nullptr) return E_POINTER;
  // The context is kept before the page is generated: if this fails, no page that switches to the
  // portal goes out.
  if (HRESULT kept = request->SetSwitchContext(application, path, scopes, transaction);
      FAILED(kept)) {
    return kept;
  }
  const CallRecord record{call_kind, transaction, application, control, *JuxRef_StartApplication()};
  const ViewCallInput input{.values = global_dictionary,
                            .variables = scope_dictionary,
                            .index_path = path,
                            .overlay_path = overlay_path};
  return GeneratePortalSwitch(record, input, portal_page, first, second);
}
