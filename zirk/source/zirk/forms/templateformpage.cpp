/*
 * Records the form and object on the page; the set-up and the entries stay unread.
 */
#include "forms/templateformpage.h"

#include "viewtree/tree/page.h"

HRESULT BuildTemplateFormPage(ViewSetup&, Page& page, const JuxLib::CJuxValueArray&,
                              const JuxLib::CJuxObject& form, const JuxLib::CJuxValue& object) {
  page.form = form;
  page.page_object = object;
  return S_OK;
}
