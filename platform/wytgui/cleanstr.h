// Cleaning texts before they are judged or compared.
#pragma once

#include <string>
#include <string_view>

namespace WytGuiBase {

// The text without the blanks and control characters (bytes up to 0x20 and
// 0x7F) at either end.
std::string CleanStr(std::string_view text);

// Whether `text` is null or has no characters.
inline bool IsEmptyStr(const char* text) { return text == nullptr || text[0] == '\0'; }

}  // namespace WytGuiBase
