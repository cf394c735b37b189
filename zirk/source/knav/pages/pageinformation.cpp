// Help, document information and control events.
#include "pages/xmlpage.h"

HRESULT CXMLPage::WriteHelpInformation(const char*, const char*, const char*, const char*) {
  return E_NOTIMPL;
}

HRESULT CXMLPage::WriteDocInformation(const char*, const char*, const char*) { return E_NOTIMPL; }

HRESULT CXMLPage::WriteControlEvent(const char*, const char*, const char*, const char*,
                                    const char*) {
  return E_NOTIMPL;
}
