/*
 * Finds the template category for a set-up, records a guard over it and hands the values found to
 * the caller.
 */
#include "forms/grid/categoryguard.h"

#include "viewtree/guards/stampedguards.h"
#include "viewtree/guards/templatecategory.h"
#include "viewtree/viewsetup.h"

HRESULT RegisterCategoryGuard(ViewSetup& setup, JuxLib::CJuxValueArray& values) {
  if (setup.context == nullptr) return E_POINTER;
  TemplateCategory found;
  if (!GetTemplateCategory(*setup.context, setup.category_from_query, &found)) {
    found.category = JuxLib::CJuxObject();
  }
  const CheckCategoryGuard guard(setup.transaction, found.category, setup.view_definition);
  const HRESULT result = setup.passed != nullptr ? AddViewGuard(setup, guard) : E_POINTER;
  // Kept apart from the guard's result, so the values are appended even when no guard could be
  // added.
  HRESULT appended = S_OK;
  for (const JuxLib::CJuxValue* value = JuxLib::CJuxValueArray::GetData(found.list);
       value != JuxLib::ValueArrayEnd(found.list) && SUCCEEDED(appended); ++value) {
    appended = values.Append(*value);
  }
  // The guard's failure is reported before one of the appending.
  return FAILED(result) ? result : FAILED(appended) ? appended : result;
}
