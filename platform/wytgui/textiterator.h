// Iterators that cut a text into pieces. Each keeps a view of the text,
// which must outlive it; a piece is a view into the text.
#pragma once

#include <cstddef>
#include <string_view>

namespace WytGuiBase {

// The slices of a text between separators (any of a set of characters).
// Empty slices are kept: n separators make n + 1 slices, and the empty text
// is one empty slice. The iterator starts outside the slices: ToNext then
// moves to the first slice, ToPrev to the last; moving past either end
// answers false and puts it outside again.
class SliceIterator {
 public:
  SliceIterator(std::string_view text, std::string_view separators)
      : text_(text), separators_(separators) {}

  bool ToNext();
  bool ToPrev();
  std::string_view GetSlice() const { return text_.substr(begin_, end_ - begin_); }

 private:
  std::string_view text_;
  std::string_view separators_;
  bool inside_ = false;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

// The lines of a text, without their line ends ("\r\n", "\n" or "\r"). A
// line end at the very end starts no further line; the empty text has no
// lines.
class LineIterator {
 public:
  explicit LineIterator(std::string_view text) : text_(text) {}

  bool ToNext();
  std::string_view GetLine() const { return line_; }

 private:
  std::string_view text_;
  std::size_t next_ = 0;
  std::string_view line_;
};

// The tokens of a text between runs of separators (white space unless told
// otherwise); empty tokens are skipped. A part in double quotes belongs to
// its token whatever it holds; a backslash in it escapes the next character.
class TokenIterator {
 public:
  static constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

  explicit TokenIterator(std::string_view text, std::string_view separators = kWhiteSpace)
      : text_(text), separators_(separators) {}

  bool ToNext();
  std::string_view GetToken() const { return token_; }

 private:
  bool IsSeparator(char c) const { return separators_.find(c) != std::string_view::npos; }

  std::string_view text_;
  std::string_view separators_;
  std::size_t next_ = 0;
  std::string_view token_;
};

}  // namespace WytGuiBase
