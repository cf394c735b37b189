/*
 * Maps view-kind codes to numbers and finds the entry of a list of modes that is in force.
 * SelectDisplayMode first asks FindSelectedViewKindEntry and, when nothing is selected, marks the
 * first entry itself.
 */
#include "h/viewkind.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/valueconvert.h"

// The comparison is exact, so "TN" and an empty text both give 1.
std::int64_t ParseViewKind(std::string_view code) {
  if (code == "tn") return 2;
  if (code == "cv") return 6;
  if (code == "co") return 7;
  if (code == "pg") return 8;
  return 1;
}

JuxLib::CJuxAggregate FindSelectedViewKindEntry(const JuxLib::CJuxValue& entries,
                                                std::uint32_t* index) {
  for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
    const auto entry = JuxLib::CJuxAggregate::FromValue(JuxLib::GetListElement(entries, i));
    if (!entry.GetAttributeValue(*JuxRef_modeselected(), 0).ToBoolean()) continue;
    if (index != nullptr) *index = i;
    return entry;
  }
  return JuxLib::CJuxAggregate();
}

JuxLib::CJuxAggregate SelectDisplayMode(const JuxLib::CJuxValue& modes, std::uint32_t* index) {
  if (modes.GetValueCount() == 0) return JuxLib::CJuxAggregate();
  if (const JuxLib::CJuxAggregate selected = FindSelectedViewKindEntry(modes, index);
      JuxLib::HasValue(selected)) {
    return selected;
  }
  JuxLib::CJuxAggregate first = JuxLib::CJuxAggregate::FromValue(JuxLib::GetListElement(modes, 0));
  // A kind that is already there is kept; the 1 filled in otherwise equals ParseViewKind's
  // default.
  if (!JuxLib::HasValue(first.GetAttributeValue(*JuxRef_modekind(), 0))) {
    DropResult("marking a plain list",
               first.SetAttributeValue(*JuxRef_modekind(), JuxLib::CJuxEnum::FromInt64(1)));
  }
  // A failed write does not stop the selection: the entry is returned all the same.
  DropResult("marking the first display mode",
             first.SetAttributeValue(*JuxRef_modeselected(), JuxLib::CJuxBoolean::FromBool(true)));
  if (index != nullptr) *index = 0;
  return first;
}
