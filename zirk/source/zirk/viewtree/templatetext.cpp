/*
 * Settles the texts of a branch in a fixed order: the key comes before the hint built from it, and
 * the caption before the description that may copy it.
 */
#include "viewtree/templatetext.h"

#include "h/juxrefs.h"

using WytGuiBase::AnsiStr;

namespace {

// `text` without its access-key markers: "&" goes, "&&" stays one "&".
AnsiStr WithoutKeyMarkers(const AnsiStr& text) {
  AnsiStr out;
  const char* chars = text.GetChars();
  for (std::size_t i = 0; chars[i] != 0; ++i) {
    if (chars[i] == '&') {
      // At the end of the text the next character is the closing zero, so a last "&" is dropped:
      // "Go&" becomes "Go".
      if (chars[i + 1] != '&') continue;
      ++i;
    }
    out.AppendChar(chars[i]);
  }
  return out;
}

}  // namespace

void TemplateText::Build(bool no_key) {
  if (!fixed_key && no_key) {
    access_key = AnsiStr();
    caption = WithoutKeyMarkers(caption);
  }
  if (access_key.IsEmpty()) {
    key_hint = AnsiStr();
  } else {
    key_hint = AnsiStr(JuxStringRef_StrKeyHint()->GetChars());
    key_hint.AppendChar('+');
    key_hint.AppendAnsiStr(access_key);
  }
  if (description.IsEmpty()) {
    description = caption;
  } else {
    description = WithoutKeyMarkers(description);
  }
}
