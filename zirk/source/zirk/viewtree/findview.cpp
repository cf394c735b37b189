/*
 * Ignores every argument but `text`, whose old value is blanked before S_FALSE is returned.
 */
#include "viewtree/findview.h"

HRESULT FindView(ViewProcessContext&, const JuxLib::CJuxValue&, const char*,
                 const JuxLib::CJuxValue&, const JuxLib::CJuxValue&, JuxLib::CJuxValue* text) {
  if (text == nullptr) return E_POINTER;
  *text = JuxLib::CJuxValue();
  return S_FALSE;
}
