/*
 * Matches texts against wildcard patterns with a single fallback point, and orders texts so that
 * digit runs count as numbers. The pairwise comparison and the byte key share TakeNumber, so both
 * see the same number once leading zeros are gone. The comparison applies its rules first and
 * breaks a tie by comparing the plain texts; the key leaves such ties as equal bytes and returns
 * whether anything was folded away.
 */
#include "wytgui/textmatch.h"

#include "wytgui/ansichar.h"
#include "wytgui/ansistr.h"

#include <cstdint>

namespace WytGuiBase {
namespace {

bool SameChar(char a, char b, bool ignore_case) {
  return AnsiChar::Compare(a, b, ignore_case) == 0;
}

int Sign(int value) { return (value > 0) - (value < 0); }

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  return at;
}

// The digits that start at `at`, without leading zeros; `at` moves behind them.
std::string_view TakeNumber(std::string_view text, std::size_t& at) {
  while (at + 1 < text.size() && text[at] == '0' && AnsiChar::IsNumeric(text[at + 1])) ++at;
  // The loop above stops before the last digit, so "007" gives "7" and "00" gives "0", never an
  // empty number.
  std::size_t start = at;
  while (at < text.size() && AnsiChar::IsNumeric(text[at])) ++at;
  return text.substr(start, at - start);
}

int CompareNumbers(std::string_view a, std::string_view b) {
  // Without leading zeros the longer number is the greater one, so no value is computed that could
  // overflow: "9" sorts before "10" by length alone.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return Sign(a.compare(b));
}

int CompareByRules(std::string_view a, std::string_view b, bool ignore_case, bool skip_blanks) {
  std::size_t i = 0;
  std::size_t j = 0;
  for (;;) {
    if (skip_blanks) {
      i = SkipBlanks(a, i);
      j = SkipBlanks(b, j);
    }
    if (i == a.size() || j == b.size()) break;
    if (AnsiChar::IsNumeric(a[i]) && AnsiChar::IsNumeric(b[j])) {
      // Both numbers are consumed even when equal, and i and j may move by different amounts, as
      // for "01" and "1".
      if (int result = CompareNumbers(TakeNumber(a, i), TakeNumber(b, j))) return result;
      continue;
    }
    if (int result = AnsiChar::Compare(a[i], b[j], ignore_case)) return Sign(result);
    ++i;
    ++j;
  }
  // At least one text is used up here; one with bytes left is the greater.
  return (i < a.size()) - (j < b.size());
}

}  // namespace

bool MatchStr(std::string_view text, std::string_view pattern, bool ignore_case, bool by_character,
              char one, char many, bool escapes) {
  auto step = [&](std::size_t at) { return by_character ? AnsiChar::GetCharSize(text, at) : 1; };
  std::size_t t = 0;
  std::size_t p = 0;
  // Where the last `many` stood, and how much of the text it took so far.
  std::size_t star_p = std::string_view::npos;
  std::size_t star_t = 0;
  while (t < text.size()) {
    if (p < pattern.size()) {
      char c = pattern[p];
      bool escaped = escapes && c == '\\' && p + 1 < pattern.size();
      if (escaped) c = pattern[p + 1];
      if (!escaped && c == many) {
        // A newer `many` replaces the older one: the pattern before it has matched already, and
        // moving the older one could not help.
        star_p = p++;
        star_t = t;
        continue;
      }
      if (!escaped && c == one) {
        t += step(t);
        ++p;
        continue;
      }
      if (SameChar(c, text[t], ignore_case)) {
        ++t;
        p += escaped ? 2 : 1;
        continue;
      }
    }
    if (star_p == std::string_view::npos) return false;
    // After a mismatch the last `many` takes one more character and the pattern resumes right
    // behind it: "a*bc" first ends inside "abcbc" and then finds the second "bc".
    star_t += step(star_t);
    t = star_t;
    p = star_p + 1;
  }
  while (p < pattern.size() && pattern[p] == many) ++p;
  return p == pattern.size();
}

int CompareNatural(std::string_view a, std::string_view b, bool ignore_case, bool skip_blanks,
                   bool reverse) {
  int result = CompareByRules(a, b, ignore_case, skip_blanks);
  if (result == 0) result = Sign(AnsiStr::Compare(a, b, ignore_case));
  return reverse ? -result : result;
}

bool AppendNaturalOrderKey(std::string_view text, std::string& out) {
  bool exact = true;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!AnsiChar::IsNumeric(text[at])) {
      const std::size_t start = at;
      while (at < text.size() && !AnsiChar::IsNumeric(text[at])) ++at;
      const std::size_t end = out.size();
      out.append(text.substr(start, at - start));
      for (std::size_t i = end; i < out.size(); ++i) {
        const char lower = AnsiChar::ToLower(out[i]);
        exact = exact && lower == out[i];
        out[i] = lower;
      }
      continue;
    }
    // Any digit orders against any other byte as '0' does, so the marker
    // decides between a number and a character; numbers then order by
    // their length (one byte below 255, else 255 and four bytes, high
    // first) and digits.
    const std::size_t run = at;
    const std::string_view number = TakeNumber(text, at);
    // Holds only if TakeNumber skipped no zeros: for "010" the run has three bytes and the number
    // two.
    exact = exact && run + number.size() == at;
    out.push_back('0');
    if (number.size() < 255) {
      out.push_back(static_cast<char>(number.size()));
    } else {
      out.push_back(static_cast<char>(255));
      for (int shift = 24; shift >= 0; shift -= 8) {
        // A length of 300 follows the 255 as the bytes 0, 0, 1, 44.
        out.push_back(static_cast<char>(static_cast<std::uint32_t>(number.size()) >> shift & 0xff));
      }
    }
    out.append(number);
  }
  return exact;
}

}  // namespace WytGuiBase
