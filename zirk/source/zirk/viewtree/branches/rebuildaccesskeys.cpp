/*
 * Runs two full passes over the branches: the first hands back the keys that are not fixed, the
 * second builds the texts and hands keys out anew in list order. The first has to finish before
 * the second starts, or a branch could not get a letter that a later one still held.
 */
#include "viewtree/branches/rebuildaccesskeys.h"

#include "viewtree/branches/accesskeys.h"
#include "viewtree/templatebranch.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// `key` leaves the configured keys in use, or else its letters leave the
// used-keys text.
void HandBack(const WytGuiBase::AnsiStr& key, AccessKeys& keys) {
  const auto held =
      std::find_if(keys.in_use.begin(), keys.in_use.end(),
                   [&key](const WytGuiBase::AnsiStr& k) { return k.View() == key.View(); });
  if (held != keys.in_use.end()) {
    // Erases one entry, so a key listed twice stays held once.
    keys.in_use.erase(held);
    return;
  }
  const std::size_t at = keys.used.Find(key.View());
  if (at == WytGuiBase::AnsiStr::npos) return;
  std::string used(keys.used.View());
  used.erase(at, key.View().size());
  keys.used = WytGuiBase::AnsiStr(std::string_view(used));
}

}  // namespace

void RebuildAccessKeys(const WytGuiBase::LinkedList<TemplateBranch*>& branches, AccessKeys& keys) {
  for (auto* node = branches.GetHead(); node != nullptr; node = node->next) {
    TemplateText& text = node->element->text;
    if (!text.fixed_key && !text.access_key.IsEmpty()) HandBack(text.access_key, keys);
  }
  for (auto* node = branches.GetHead(); node != nullptr; node = node->next) {
    TemplateBranch& branch = *node->element;
    branch.text.Build(branch.option5 || !branch.shown, &keys);
  }
}
