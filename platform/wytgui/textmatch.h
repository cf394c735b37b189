// Wildcard matching and natural order of UTF-8 texts.
#pragma once

#include <string>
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

// Appends to `out` the bytes of `text` whose order (memcmp, a prefix first)
// is CompareNatural's with `ignoreCase` and without `skipBlanks`, except
// that texts its rules find equal (they differ in leading zeros or letter
// case only) have equal bytes: their order is still the texts' own. A digit
// run becomes '0', the length of its number and its digits without leading
// zeros; a letter becomes lower case. True when nothing was lowered or
// dropped: equal bytes of two such texts mean equal texts.
bool AppendNaturalOrderKey(std::string_view text, std::string& out);

}  // namespace WytGuiBase
