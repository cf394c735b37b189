// The menu context on a control context. It lives with the controls, since
// the control context's service getters are theirs.
#include "h/menuctx.h"
#include "juxlib/uictx.h"

namespace {

// The dispatcher option that asks for menu icons.
constexpr std::int32_t kIconOption = 3;

bool DispatcherWantsIcons(UICtx& control) {
  const JuxLib::CJuxValue found = control.HasDispatcherOption(kIconOption);
  return found.GetTag() == JuxLib::JuxTag::kBoolean && found.ToBoolean();
}

}  // namespace

CMenuCtx::CMenuCtx(UICtx& control, bool icons_forced)
    : CRpcCtx<CmGen::CommonMenu>(control.StrBufferService(), control.GetElementStack()),
      icon_flag_(icons_forced || DispatcherWantsIcons(control)),
      activities_(control) {}
