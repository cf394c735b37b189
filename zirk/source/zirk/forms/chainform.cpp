/*
 * Supplies the two steps a chain walk repeats for each object: the repeat test that stops a
 * looping chain, and the form lookup whose guard is added to the set-up. The caller keeps
 * `visited` for the length of one walk and does the repeat test first, so that no object is looked
 * up twice.
 */
#include "forms/chainform.h"

#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/formguard.h"
#include "viewtree/viewsetup.h"
#include "wytgui/trace.h"

HRESULT MetAgainOnChain(JuxLib::CJuxValueArray& visited, const JuxLib::CJuxObject& current,
                        const char* walk, bool& again) {
  again = JuxLib::ValueArrayFindObject(visited, current, 0) != JuxLib::kNotFound;
  if (again) {
    WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 4, __FILE__, __LINE__,
                          "Recursion detected while %s of \"%s\"", walk,
                          current.GetReference().GetChars());
    // A repeat is no failure, so a caller has to test `again` as well as the result.
    return S_OK;
  }
  return visited.Append(current);
}

HRESULT LookUpChainForm(ViewSetup& setup, const JuxLib::CJuxObject& current,
                        JuxLib::CJuxObject& form, FormLookupValues* values) {
  if (setup.context == nullptr) return E_POINTER;
  CheckFormGuard guard(setup.form_request, current, *JuxRef_ViewDefinition(), JuxLib::CJuxObject());
  JuxLib::CJuxValue found;
  if (const HRESULT hr = guard.Evaluate(*setup.context, &found); FAILED(hr)) return hr;
  // Set before the guard is added, so that the recorded guard carries the form this lookup gave.
  guard.recorded_form = found;
  if (const HRESULT hr = AddViewGuard(setup, guard); FAILED(hr)) return hr;
  form = JuxLib::CJuxObject::FromValue(found.Scalar());
  if (values != nullptr) *values = FormLookupValues{guard.value1, guard.value6};
  return S_OK;
}
