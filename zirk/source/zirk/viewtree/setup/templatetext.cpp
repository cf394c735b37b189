#include "viewtree/setup/templatetext.h"

#include "h/juxrefs.h"
#include "viewtree/branches/accesskeymarker.h"
#include "viewtree/branches/accesskeys.h"
#include "viewtree/branches/chooseaccesskey.h"

using WytGuiBase::AnsiStr;

namespace {

AnsiStr ChooseKey(AnsiStr& caption, AccessKeys* keys) {
  if (keys == nullptr) return ChooseAccessKey(caption, nullptr);
  AnsiStr key = FindConfiguredAccessKey(caption, *keys);
  return key.IsEmpty() ? ChooseAccessKey(caption, &keys->used) : key;
}

}  // namespace

void TemplateText::Build(bool no_key, AccessKeys* keys) {
  if (!fixed_key) {
    if (no_key) {
      access_key = AnsiStr();
      ExtractAccessKey(caption);
    } else {
      access_key = ChooseKey(caption, keys);
    }
    if (access_key.IsEmpty()) {
      key_hint = AnsiStr();
    } else {
      key_hint = AnsiStr(JuxStringRef_StrKeyHint()->GetChars());
      key_hint.AppendChar('+');
      key_hint.AppendAnsiStr(access_key);
    }
  }
  if (description.IsEmpty()) {
    description = caption;
  } else {
    ExtractAccessKey(description);
  }
}
