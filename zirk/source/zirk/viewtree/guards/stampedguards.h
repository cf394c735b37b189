// The search aspect and the template category a view was built for, each
// with the date-time (JUX.1.1.1.92) its object had then. The view holds
// while the same object applies and it has not changed since, to the
// second.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "viewtree/guards/viewguard.h"

// What both guards record: the view definition, the object found for it
// and that object's date-time.
struct StampedObject {
  // Reads the date-time of `object` in `transaction`.
  StampedObject(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& object,
                const JuxLib::CJuxObject& view_definition);

  // The view definition is per object (JUX.1.1001.1.32419 is 1): the
  // determination of the current object is asked for.
  bool IsAskedFor(const ViewProcessContext& context) const;
  // S_OK when neither `current` nor the recorded object is set, or both are
  // the same object with the recorded date-time; else S_FALSE.
  [[nodiscard]] HRESULT Compare(const ViewProcessContext& context,
                                const JuxLib::CJuxObject& current) const;

  JuxLib::CJuxObject view_definition;
  JuxLib::CJuxObject object;
  JuxLib::CJuxValue date_time;
};

class CheckAspectGuard final : public ViewGuard {
 public:
  CheckAspectGuard(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& aspect,
                   const JuxLib::CJuxObject& view_definition)
      : recorded(transaction, aspect, view_definition) {}

  // Compares the search aspect determined again (GetSearchAspect).
  [[nodiscard]] HRESULT Check(ViewProcessContext& context, Item* item) override;
  // Appends a copy to `list`.
  [[nodiscard]] HRESULT Clone(GuardList& list) const;

  StampedObject recorded;
};

class CheckCategoryGuard final : public ViewGuard {
 public:
  CheckCategoryGuard(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& category,
                     const JuxLib::CJuxObject& view_definition)
      : recorded(transaction, category, view_definition) {}

  // Compares the template category determined again
  // (GetTemplateCategory); one that cannot be determined counts as none.
  [[nodiscard]] HRESULT Check(ViewProcessContext& context, Item* item) override;
  [[nodiscard]] HRESULT Clone(GuardList& list) const;

  StampedObject recorded;
};

// The two date-times name the same second (milliseconds and zone do not
// count); a value that is no date-time counts as the all-zero one.
bool DateTimeEqualsToSecond(const JuxLib::CJuxValue& recorded, const JuxLib::CJuxValue& current);
