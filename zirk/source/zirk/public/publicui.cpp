#include "public/publicui.h"

#include "h/enginetelemetry.h"
#include "juxlib/juxruntime.h"
#include "request/appcontrol.h"
#include "resources/themes/themechoice.h"

#include <utility>

PublicUI::PublicUI(const JuxLib::CJuxTransaction& transaction, APPControl* request,
                   WytGuiBase::AnsiStr base_path, WytGuiBase::AnsiStr token_path,
                   bool show_feedback)
    : event(TimeEngineOperation<kEventPublicUI>()),
      runtime(JuxLib::CJuxRuntime::BootStatic()),
      user(JuxLib::CJuxRuntime::GetCurrentUser()),
      transaction(transaction),
      request(request),
      base_path(std::move(base_path)),
      token_path(std::move(token_path)),
      show_feedback(show_feedback) {
  event.Begin();
  const CZIRKControl* control = request != nullptr ? request->GetControl() : nullptr;
  if (control == nullptr) return;
  profile = control->GetProfileObject();
  theme = GetControlTheme(control);
  // A public theme the session may not use leaves the default look.
  if (!JuxLib::HasValue(theme)) theme = GetDefaultTheme(transaction);
}

PublicUI::~PublicUI() = default;

bool PublicUI::IsFullPageLoad() const {
  const CZIRKControl* control = request != nullptr ? request->GetControl() : nullptr;
  return control != nullptr && control->GetResponseKind() == CZIRKControl::kPageLoad;
}

bool PublicUI::IsScriptRequest() const {
  const CZIRKControl* control = request != nullptr ? request->GetControl() : nullptr;
  return control == nullptr || control->GetResponseKind() == CZIRKControl::kXhrRequest;
}
