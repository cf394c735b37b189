/*
 * Wraps one object in a list, runs the user profile filter over it and looks at what is left. The
 * filter changes `objects` itself, so a count of 1 means granted and 0 refused.
 */
#include "viewtree/guards/contextright.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/userprofilefilter.h"

bool CheckRight(const ViewProcessContext& context, const JuxLib::CJuxObject& object,
                const JuxLib::CJuxObject& right, const JuxLib::CJuxObject& check_object) {
  JuxLib::CJuxValueArray single;
  if (FAILED(single.Append(object))) return false;
  JuxLib::CJuxValue objects = single;
  // What the filter could not decide is not granted.
  if (FAILED(FilterByUserProfile(context.adapter, context.transaction, objects,
                                 *JuxRef_RightCheckType(), right, check_object))) {
    return false;
  }
  return objects.GetValueCount() == 1;
}
