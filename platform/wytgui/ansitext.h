// Text in the system's ANSI code page, as older model contents are stored,
// turned into the UTF-8 the system writes everywhere else.
#pragma once

#include <string>
#include <string_view>

namespace WytGuiBase {

// The system's ANSI code page, as iconv names it.
inline constexpr const char* kAnsiCodePage = "CP1252";

// `text` read in `code_page` (an iconv name), as UTF-8. A byte the code page
// does not define becomes U+FFFD, so the text is never cut. False (and
// `out` empty) when iconv does not know the code page.
[[nodiscard]] bool AnsiToUtf8(std::string_view text, std::string& out,
                              const char* code_page = kAnsiCodePage);

}  // namespace WytGuiBase
