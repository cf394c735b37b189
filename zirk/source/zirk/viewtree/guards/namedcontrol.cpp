/*
 * Looks up controls in parallel lists that share one position. The shared cursor is the search
 * index itself, so each lookup leaves its stopping place in the caller's structure.
 */
#include "viewtree/guards/namedcontrol.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"

#include <string_view>

namespace {

bool MatchesPrefix(std::string_view name, std::string_view prefix) {
  if (prefix.empty()) return true;
  if (!name.starts_with(prefix)) return false;
  // The size is compared first, so the index stays inside the name. For "title", "title_main" has
  // "_" at index 5 and matches, while "title1" has "1" there and does not.
  return name.size() == prefix.size() || name[prefix.size()] == '_';
}

bool HasControls(const NamedControls* controls) {
  return controls != nullptr && !controls->names.empty() && !controls->texts.empty();
}

}  // namespace

WytGuiBase::AnsiStr& FindNamedControl(ViewProcessContext& context, WytGuiBase::AnsiStr& text,
                                      std::uint32_t& number, const char* prefix) {
  // Cleared first, so that each early return answers a null text; `number` keeps its old value on
  // those paths.
  text.Release();
  NamedControls* controls = context.named_controls;
  if (!HasControls(controls)) return text;
  const std::string_view wanted = prefix != nullptr ? prefix : "";
  std::size_t& at = controls->cursor;
  for (at = 0; at < controls->names.size() && !MatchesPrefix(controls->names[at], wanted); ++at) {
  }
  // Without a match the cursor stays one past the last name.
  if (at == controls->names.size()) return text;
  // The numbers, texts and records may be shorter than the names, so each list is tested against
  // the position before it is read.
  number = at < controls->numbers.size() ? controls->numbers[at] : 0;
  if (at < controls->texts.size()) text = controls->texts[at];
  if (at < controls->records.size()) controls->records[at].text = text;
  return text;
}

JuxLib::CJuxObject GetNamedControlComponent(ViewProcessContext& context) {
  NamedControls* controls = context.named_controls;
  if (!HasControls(controls)) return JuxLib::CJuxObject();
  controls->cursor = 0;
  if (controls->components.empty() || controls->components[0].empty()) {
    return JuxLib::CJuxObject();
  }
  return JuxLib::CJuxRuntime::GetComponentObject(*JuxRef_ErrorMessage(),
                                                 controls->components[0].c_str(), true);
}
