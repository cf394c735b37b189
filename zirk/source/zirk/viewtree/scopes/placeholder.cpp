/*
 * Finds a placeholder's value through two parallel lists, where a name and its value share an
 * index.
 */
#include "viewtree/scopes/placeholder.h"

#include "h/droppedresult.h"

void LookupPlaceholder(WytGuiBase::AnsiStr& text, WytGuiBase::AnsiStr& name,
                       const JuxLib::CJuxValueArray& values, const JuxLib::CJuxValueArray& names,
                       JuxLib::CJuxValueArray& collected) {
  text = WytGuiBase::AnsiStr();
  std::string_view bare = name.View();
  if (bare.starts_with('&')) bare.remove_prefix(1);
  // An own copy, because `bare` is a view into `name`, which is assigned from the key further
  // down.
  const WytGuiBase::AnsiStr key(bare);
  for (std::uint32_t i = 0; i < names.GetCount(); ++i) {
    if (names[i].GetType() != JuxLib::CJuxType::STRING ||
        JuxLib::CJuxString::GetChars(names[i]) != key.View()) {
      continue;
    }
    // The name list may be longer than the value list; a name without a value counts as found and
    // adds a blank to `collected`.
    const JuxLib::CJuxValue value = i < values.GetCount() ? values[i] : JuxLib::CJuxValue();
    if (value.GetType() == JuxLib::CJuxType::STRING) {
      text = JuxLib::CJuxString::ToAnsiStr(value);
    }
    DropResult("collecting a placeholder value", collected.Append(value));
    name = key;
    return;
  }
}
