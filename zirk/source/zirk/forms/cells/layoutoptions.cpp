/*
 * Turns the option texts of layout elements into typed values, writing the output on each path so
 * that a caller has a defined value even after a failure.
 */
#include "forms/cells/layoutoptions.h"

#include "h/engineerror.h"
#include "wytgui/ansichar.h"
#include "wytgui/numbers.h"

#include <fmt/format.h>

#include <algorithm>

HRESULT ParseBoolOption(std::string_view, std::string_view text, bool& flag, bool fallback) {
  constexpr std::string_view kTrue = "true";
  // Only the letters of the text are lowered, so kTrue must stay in lower case; "TRUE" matches,
  // while "true " differs in length and gives false.
  flag = text.empty() ? fallback : std::ranges::equal(text, kTrue, [](char a, char b) {
    return WytGuiBase::AnsiChar::ToLower(a) == b;
  });
  return S_OK;
}

HRESULT ParseStringOption(std::string_view, const WytGuiBase::AnsiStr& text,
                          WytGuiBase::AnsiStr& out) {
  out = text;
  return S_OK;
}

HRESULT ParseUIntOption(std::string_view name, std::string_view text, std::uint32_t& number,
                        std::uint32_t fallback) {
  number = fallback;
  if (text.empty()) return S_OK;
  std::uint32_t read = 0;
  std::size_t stop = 0;
  if (WytGuiBase::Str2UInt(text, read, &stop) == 0 && stop == text.size()) {
    number = read;
    return S_OK;
  }
  return ReportEngineError(
      WytGuiBase::AnsiStr(fmt::format("Invalid value for {}: {}", name, text)));
}
