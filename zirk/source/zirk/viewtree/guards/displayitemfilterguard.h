// The display items a filter method yields for a view part: its two result
// lists for the recorded inputs.
#pragma once

#include "h/juxvalue.h"
#include "viewtree/guards/viewguard.h"

#include <array>

class CheckDisplayItemFilterGuard final : public ViewGuard {
 public:
  // `values` are the method's parameters 1 to 8; both results start empty.
  CheckDisplayItemFilterGuard(const JuxLib::CJuxObject& method_definition,
                              const std::array<JuxLib::CJuxValue, 8>& values)
      : method_definition(method_definition), values(values) {}
  CheckDisplayItemFilterGuard(const CheckDisplayItemFilterGuard&) = default;

  // Calls the method on the context's object with inputs 1 to 4 as
  // one-element lists, inputs 5 and 6, and the recorded lists 7 and 8;
  // `out7` and `out8` receive parameters 7 and 8. The first failure.
  [[nodiscard]] HRESULT Evaluate(ViewProcessContext& context, JuxLib::CJuxValue* out7,
                                 JuxLib::CJuxValue* out8) const;
  // The failure of Evaluate; S_OK when both lists deeply equal the results.
  [[nodiscard]] HRESULT Check(ViewProcessContext& context, Item* item) override;

  JuxLib::CJuxObject method_definition;
  // Inputs 1 to 6, then the in/out lists 7 and 8.
  std::array<JuxLib::CJuxValue, 8> values;
  JuxLib::CJuxValue result7;
  JuxLib::CJuxValue result8;
};
