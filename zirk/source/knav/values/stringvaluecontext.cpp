/*
 * Offers an enumeration's entries as the options of a selection field and reads search text back
 * as integers. Entries are identified by their number throughout: exclusion, value hints and the
 * current value are all compared that way. Writing a list sorts the entries, filters them, and
 * gives each survivor a text that falls back from name to reference to number.
 */
#include "values/stringvaluecontext.h"

#include "h/droppedresult.h"
#include "h/elementvalue.h"
#include "h/juxrefs.h"
#include "juxlib/juxtoolssort.h"
#include "query/enumerationtext.h"
#include "query/textqueryreader.h"
#include "wytgui/cleanstr.h"
#include "wytgui/numbers.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

bool HoldsNumber(const CJuxValueArray& list, std::int64_t number) {
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    if (list[i].ToInteger() == number) return true;
  }
  return false;
}

}  // namespace

std::int64_t EnumEntryNumber(const CJuxValue& entry) {
  return CJuxAggregate::FromValue(entry).GetAttribute(*JuxRef_enumvalue()).ToInteger();
}

// The empty option is dropped for a not-null field, or when the context is flagged mandatory
// without the flag that makes it optional anyway. The flags are read once here, so later changes
// to them do not count.
StringValueContext::StringValueContext(UICtx& context,
                                       const CmGen::OVTZIRK_1_1001_SchemaBase& writer,
                                       const CJuxValueArray& entries,
                                       const CJuxValueArray& excluded, bool not_null,
                                       bool show_reference, std::int64_t sort_order)
    : context_(context),
      writer_(writer),
      entries_(entries),
      excluded_(excluded),
      not_null_(not_null),
      show_reference_(show_reference),
      no_empty_option_(not_null || ((context.GetFlags() & kFlagMandatory) != 0 &&
                                    (context.GetFlags() & kFlagOptionalAnyway) == 0)),
      sort_order_(sort_order),
      common_writer_(context) {}

bool StringValueContext::IsExcluded(std::int64_t number) const {
  return HoldsNumber(excluded_, number);
}

// Goes by the stored order and the exclusions only; sorting and value hints play no part. Blank
// when every entry is excluded or there are none.
CJuxValue StringValueContext::FirstOfferedValue() const {
  for (std::uint32_t i = 0; i < entries_.GetCount(); ++i) {
    const std::int64_t number = EnumEntryNumber(entries_[i]);
    if (!IsExcluded(number)) return JuxLib::CJuxEnum::FromInt64(number);
  }
  return CJuxValue();
}

std::string GetEnumEntryText(const StringValueContext& values,
                             const JuxLib::CJuxTransaction& transaction, const CJuxValue& entry) {
  const auto aggregate = CJuxAggregate::FromValue(entry);
  // An entry without a name falls through to its reference, so the result is empty only when the
  // reference is empty too.
  if (!values.ShowsReference()) {
    const CJuxString name = aggregate.GetStr(transaction, *JuxRef_enumnames());
    if (!WytGuiBase::IsEmptyStr(name.GetChars())) return name.GetChars();
  }
  const CJuxString reference = AggregateGetString_enumreference(aggregate);
  return WytGuiBase::IsEmptyStr(reference.GetChars()) ? "" : reference.GetChars();
}

std::string StringValueContext::EntryText(const CJuxValue& entry) {
  std::string text = GetEnumEntryText(*this, context_.GetTransaction(), entry);
  // The number is the last resort, so that an option never appears without a text.
  return text.empty() ? WytGuiBase::Hyper2Str(EnumEntryNumber(entry)) : text;
}

CJuxValueArray StringValueContext::SortedEntries() {
  // Order 0 keeps the entries as given, 1 passes true to the sort, and any other number passes
  // false. A failed Init falls back to the unsorted list, so a sorting problem does not cost the
  // user the options.
  if (sort_order_ == 0) return entries_;
  JuxTools::JuxSortEnumEntries sort(context_.GetTransaction(), show_reference_);
  if (const HRESULT hr = sort.Init(entries_); FAILED(hr)) {
    DropResult("listing the entries to sort", hr);
    return entries_;
  }
  DropResult("sorting the entries", sort.Sort(sort_order_ == 1));
  return sort.GetSorted();
}

HRESULT StringValueContext::WriteOption(const char* text, const ElementValue& value) {
  // A null or empty text becomes a blank element value, which is how the empty option is written.
  const ElementValue content =
      text != nullptr && text[0] != '\0' ? ElementValue::Text(text) : ElementValue();
  if (const HRESULT hr = common_writer_.WriteOption(content, value); FAILED(hr)) return hr;
  return CmGen::CloseSchemaElement(common_writer_);
}

// Writes the list, first the empty option if allowed, then the entries that pass the filters. A
// failed write returns at once with the list element still open.
HRESULT StringValueContext::WriteOptionList(const CJuxValue& value, bool value_is_null,
                                            const CJuxValue& inplace_mandatory) {
  if (const HRESULT hr = common_writer_.WriteOptionList(); FAILED(hr)) return hr;
  CJuxValueArray hints;
  // Without hints every entry is offered.
  DropResult("reading the value hints", context_.GetValueHintValues(&hints));
  // A given inplace_mandatory overrides the constructor's decision in both directions.
  const bool mandatory =
      JuxLib::HasValue(inplace_mandatory) ? inplace_mandatory.ToBoolean() : no_empty_option_;
  if (!mandatory) {
    if (const HRESULT hr = WriteOption(nullptr, ElementValue()); FAILED(hr)) return hr;
  }
  const bool has_value = !value_is_null && JuxLib::HasValue(value);
  // The 0 is only a placeholder: has_value guards the comparison, so without a value an entry
  // numbered 0 is not taken for the current one.
  const std::int64_t current = has_value ? value.ToInteger() : 0;
  bool current_seen = false;
  const CJuxValueArray sorted = SortedEntries();
  for (std::uint32_t i = 0; i < sorted.GetCount(); ++i) {
    const std::int64_t number = EnumEntryNumber(sorted[i]);
    const bool is_current = has_value && !current_seen && number == current;
    current_seen = current_seen || is_current;
    // The current value stays on offer even when excluded, but only at its first occurrence. With
    // 2 excluded and current, entries 1, 2, 2, 3 yield 1, 2, 3.
    if (!is_current && IsExcluded(number)) continue;
    // Hints narrow the list further and spare no one, the current value included: hints 1 and 3
    // would reduce that example to 1, 3.
    if (hints.GetCount() > 0 && !HoldsNumber(hints, number)) continue;
    const std::string text = EntryText(sorted[i]);
    if (const HRESULT hr = WriteOption(text.c_str(), ElementValue::Int64(number)); FAILED(hr)) {
      return hr;
    }
  }
  return CmGen::CloseSchemaElement(common_writer_);
}

HRESULT StringValueContext::ReadQuery(WytGuiBase::AnsiStr& out, std::string_view src) {
  // The text reader does the work; ParseEnumerationText is handed to it as the parser and the
  // values are treated as integers.
  return ReadTextQuery(context_, QueryValueKind::kInteger, ParseEnumerationText, out, src);
}
