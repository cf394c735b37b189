/*
 * Cuts the frame's path and scopes back to the calling step and then sends the portal page. The
 * cuts come first because the page leaves with the state as it stands then.
 */
#include "steps/callapp/enterportal.h"

#include "h/juxvaluearray.h"
#include "steps/scopes/scopedictionaries.h"
#include "steps/stack/engstack.h"

HRESULT EnterPortal(EngineStack& frame, const JuxLib::CJuxObject& application,
                    const PortalTarget& target) {
  JuxLib::CJuxValueArray path;
  if (!JuxLib::IsEmptyValueList(frame.index_path)) {
    if (HRESULT shared = path.Assign(frame.index_path); FAILED(shared)) return shared;
  }
  if (path.GetCount() > frame.path_depth) {
    // The cut is made on `path` and stored after it succeeds: 3 entries at depth 1 become the
    // first one.
    if (HRESULT cut = path.Trunc(frame.path_depth); FAILED(cut)) return cut;
    frame.index_path = path;
  }
  JuxLib::CJuxDictionary global = JuxLib::CJuxDictionary::FromValue(frame.global_dictionary);
  if (global.GetEntryValueCount("sys_scopes") > frame.scope_depth) {
    if (HRESULT cut = TruncScopeDictionaries(global, frame.scope_depth); FAILED(cut)) return cut;
  }
  // A run without a request has no page to switch.
  if (frame.GetControl() == nullptr) return S_OK;
  return frame.CallPortalPage(application, target.page, target.init_event,
                              target.init_event_argument);
}
