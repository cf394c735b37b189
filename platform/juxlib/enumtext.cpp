/*
 * Finds the display text of an enumeration value by walking the type's entries in order and
 * comparing each entry's first value with the given number.
 */
#include "juxlib/enumtext.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"
#include "juxlib/valueconvert.h"

namespace JuxLib {

CJuxString GetEnumStr(const CJuxTransaction& transaction, const CJuxObject& enumeration_type,
                      std::int64_t value) {
  const Store& store = Store::Get();
  const CJuxObject entries_attribute = store.MakeObject(Meta::kEnumEntries);
  const CJuxValue entries = enumeration_type.GetAttribute(transaction, entries_attribute);
  for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(GetListElement(entries, i));
    if (entry.GetAttributeValue(store.MakeObject(Meta::kEnumValue), 0).ToInteger() != value) {
      continue;
    }
    // The first match decides: a later entry with the same value is not looked at, even if this
    // one has no name to show.
    const std::string text =
        store.PickLanguageText(entry.GetAttribute(store.MakeObject(Meta::kEnumNames)),
                               CJuxRuntime::GetCurrentUserLanguage().GetID());
    return CJuxString::FromCStr(text.c_str());
  }
  return CJuxString();
}

}  // namespace JuxLib
