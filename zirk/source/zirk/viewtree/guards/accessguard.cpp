/*
 * Turns the kernel's access answer into a guard status, testing for failure before the answer is
 * read as a boolean.
 */
#include "viewtree/guards/accessguard.h"

#include "viewcache/viewprocesscontext.h"

HRESULT CheckAccessGuard::Check(ViewProcessContext& context, Item*) {
  const JuxLib::CJuxBoolean answer = object.CheckAccess(context.transaction, access_type);
  const HRESULT status = answer.GetResult();
  if (FAILED(status)) return status;
  return answer.ToBoolean() ? S_OK : S_FALSE;
}
