/*
 * Picks one index from a list in a single pass, tracking three grades of match at once: an exact
 * match returns immediately, while the best preferred match and the first fallback entry are
 * remembered until the end.
 */
#include "values/preferredentry.h"

#include "h/juxrefs.h"
#include "juxlib/valueconvert.h"

using JuxLib::CJuxObject;

std::int32_t FindPreferredEntry(const JuxLib::CJuxTransaction& transaction,
                                const JuxLib::CJuxValue& wanted,
                                const JuxLib::CJuxValueArray& preferred,
                                const JuxLib::CJuxValue& entries) {
  const CJuxObject wanted_key = CJuxObject::FromValue(wanted.Scalar());
  std::int32_t nearest = -1;
  // Doubles as the search limit below: it starts past the last rank, so an empty preferred list
  // never matches.
  std::uint32_t nearest_rank = preferred.GetCount();
  std::int32_t last_choice = -1;
  for (std::uint32_t i = 0, count = entries.GetValueCount(); i < count; ++i) {
    const CJuxObject key =
        CJuxObject::FromValue(JuxLib::CJuxAggregate::FromValue(JuxLib::GetListElement(entries, i))
                                  .GetAttributeValue(*JuxRef_language(), 0));
    if (!JuxLib::HasValue(key)) continue;
    if (JuxLib::HasValue(wanted_key) && key == wanted_key) return static_cast<std::int32_t>(i);
    // Only ranks better than the best so far are tried, so a later entry with the same key cannot
    // displace an earlier one. With preferred A, B, C and entries B, A, the limit goes 3, 1, 0 and
    // index 1 wins.
    for (std::uint32_t rank = 0; rank < nearest_rank; ++rank) {
      if (CJuxObject::FromValue(preferred[rank]) == key) {
        nearest = static_cast<std::int32_t>(i);
        nearest_rank = rank;
        break;
      }
    }
    if (last_choice < 0 &&
        key.GetAttributeValue(transaction, *JuxRef_langfallbackentry(), 0).ToBoolean()) {
      last_choice = static_cast<std::int32_t>(i);
    }
  }
  return nearest >= 0 ? nearest : last_choice;
}
