/*
 * Yields no control: a given out pointer is cleared and E_NOTIMPL returned.
 */
#include "viewtree/builtincontrol.h"

HRESULT GetBuiltInControl(ViewProcessContext&, const JuxLib::CJuxValue&, const char*,
                          const JuxLib::CJuxValue&, const void*, IControl** control) {
  if (control != nullptr) *control = nullptr;
  return E_NOTIMPL;
}
