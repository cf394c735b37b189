#include "framework/changeoption.h"

#include "framework/optionreaders.h"

WytGuiBase::AnsiStr GetChangeOption(UICtx& context) {
  WytGuiBase::AnsiStr text;
  // Every field of a page asks: one without options names none.
  if (context.HasParameters()) {
    JuxLib::CJuxValue option;
    GetControlParameter(context, &option, WytGuiBase::AnsiStr("Change"));
    text = WytGuiBase::AnsiStr(JuxLib::CJuxString::GetChars(option.Scalar()));
  }
  if (text.IsEmpty() && (context.GetFlags() & (std::uint64_t{1} << 54)) != 0) {
    text = WytGuiBase::AnsiStr("5010");
  }
  return text;
}
