// The items a filter method yields for a view part: a list, a text and an
// object for the recorded inputs.
#pragma once

#include "h/juxvalue.h"
#include "viewtree/guards/viewguard.h"

#include <array>

class CheckItemFilterGuard final : public ViewGuard {
 public:
  // Its creator sets the fields one by one.
  CheckItemFilterGuard() = default;
  CheckItemFilterGuard(const CheckItemFilterGuard&) = default;

  // Calls the method on the context's object with inputs 1 to 8 and the
  // context's parameter dictionary as parameter 9; `list`, `text` and
  // `object` receive parameters 5, 7 and 8. The first failure.
  [[nodiscard]] HRESULT Evaluate(ViewProcessContext& context, JuxLib::CJuxValue* list,
                                 JuxLib::CJuxValue* text, JuxLib::CJuxValue* object) const;
  // The failure of Evaluate; S_OK only for the same text (byte for byte),
  // the same object and a deeply equal list.
  [[nodiscard]] HRESULT Check(ViewProcessContext& context, Item* item) override;

  JuxLib::CJuxObject method_definition;
  std::array<JuxLib::CJuxValue, 8> inputs;
  JuxLib::CJuxValue result_list;
  JuxLib::CJuxValue result_text;
  JuxLib::CJuxValue result_object;
};
