// Whether the current user holds an access type on an object: recorded for
// each object a view lists (FilterObjectsWithGuards).
#pragma once

#include "h/juxvalue.h"
#include "viewtree/guards/viewguard.h"

class CheckAccessGuard final : public ViewGuard {
 public:
  CheckAccessGuard(const JuxLib::CJuxObject& object, const JuxLib::CJuxObject& access_type)
      : object(object), access_type(access_type) {}

  // The kernel's access check: S_OK for a true answer (a non-zero integer
  // or enumeration counts as true), S_FALSE for any other; the failure of
  // an answer that is blank or an error.
  [[nodiscard]] HRESULT Check(ViewProcessContext& context, Item* item) override;

  JuxLib::CJuxObject object;
  JuxLib::CJuxObject access_type;
};
