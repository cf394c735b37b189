// The page head of a first load, the resource list and the trace entries of
// page data.
#include "pages/xmlpage.h"

HRESULT CXMLPage::GenerateAjaxOutput(const char*, const char*, const char*,
                                     const JuxLib::CJuxValueArray*) {
  return E_NOTIMPL;
}

WytGuiBase::AnsiStr CXMLPage::BuildResourceList(const JuxLib::CJuxValueArray&) { return {}; }

WytGuiBase::AnsiStr CXMLPage::GetTraceJSON() { return {}; }
