#include "framework/changeoption.h"

#include "framework/optionreaders.h"

WytGuiBase::AnsiStr GetChangeOption(UICtx& context) {
  JuxLib::CJuxValue option;
  GetControlParameter(context, &option, WytGuiBase::AnsiStr("Change"));
  WytGuiBase::AnsiStr text(JuxLib::CJuxString::GetChars(option.Scalar()));
  if (text.IsEmpty() && (context.GetFlags() & (std::uint64_t{1} << 54)) != 0) {
    text = WytGuiBase::AnsiStr("5010");
  }
  return text;
}
