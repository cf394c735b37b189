/*
 * Registers a guard for the template category found in the setup's context and appends the
 * category's value list to the caller's array.
 */
#include "generation/formgrid/categoryguard.h"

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
  // Without setup.passed no guard is added, yet the values are still appended below before
  // E_POINTER is returned.
  const HRESULT result = setup.passed != nullptr ? AddViewGuard(setup, guard) : E_POINTER;
  for (const JuxLib::CJuxValue* value = JuxLib::CJuxValueArray::GetData(found.list);
       value != JuxLib::ValueArrayEnd(found.list); ++value) {
    values.Append(*value);
  }
  return result;
}
