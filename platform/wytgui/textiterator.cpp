/*
 * Steps through a text by moving offsets over it, so that no characters are copied; each move
 * starts from where the last piece ended or, going back, began.
 */
#include "wytgui/textiterator.h"

namespace WytGuiBase {

bool SliceIterator::ToNext() {
  if (inside_ && end_ == text_.size()) {
    inside_ = false;
    return false;
  }
  // Steps over the separator at `end_`. In "a;" the second slice begins at 2, the text's size, and
  // is empty.
  begin_ = inside_ ? end_ + 1 : 0;
  end_ = text_.find_first_of(separators_, begin_);
  if (end_ == std::string_view::npos) end_ = text_.size();
  inside_ = true;
  return true;
}

bool SliceIterator::ToPrev() {
  if (inside_ && begin_ == 0) {
    inside_ = false;
    return false;
  }
  end_ = inside_ ? begin_ - 1 : text_.size();
  // At 0 nothing lies before the slice, and `end_ - 1` would wrap round and search the whole text:
  // for ";a" it would find the separator again and put `begin_` behind `end_`.
  std::size_t separator =
      end_ == 0 ? std::string_view::npos : text_.find_last_of(separators_, end_ - 1);
  begin_ = separator == std::string_view::npos ? 0 : separator + 1;
  inside_ = true;
  return true;
}

bool LineIterator::ToNext() {
  if (next_ >= text_.size()) return false;
  std::size_t end = text_.find_first_of("\r\n", next_);
  if (end == std::string_view::npos) end = text_.size();
  line_ = text_.substr(next_, end - next_);
  // After a last line without a line end this is one past the size ("one" gives 4), which the
  // check at the top allows for.
  next_ = end + (text_.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  return true;
}

bool TokenIterator::ToNext() {
  while (next_ < text_.size() && IsSeparator(text_[next_])) ++next_;
  if (next_ == text_.size()) return false;
  std::size_t start = next_;
  bool quoted = false;
  for (; next_ < text_.size() && (quoted || !IsSeparator(text_[next_])); ++next_) {
    if (text_[next_] == '"') {
      quoted = !quoted;
    } else if (quoted && text_[next_] == '\\' && next_ + 1 < text_.size()) {
      // Together with the loop's own step this passes the escaped character, so \" does not close
      // the quotes. A backslash at the very end is not skipped this way, or `next_` would pass the
      // size and miss the end check.
      ++next_;
    }
  }
  token_ = text_.substr(start, next_ - start);
  return true;
}

}  // namespace WytGuiBase
