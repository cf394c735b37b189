#include "values/xmlcurr.h"

HRESULT CXMLCurr::GetGroupKey(JuxLib::CJuxValue* key) {
  if (key->GetTag() != JuxLib::JuxTag::kStatus || key->GetResult() != OLE_E_BLANK) {
    *key = JuxLib::CJuxValue();
  }
  return S_OK;
}
