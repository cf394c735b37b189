// The page's own requests.
#include "pages/xmlpage.h"

HRESULT CXMLPage::HandleRequest(const JuxLib::CJuxDictionary*, const JuxLib::CJuxValue*,
                                std::uint8_t*) {
  return E_NOTIMPL;
}
