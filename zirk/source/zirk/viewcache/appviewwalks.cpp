/*
 * Both walks succeed without finding anything: the lists keep what they held, and only `current`
 * is reset.
 */
#include "viewcache/appviewwalks.h"

HRESULT GetAppViewOpenPages(ViewProcessContext&, JuxLib::CJuxValueArray&, JuxLib::CJuxValueArray&,
                            JuxLib::CJuxValue& current) {
  current = JuxLib::CJuxValue();
  return S_OK;
}

HRESULT GetAppViewPageEntries(ViewProcessContext&, const JuxLib::CJuxValue&,
                              JuxLib::CJuxValueArray&, JuxLib::CJuxValueArray&) {
  return S_OK;
}
