// The form that applies to the context's object (the kernel's form action
// JUX.1.1.1.13422), with the class the object had. Fields are named by the
// form action's parameter positions.
#pragma once

#include "h/juxvalue.h"
#include "viewtree/guards/viewguard.h"

class CheckFormGuard final : public ViewGuard {
 public:
  // Records a, b and c as inputs 2, 4 and 3 and `object_class` as the
  // recorded class; the builder sets the form and the in/out values.
  CheckFormGuard(const JuxLib::CJuxValue& a, const JuxLib::CJuxValue& b, const JuxLib::CJuxValue& c,
                 const JuxLib::CJuxObject& object_class)
      : input2(a), input4(b), input3(c), recorded_class(object_class) {}
  CheckFormGuard(const CheckFormGuard&) = default;

  // Asks the form action on the context's object; `form` receives the
  // form, value1 and value6 what the action gave back in parameters 1 and
  // 6 (handed in again at the next evaluation). The first answer of
  // parameter 8 is kept, and with a form it goes to the context's
  // form-result slot. The action's result.
  [[nodiscard]] HRESULT Evaluate(ViewProcessContext& context, JuxLib::CJuxValue* form);
  // S_FALSE for another form (no form both times is the same answer).
  // With the same form, S_OK unless a class was recorded and the object's
  // class is another one now: the guard then records the new class and
  // answers S_FALSE, so that a second check of the same object holds. A
  // failed evaluation keeps the view (S_OK, traced).
  [[nodiscard]] HRESULT Check(ViewProcessContext& context, Item* item) override;
  // Appends a copy to `list`.
  [[nodiscard]] HRESULT Clone(GuardList& list) const;

  JuxLib::CJuxValue input2;
  JuxLib::CJuxValue input4;
  JuxLib::CJuxValue input3;
  JuxLib::CJuxObject recorded_class;
  JuxLib::CJuxValue recorded_form;
  JuxLib::CJuxValue value1;
  JuxLib::CJuxValue kept8;
  JuxLib::CJuxValue value6;
};
