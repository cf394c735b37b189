/*
 * Stores the object in the page; the other arguments are not read.
 */
#include "viewtree/pageobject.h"

#include "viewtree/page.h"

HRESULT SetupPageObject(Page& page, ViewProcessContext&, AppView&, const JuxLib::CJuxValue& object,
                        bool) {
  page.page_object = object;
  return S_OK;
}
