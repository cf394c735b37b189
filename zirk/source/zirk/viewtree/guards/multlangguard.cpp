/*
 * Reads the current user's multilingual switch as 0 or 1 and compares it with the recorded one.
 */
#include "viewtree/guards/multlangguard.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"

std::uint8_t ReadMultilingualSwitch(const ViewProcessContext& context) {
  return ObjectGetBoolean_envmultilingual(JuxLib::CJuxRuntime::GetCurrentUserEnvironment(),
                                          context.transaction)
                 .ToBoolean()
             ? 1
             : 0;
}

HRESULT CheckMultLangGuard::Check(ViewProcessContext& context, Item*) {
  // The recorded byte is brought to 0 or 1 first, so a recorded 4 equals a switch of 1.
  return ReadMultilingualSwitch(context) != (multilingual != 0 ? 1 : 0) ? S_FALSE : S_OK;
}
