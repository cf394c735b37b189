// The control's own name, which the search fields set for their parts.
#include "juxlib/uictx.h"

void UICtx::SetControlName(const char* name) {
  own_name = WytGuiBase::AnsiStr(name);
  field_name.Release();
}
