// Regular expressions (Perl-compatible syntax) over UTF-8 text.
//
// Options, combinable as bits:
//   0 kRegexDefault    search: a match anywhere in the text counts; anchors
//                      in the pattern ("^", "$") ask for more. Case-sensitive
//                      unless the pattern says "(?i)".
//   1 kRegexUnicodeWords  "\b", "\w", "\d" and the POSIX classes follow the
//                      Unicode properties, so that whole-word patterns
//                      ("\b" term "\b") work on words in every language.
//   2 kRegexFullMatch  the whole text must match, as if the pattern were
//                      wrapped in "^(?:" ... ")$". For allow lists: an origin
//                      pattern never accepts a text that merely contains a
//                      permitted one.
//
// Matching is bounded: a pattern that would backtrack without end fails with
// E_ABORT instead of hanging. A compiled expression is immutable and may be
// used from many threads at once. Invalid UTF-8 in a text never matches a
// character but is no error.
#pragma once

#include "com/hresult.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace WytOssRegexCli {

enum RegexOptions : int {
  kRegexDefault = 0,
  kRegexUnicodeWords = 1,
  kRegexFullMatch = 2,
};

class Regex {
 public:
  // Compiles at once; see IsValid.
  explicit Regex(std::string_view pattern, int options = kRegexDefault);
  ~Regex();
  Regex(Regex&&) noexcept;
  Regex& operator=(Regex&&) noexcept;

  bool IsValid() const { return code_ != nullptr; }
  // Why the pattern did not compile, with the offset in the pattern.
  const std::string& GetErrorMessage() const { return error_; }

  // 1 when the expression matches `text`, 0 when not; a negative HRESULT when
  // the expression is invalid (E_UNEXPECTED) or matching gave up (E_ABORT).
  // With `not_empty` an empty match does not count.
  int Match(std::string_view text, bool not_empty = false) const;

  // The first match at or after byte `start` of `text`: 1 with its byte
  // range in `offset` and `length`, 0 when there is none, a negative HRESULT
  // as for Match. "\b" and look-behind see the text before `start`.
  int Find(std::string_view text, std::size_t start, std::size_t& offset,
           std::size_t& length) const;

  // Replaces every match in `text` by `replacement`, taken literally (no group
  // references). `result` is unchanged on failure.
  HRESULT Replace(std::string_view text, std::string_view replacement, std::string& result) const;

 private:
  // 1 with the match's byte range [range[0], range[1]), 0 without a match,
  // a negative HRESULT on failure. `options` are PCRE2 match options.
  int Search(std::string_view text, std::size_t start, std::uint32_t options,
             std::size_t* range) const;

  struct Code;
  std::unique_ptr<Code> code_;
  std::string error_;
};

}  // namespace WytOssRegexCli
