/*
 * Connects three kernel calls to the form lookups of JuxTools: each checks the pointers it uses,
 * unpacks its parameters, runs one lookup and writes the outcome back. The lookups return either
 * their result or a status value in its place, so each answer is tested before an output parameter
 * is written.
 */
#include "generation/objectusecases/formusecases.h"

#include "h/juxrefs.h"
#include "juxlib/juxtoolsforms.h"

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

// The tag alone tells an error from a result; GetResult then yields the code to return. Skipping
// this test would write the status out as if it were a form or a view list.
bool IsFailure(const CJuxValue& answer) { return answer.GetTag() == JuxLib::JuxTag::kStatus; }

}  // namespace

OVT_EXPORT HRESULT OVTZIRKGetFormViews(CJuxObject* object, CJuxTransaction* transaction,
                                       CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  bool dashboard = false;
  const CJuxValue views =
      JuxTools::GetFormViews(*transaction, *object, &dashboard,
                             JuxLib::GetParameterValue(*method, 2).ToBoolean(), nullptr, false);
  if (IsFailure(views)) return views.GetResult();
  return JuxLib::SetParameter(*method, 1, *JuxRef_ObjectList(), views);
}

OVT_EXPORT HRESULT OVTZIRKHasFormpageDashboard(CJuxObject* object, CJuxTransaction* transaction,
                                               CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  bool dashboard = false;
  // Runs the same lookup as OVTZIRKGetFormViews, but with the flag fixed to true, and uses the
  // views only to detect failure; the answer is the `dashboard` output.
  const CJuxValue views =
      JuxTools::GetFormViews(*transaction, *object, &dashboard, true, nullptr, false);
  if (IsFailure(views)) return views.GetResult();
  return JuxLib::SetParameter(*method, 1, *JuxRef_Boolean(),
                              JuxLib::CJuxBoolean::FromBool(dashboard));
}

// The called object is left unnamed and is not checked, so a null one is accepted.
OVT_EXPORT HRESULT OVTZIRKGetFormObjectCached(CJuxObject*, CJuxTransaction* transaction,
                                              CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxValue optional = JuxLib::GetParameterValue(*method, 3, *JuxRef_ObjectRef());
  const CJuxValue texts = JuxLib::GetParameter(*method, 5, *JuxRef_StringList());
  CJuxValue first;
  CJuxValue second;
  const CJuxValue form =
      JuxTools::GetForm(*transaction, JuxLib::GetParameterValue(*method, 1, *JuxRef_ObjectRef()),
                        JuxLib::GetParameterValue(*method, 2, *JuxRef_ObjectRef()),
                        JuxLib::GetParameter(*method, 4, *JuxRef_ObjectList()), first,
                        JuxLib::HasValue(optional) ? &optional : nullptr,
                        texts.GetValueCount() > 0 ? &texts : nullptr, second);
  if (IsFailure(form)) return form.GetResult();
  HRESULT hr = JuxLib::SetParameter(*method, 6, *JuxRef_ObjectRef(), form);
  if (SUCCEEDED(hr)) hr = JuxLib::SetParameter(*method, 7, *JuxRef_ObjectList(), first);
  if (SUCCEEDED(hr)) hr = JuxLib::SetParameter(*method, 8, *JuxRef_ObjectList(), second);
  return hr;
}
