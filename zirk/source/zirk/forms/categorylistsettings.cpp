/*
 * Clears the caller's array, so entries from an earlier call never survive.
 */
#include "forms/categorylistsettings.h"

HRESULT GetCategoryListSettings(ViewProcessContext&, const JuxLib::CJuxValue&,
                                const JuxLib::CJuxValue&, JuxLib::CJuxValueArray& settings) {
  settings.Clear();
  return S_OK;
}
