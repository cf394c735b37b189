/*
 * Reads an entry's effective value; a null entry, or an unparsed one without text, gives a default
 * value.
 */
#include "viewtree/entrytext.h"

#include "viewtree/itemproperty.h"

JuxLib::CJuxValue GetEntryText(const ItemProperty* entry) {
  if (entry == nullptr || (!entry->IsParsed() && entry->text.IsEmpty())) {
    return JuxLib::CJuxValue();
  }
  return entry->GetEffectiveValue();
}
