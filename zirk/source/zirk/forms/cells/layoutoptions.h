// The options of a form layout element ("colspan", "width", "fixed", ...),
// read from the element's attribute text into a flag, a text or an
// unsigned number. An empty text keeps the default; only a number can be
// wrong, and says so with the option's name.
//
//   std::uint32_t span = 1;
//   if (FAILED(ParseUIntOption("colspan", cell_text, span, 1))) ...
#pragma once

#include "com/hresult.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <string_view>

// `flag` is `fallback` for an empty text, else whether the text is "true"
// in any letter case. S_OK.
[[nodiscard]] HRESULT ParseBoolOption(std::string_view name, std::string_view text, bool& flag,
                                      bool fallback);

// `out` shares `text`. S_OK.
[[nodiscard]] HRESULT ParseStringOption(std::string_view name, const WytGuiBase::AnsiStr& text,
                                        WytGuiBase::AnsiStr& out);

// `number` is `fallback` for an empty text, else the text as a decimal
// unsigned 32-bit number. A text that is no such number, or has more after
// it ("12px"), fails with the engine error "Invalid value for <name>:
// <text>"; `number` then holds the fallback.
[[nodiscard]] HRESULT ParseUIntOption(std::string_view name, std::string_view text,
                                      std::uint32_t& number, std::uint32_t fallback);
