/*
 * Answers blank for no entry or an unparsed empty one, else its effective value.
 */
#include "viewtree/scopes/entrytext.h"

#include "viewtree/setup/itemproperty.h"

JuxLib::CJuxValue GetEntryText(const ItemProperty* entry) {
  if (entry == nullptr || (!entry->IsParsed() && entry->text.IsEmpty())) {
    return JuxLib::CJuxValue();
  }
  return entry->GetEffectiveValue();
}
