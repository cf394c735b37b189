#include "steps/flow/inplacecommand.h"

#include <string_view>

bool IsInplaceViewOrAbortCommand(const JuxLib::CJuxValue& command) {
  const JuxLib::CJuxValue text = command.GetScalarEx();
  if (text.GetTag() != JuxLib::JuxTag::kString) return false;
  const std::string_view chars = JuxLib::CJuxString::GetChars(text);
  return chars.starts_with("IV_") || chars.starts_with("INPLACEEDIT_ABORT");
}
