/*
 * Passes the question to the object's own access check, under the context's transaction.
 */
#include "viewcache/contextright.h"

#include "viewcache/viewprocesscontext.h"

bool CheckRight(const ViewProcessContext& context, const JuxLib::CJuxObject& object,
                const JuxLib::CJuxObject& right, const JuxLib::CJuxObject&) {
  return object.CheckAccess(context.transaction, right).ToBoolean();
}
