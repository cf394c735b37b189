// Which objects of a list the user-profile filter lets through for a view.
#pragma once

#include "h/juxvalue.h"
#include "viewtree/guards/viewguard.h"

class CheckUserProfileFilterGuard final : public ViewGuard {
 public:
  CheckUserProfileFilterGuard(const JuxLib::CJuxValue& input, const JuxLib::CJuxValue& filtered)
      : input(input), filtered(filtered) {}

  // A copy of the input filtered through the user-profile filter (the view
  // filter kind JUX.1.1.1.13730) into `out`; the filter's failure.
  [[nodiscard]] HRESULT Evaluate(ViewProcessContext& context, JuxLib::CJuxValue* out) const;
  // The failure of Evaluate; S_OK when the list deeply equals the recorded
  // one: a fresh list is never the same value word.
  [[nodiscard]] HRESULT Check(ViewProcessContext& context, Item* item) override;

  JuxLib::CJuxValue input;
  JuxLib::CJuxValue filtered;
};
