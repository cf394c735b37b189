#include "viewtree/controlfromcache.h"

HRESULT CreateControlFromCache(BuiltInControlCache&, IUnknown** control, VC&,
                               const JuxLib::CJuxValue&, JuxLib::CJuxValue&, std::string_view,
                               const JuxLib::CJuxValue&, const JuxLib::CJuxValue&,
                               const JuxLib::CJuxValue&) {
  if (control == nullptr) return E_POINTER;
  *control = nullptr;
  return E_NOTIMPL;
}
