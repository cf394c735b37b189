#include "viewtree/branches/accesskeymarker.h"

#include "wytgui/ansichar.h"

#include <cstddef>
#include <string>
#include <string_view>

using WytGuiBase::AnsiStr;

namespace {

// The character at `offset` of `text`, upper-cased.
AnsiStr KeyAt(std::string_view text, std::size_t offset) {
  AnsiStr key(text.substr(offset, WytGuiBase::AnsiChar::GetCharSize(text, offset)));
  key.ToUpper();
  return key;
}

// Removes markers from `caption` from the start on: every marker when
// `all`, else up to the first one that marks a character. The first marked
// key.
AnsiStr RemoveMarkers(AnsiStr& caption, bool all) {
  const std::string_view text = caption.View();
  std::string out;
  out.reserve(text.size());
  AnsiStr key;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    if (i + 1 == text.size()) {
      ++i;
      break;
    }
    if (text[i + 1] == '&') {
      out += '&';
      ++i;
      continue;
    }
    if (key.IsEmpty()) key = KeyAt(text, i + 1);
    if (!all) {
      ++i;
      break;
    }
  }
  out.append(text.substr(i));
  caption = AnsiStr(out);
  return key;
}

}  // namespace

AnsiStr ExtractAccessKey(AnsiStr& caption) { return RemoveMarkers(caption, false); }

AnsiStr GetAccessKeyMarker(AnsiStr& caption) { return RemoveMarkers(caption, true); }
