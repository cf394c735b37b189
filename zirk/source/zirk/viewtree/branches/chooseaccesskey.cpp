/*
 * Picks a key in three steps, the marked one, a letter of the caption, then a free letter, and
 * asks TakeAccessKey about each candidate. That call also records the key it accepts in a given
 * `used_keys`, so a returned key is already reserved there.
 */
#include "viewtree/branches/chooseaccesskey.h"

#include "viewtree/branches/accesskeymarker.h"
#include "viewtree/branches/takeaccesskey.h"
#include "wytgui/ansichar.h"

#include <cstddef>
#include <string_view>

using WytGuiBase::AnsiStr;

namespace {

// The first letter of `caption`, upper-cased, that TakeAccessKey takes.
AnsiStr TakeCaptionLetter(const AnsiStr& caption, AnsiStr* used_keys) {
  const std::string_view text = caption.View();
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t size = WytGuiBase::AnsiChar::GetCharSize(text, i);
    if (WytGuiBase::AnsiChar::IsAlpha(text[i])) {
      AnsiStr letter(text.substr(i, size));
      letter.ToUpper();
      if (TakeAccessKey(used_keys, letter)) return letter;
    }
    i += size;
  }
  return AnsiStr();
}

AnsiStr TakeFreeLetter(AnsiStr& used_keys) {
  for (char c = 'A'; c <= 'Z'; ++c) {
    const AnsiStr letter(std::string_view(&c, 1));
    if (TakeAccessKey(&used_keys, letter)) return letter;
  }
  return AnsiStr();
}

}  // namespace

AnsiStr ChooseAccessKey(AnsiStr& caption, AnsiStr* used_keys) {
  const AnsiStr marked = GetAccessKeyMarker(caption);
  if (!marked.IsEmpty() && TakeAccessKey(used_keys, marked)) return marked;
  AnsiStr letter = TakeCaptionLetter(caption, used_keys);
  // The search from A to Z needs a text of used keys to test against; without one its first try,
  // "A", would be taken for every caption.
  if (!letter.IsEmpty() || used_keys == nullptr) return letter;
  return TakeFreeLetter(*used_keys);
}
