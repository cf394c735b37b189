/*
 * Looks for a target text theme by theme, from the request's theme down its chain of base themes.
 * A helper searches one theme; the walk stops at the first text that has a value.
 */
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewcache/viewprocesscontext.h"

#include <set>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

bool IsObject(const CJuxObject& value) {
  return value.GetTag() == JuxLib::JuxTag::kObject && JuxLib::HasValue(value);
}

// The text of the first of `theme`'s target entries of kind `kind`; blank
// when it has none.
CJuxValue TargetTextOf(const JuxLib::CJuxTransaction& transaction, const CJuxObject& theme,
                       std::int64_t kind) {
  const JuxLib::CJuxValueArray targets = ObjectGetAggregateList_themetargets(theme, transaction);
  for (std::uint32_t i = 0; i < targets.GetCount(); ++i) {
    const JuxLib::CJuxAggregate target = JuxLib::CJuxAggregate::FromValue(targets[i]);
    const JuxLib::CJuxEnum target_kind = AggregateGetEnum_targetkind(target);
    if (JuxLib::HasValue(target_kind) && target_kind.ToInteger() == kind) {
      // The first entry of the kind decides for its theme: if its text is blank, the caller goes
      // on to the base theme.
      return target.GetAttributeValue(*JuxRef_targettext(), 0);
    }
  }
  return CJuxValue();
}

}  // namespace

CJuxValue ViewProcessContext::FindTargetText(std::int64_t kind) const {
  CJuxValue serial;
  FillSerialContextValue(serial);
  std::set<std::int64_t> seen;
  // The set ends a cycle: with A based on B and B on A, the third step finds A already seen.
  for (CJuxObject theme = CJuxObject::FromValue(serial);
       IsObject(theme) && seen.insert(theme.GetID()).second;
       theme = ObjectGetObject_basetheme(theme, transaction)) {
    CJuxValue text = TargetTextOf(transaction, theme, kind);
    if (JuxLib::HasValue(text)) return text;
  }
  return CJuxValue();
}
