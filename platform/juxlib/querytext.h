// Text tests of query conditions: LIKE, CONTAINS and SOUNDS LIKE. ASCII
// letters compare without regard to case, every other byte exactly.
#pragma once

#include <string>
#include <string_view>

namespace JuxLib {

// LIKE: "%" and "*" stand for any run of characters, "_" and "?" for one
// character (a whole UTF-8 sequence). A pattern that begins with two of the
// run wildcards ("%%word") is the full-text form: ContainsWords with the rest.
bool MatchesLikePattern(std::string_view text, std::string_view pattern);

// CONTAINS: every blank-separated word of `words` (wildcards dropped)
// occurs in `text`. Without any word nothing is contained.
bool ContainsWords(std::string_view text, std::string_view words);

// The American Soundex code of the letters of `text` ("M600" for Meier and
// Mayer); empty when it has no ASCII letter.
std::string Soundex(std::string_view text);

// SOUNDS LIKE: equal, non-empty Soundex codes.
bool SoundsAlike(std::string_view a, std::string_view b);

}  // namespace JuxLib
