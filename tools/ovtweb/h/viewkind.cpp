#include "h/viewkind.h"

#include "h/juxrefs.h"
#include "juxlib/valueconvert.h"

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
