/*
 * Both builders report success without touching the view, and the category never claims the whole
 * view.
 */
#include "forms/objectinfowalk.h"

HRESULT BuildCategoryFormPages(ViewSetup&, AppView&, const JuxLib::CJuxObject&, bool& whole_view) {
  whole_view = false;
  return S_OK;
}

HRESULT BuildObjectInfoForm(ViewSetup&, AppView&, const JuxLib::CJuxObject&,
                            const JuxLib::CJuxObject&, FormPageBuild&) {
  return S_OK;
}
