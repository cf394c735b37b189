// Wildcard matching and natural order of UTF-8 texts.
#pragma once

#include <string_view>

namespace WytGuiBase {

// Whether all of `text` matches `pattern`, in which `one` stands for one
// character and `many` for any run of characters (also none): '_' and '%'
// in LIKE style, '?' and '*' in file-name style.
// - `ignoreCase`: ASCII letters match without regard to case.
// - `byCharacter`: `one` takes a whole UTF-8 character instead of a byte.
// - `escapes`: a backslash makes the pattern character after it literal.
bool MatchStr(std::string_view text, std::string_view pattern, bool ignore_case, bool by_character,
              char one, char many, bool escapes = false);

// Natural order: runs of digits compare by their numeric value ("a9" before
// "a10"), other bytes as unsigned bytes. -1, 0 or 1.
// - `ignoreCase`: ASCII letters compare without regard to case.
// - `skipBlanks`: blanks and tabs are passed over.
// - `reverse`: the opposite order.
// Texts that these rules find equal are ordered by AnsiStr::Compare with
// `ignoreCase` ("a01" before "a1").
int CompareNatural(std::string_view a, std::string_view b, bool ignore_case, bool skip_blanks,
                   bool reverse);

}  // namespace WytGuiBase
