#include "h/fmtargs.h"

WytGuiBase::AnsiStr FmtArgs(const JuxLib::CJuxStringCache* text,
                            std::initializer_list<WytGuiBase::FmtArg> arguments) {
  if (text == nullptr) return WytGuiBase::AnsiStr();
  return WytGuiBase::AnsiStr(WytGuiBase::FmtArgs(text->GetChars(), arguments));
}
