#include "h/wholenumber.h"
#include "request/zirkcontrol.h"
#include "wytgui/escape.h"
#include "wytgui/numbers.h"

#include <cstdint>
#include <string_view>
#include <utility>

using WytGuiBase::AnsiStr;

namespace {

// True when the whole of `text` is an unsigned decimal number other than 0.
bool IsNonZeroNumber(std::string_view text) { return WholeUIntOrZero(text) != 0; }

// True when the whole of `text` reads as the decimal number 1.
bool IsOne(std::string_view text) {
  std::int32_t value = 0;
  std::size_t stop = 0;
  return WytGuiBase::Str2Long(text, value, &stop) == 0 && stop == text.size() && value == 1;
}

void AppendArgument(AnsiStr* argument_text, std::string_view name, const AnsiStr& value) {
  if (argument_text == nullptr || value.GetLength() == 0) return;
  argument_text->AppendChar('&');
  argument_text->Append(name);
  argument_text->AppendChar('=');
  argument_text->Append(WytGuiBase::EscapeURL(value.View()));
}

}  // namespace

HRESULT CZIRKControl::ReadRequestFlags(AnsiStr* argument_text) {
  AnsiStr xhr, pt, sp, mssid;
  HRESULT result = S_OK;
  for (const auto& [name, value] :
       {std::pair{"xhr", &xhr}, {"pt", &pt}, {"sp", &sp}, {"mssid", &mssid}}) {
    if (const HRESULT read = GetQueryArgumentStatus(name, value); FAILED(read)) result = read;
  }
  AppendArgument(argument_text, "xhr", xhr);
  AppendArgument(argument_text, "pt", pt);

  if (xhr.GetLength() == 0) {
    response_kind_ = kPageLoad;
  } else {
    xhr_ = true;
    response_kind_ = IsOne(xhr.View()) ? kXhrRequest : kOtherXhr;
  }
  pt_flag_ = IsNonZeroNumber(pt.View());
  sp_flag_ = IsNonZeroNumber(sp.View());
  if (mssid.GetLength() != 0) mssid_ = mssid;
  return result;
}
