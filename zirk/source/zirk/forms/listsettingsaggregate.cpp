#include "forms/listsettingsaggregate.h"

HRESULT GetListSettingsAggregate(JuxLib::CJuxAggregate& settings, const JuxLib::CJuxTransaction&,
                                 const JuxLib::CJuxValue&, const JuxLib::CJuxValue&,
                                 const JuxLib::CJuxObject&, const JuxLib::CJuxValue&) {
  settings = JuxLib::CJuxAggregate();
  return S_OK;
}
