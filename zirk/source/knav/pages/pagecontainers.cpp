// Control containers: a partial answer.
#include "pages/xmlpage.h"

HRESULT CXMLPage::ControlContainerEnter(const char*, const char*, const JuxLib::CJuxValueArray*,
                                        const JuxLib::CJuxValueArray*,
                                        const JuxLib::CJuxValueArray*) {
  return E_NOTIMPL;
}

HRESULT CXMLPage::ControlContainerLeave(std::int32_t, std::int32_t, std::int32_t,
                                        const JuxLib::CJuxValueArray*, std::int32_t) {
  return E_NOTIMPL;
}
