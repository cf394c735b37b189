// Where the help of an object starts (the kernel's help-root action
// JUX.1.1001.1.91450).
#pragma once

#include "h/juxvalue.h"
#include "viewtree/guards/viewguard.h"

class CheckHelpRootGuard final : public ViewGuard {
 public:
  CheckHelpRootGuard(const JuxLib::CJuxValue& object, const JuxLib::CJuxValue& start,
                     const JuxLib::CJuxValue& help_root)
      : object(object), start(start), help_root(help_root) {}

  // The help root of `object` that the context's object (else the current
  // user) answers, starting from `start`. The action's own result does not
  // count: S_OK.
  [[nodiscard]] HRESULT Evaluate(ViewProcessContext& context, JuxLib::CJuxValue* root) const;
  // S_OK when both roots are unset or the same object, else S_FALSE.
  [[nodiscard]] HRESULT Check(ViewProcessContext& context, Item* item) override;

  JuxLib::CJuxValue object;
  JuxLib::CJuxValue start;
  JuxLib::CJuxValue help_root;
};
