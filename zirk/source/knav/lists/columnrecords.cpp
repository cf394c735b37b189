/*
 * Creates and reads list column aggregates through their attributes and keeps no state between
 * calls. Both setters write their value as a one-element list, while the lookup and the kind
 * reader take element 0 back, so an entry set here is found again by the integer value of its
 * kind.
 */
#include "lists/columnrecords.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;

namespace {

CJuxValue ColumnRecordList(const CJuxValue& value) {
  JuxLib::CJuxValueArray list;
  // An append that fails leaves the list empty, which the setter rejects.
  DropResult("column records: one-element list", list.Append(value));
  return list;
}

}  // namespace

CJuxAggregate CreateListColumn() {
  DropResult("column records: kernel start", JuxLib::CJuxRuntime::BootStatic());
  return CJuxAggregate::Create(*JuxRef_ColumnSetting());
}

CJuxAggregate FindViewKindEntry(const CJuxValue& entries, const CJuxValue& kind,
                                std::int64_t* index) {
  // The loop below walks raw element storage, so a value that is not an array must leave here with
  // a blank entry.
  if (!entries.IsArray()) return CJuxAggregate();
  const std::int64_t wanted = kind.ToInteger();
  const CJuxValue* values = JuxLib::CJuxValueArray::GetData(entries);
  for (std::uint32_t i = 0, count = entries.GetValueCount(); i < count; ++i) {
    const auto entry = CJuxAggregate::FromValue(values[i]);
    if (entry.GetAttributeValue(*JuxRef_modekind(), 0).ToInteger() != wanted) continue;
    // Written on a match alone: with kinds 6, 1, 6 a search for 6 stores 0 and stops, and a search
    // for 2 stores nothing.
    if (index != nullptr) *index = i;
    return entry;
  }
  return CJuxAggregate();
}

CJuxValue GetViewKind(const CJuxAggregate& entry) {
  const CJuxValue kind = entry.GetAttributeValue(*JuxRef_modekind(), 0);
  // Blank is passed on before the conversion, so an entry without a kind does not turn into an
  // enumeration value.
  return JuxLib::HasValue(kind) ? JuxLib::CJuxEnum::FromInt64(kind.ToInteger()) : CJuxValue();
}

HRESULT SetViewKind(CJuxAggregate& entry, const CJuxValue& value) {
  return entry.SetAttribute(*JuxRef_modekind(), ColumnRecordList(value));
}

HRESULT SetViewKindSelected(CJuxAggregate& entry, const CJuxValue& value) {
  return entry.SetAttribute(*JuxRef_modeselected(), ColumnRecordList(value));
}
