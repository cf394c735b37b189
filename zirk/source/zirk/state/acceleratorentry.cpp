#include "state/acceleratorentry.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"

#include <string>
#include <string_view>

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using WytGuiBase::AnsiStr;

namespace {

constexpr std::string_view kKeyPrefix = "KEY_";

// The reference of `value` in the key enumeration; empty when none.
std::string KeyReference(const CJuxTransaction& transaction, const JuxLib::CJuxValue& value) {
  const JuxLib::CJuxValueArray entries =
      ObjectGetAggregateList_enumentries(*JuxRef_KeyCodes(), transaction);
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    const JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::FromValue(entries[i]);
    if (entry.GetAttributeValue(*JuxRef_enumvalue(), 0).ToInteger() == value.ToInteger()) {
      return AggregateGetString_enumreference(entry).GetChars();
    }
  }
  return {};
}

}  // namespace

void BuildAcceleratorEntry(AcceleratorEntry& entry, const CJuxObject& object,
                           const CJuxObject& language, const CJuxTransaction& transaction) {
  entry = AcceleratorEntry{object, language};
  const JuxLib::CJuxEnum key = ObjectGetEnum_keycode(object, transaction);
  if (!JuxLib::HasValue(key)) return;
  const struct {
    bool set;
    std::int32_t bit;
    JuxLib::CJuxStringCache* text;
  } modifiers[] = {
      {ObjectGetBoolean_keycontrol(object, transaction).ToBoolean(), AcceleratorEntry::kControl,
       JuxStringRef_StrKeyControl()},
      {ObjectGetBoolean_keyalt(object, transaction).ToBoolean(), AcceleratorEntry::kAlt,
       JuxStringRef_StrKeyHint()},
      {ObjectGetBoolean_keyshift(object, transaction).ToBoolean(), AcceleratorEntry::kShift,
       JuxStringRef_StrKeyShift()},
  };
  for (const auto& modifier : modifiers) {
    if (!modifier.set) continue;
    entry.modifiers |= modifier.bit;
    entry.display_text.AppendCStr(modifier.text->GetChars());
    entry.display_text.AppendChar('+');
  }
  const JuxLib::CJuxValue& holder = object;
  entry.display_text.AppendCStr(
      holder.GetStr(transaction, JuxLib::CJuxValueArray::FromObject(*JuxRef_keycode()), language, 0)
          .GetChars());
  const std::string reference = KeyReference(transaction, key);
  if (reference.size() > kKeyPrefix.size()) {
    entry.key_name = AnsiStr(std::string_view(reference).substr(kKeyPrefix.size()));
  }
}
