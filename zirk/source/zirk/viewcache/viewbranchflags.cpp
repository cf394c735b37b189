/*
 * Clears the caller's flags, so no earlier value survives the call.
 */
#include "viewcache/viewbranchflags.h"

HRESULT GetViewBranchFlags(const CallRecord&, const JuxLib::CJuxTransaction&,
                           const JuxLib::CJuxObject&, std::uint32_t& flags) {
  flags = 0;
  return S_OK;
}
