/*
 * Looks a request value up in the query first and falls back to a server variable only when that
 * left it empty; a value found can also be added to the argument text that the page repeats.
 */
#include "entry/requestroad/argumentorheader.h"

#include "entry/requestroad/argumenttext.h"
#include "input/hosttext.h"
#include "request/zirkcontrol.h"

namespace {

constexpr std::size_t kMaxHeaderLength = 200;

}  // namespace

WytGuiBase::AnsiStr ReadShortHeader(CZIRKControl& control, const char* name) {
  IWSInOut* host = control.GetHost();
  if (host == nullptr) return WytGuiBase::AnsiStr();
  const std::string text = ServerVariableText(*host, name);
  return WytGuiBase::AnsiStr(std::string_view(text).substr(0, kMaxHeaderLength));
}

HRESULT GetArgumentOrHeader(CZIRKControl& control, std::string_view name, const char* header,
                            WytGuiBase::AnsiStr& value, WytGuiBase::AnsiStr* argument_text) {
  if (const HRESULT read = control.GetQueryArgumentStatus(name, &value); FAILED(read)) return read;
  // An argument sent empty counts as absent, so the header still gets its turn.
  if (value.IsEmpty() && header != nullptr) value = ReadShortHeader(control, header);
  if (value.IsEmpty()) return S_FALSE;
  if (argument_text != nullptr) AppendArgument(*argument_text, name, value.View());
  return S_OK;
}
