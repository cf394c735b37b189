// The page's default actions.
#include "pages/xmlpage.h"

HRESULT CXMLPage::DoDefault(const JuxLib::CJuxDictionary*, JuxLib::CJuxValue*, JuxLib::CJuxValue*) {
  return E_NOTIMPL;
}
