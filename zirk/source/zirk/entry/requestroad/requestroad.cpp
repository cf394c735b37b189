#include "entry/requestroad/requestroad.h"

#include "entry/requestroad/argumentorheader.h"
#include "h/juxvaluearray.h"
#include "request/zirkcontrol.h"
#include "wytgui/ansichar.h"

RequestRoad::RequestRoad(CZIRKControl& control_in, const JuxLib::CJuxTransaction& transaction_in,
                         const JuxLib::CJuxObject& user_in, HRESULT runtime_in)
    : control(control_in),
      transaction(transaction_in),
      user(user_in),
      runtime(runtime_in),
      control_value(JuxLib::CJuxInterface::FromPointer(control_in.AsUnknown())),
      call_settings(JuxLib::CJuxValueArray()) {}

bool RequestRoad::IsDirect() const { return OperationLetter(operation.View()) == 'D'; }

const WytGuiBase::AnsiStr& RequestRoad::AcceptLanguage() {
  if (!accept_language_) accept_language_ = ReadShortHeader(control, "HTTP_ACCEPT_LANGUAGE");
  return *accept_language_;
}

char OperationLetter(std::string_view operation) {
  switch (operation.empty() ? '\0' : WytGuiBase::AnsiChar::ToLower(operation.front())) {
    case 'd':
      return 'D';
    case 'k':
      return 'K';
    case 'x':
      return 'X';
    default:
      return 'V';
  }
}

bool IsValidObject(const JuxLib::CJuxValue& object) {
  return object.GetTag() == JuxLib::JuxTag::kObject && JuxLib::HasValue(object) &&
         SUCCEEDED(object.GetResult());
}
