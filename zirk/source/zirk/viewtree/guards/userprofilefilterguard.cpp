/*
 * Repeats a recorded filter call and compares the new result with the recorded list. Check goes
 * through Evaluate, which filters into the caller's list and leaves `input` for the next check.
 */
#include "viewtree/guards/userprofilefilterguard.h"

#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/userprofilefilter.h"

HRESULT CheckUserProfileFilterGuard::Evaluate(ViewProcessContext& context,
                                              JuxLib::CJuxValue* out) const {
  *out = input;
  return FilterByUserProfile(context.adapter, context.transaction, *out,
                             *JuxRef_ViewUserProfileFilter(), JuxLib::CJuxValue(),
                             JuxLib::CJuxValue());
}

// A filter failure is returned before the comparison, since the list left behind is then no
// answer.
HRESULT CheckUserProfileFilterGuard::Check(ViewProcessContext& context, Item*) {
  JuxLib::CJuxValue list;
  const HRESULT evaluated = Evaluate(context, &list);
  if (FAILED(evaluated)) return evaluated;
  return JuxLib::KernelValuesEqual(list, filtered, context.transaction) ? S_OK : S_FALSE;
}
