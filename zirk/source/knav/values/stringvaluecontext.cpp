#include "values/stringvaluecontext.h"

#include "h/droppedresult.h"
#include "h/elementvalue.h"
#include "h/juxrefs.h"
#include "wytgui/numbers.h"

#include <algorithm>
#include <string>
#include <vector>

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

CJuxValue StringValueContext::FirstOfferedValue() const {
  for (std::uint32_t i = 0; i < entries_.GetCount(); ++i) {
    const std::int64_t number = EnumEntryNumber(entries_[i]);
    if (!IsExcluded(number)) return JuxLib::CJuxEnum::FromInt64(number);
  }
  return CJuxValue();
}

std::string StringValueContext::EntryText(const CJuxValue& entry) {
  const auto aggregate = CJuxAggregate::FromValue(entry);
  if (!show_reference_) {
    const CJuxString name = aggregate.GetStr(context_.GetTransaction(), *JuxRef_enumnames());
    const char* chars = name.GetChars();
    if (chars != nullptr && chars[0] != '\0') return chars;
  }
  const CJuxString reference = AggregateGetString_enumreference(aggregate);
  const char* chars = reference.GetChars();
  if (chars != nullptr && chars[0] != '\0') return chars;
  return WytGuiBase::Hyper2Str(EnumEntryNumber(entry));
}

CJuxValueArray StringValueContext::SortedEntries() {
  if (sort_order_ == 0) return entries_;
  struct Keyed {
    std::string text;
    CJuxValue entry;
  };
  std::vector<Keyed> keyed;
  for (std::uint32_t i = 0; i < entries_.GetCount(); ++i) {
    keyed.push_back({EntryText(entries_[i]), entries_[i]});
  }
  const bool ascending = sort_order_ == 1;
  std::stable_sort(keyed.begin(), keyed.end(), [ascending](const Keyed& a, const Keyed& b) {
    return ascending ? a.text < b.text : b.text < a.text;
  });
  CJuxValueArray sorted;
  for (const Keyed& item : keyed) DropResult("ordering an entry", sorted.Append(item.entry));
  return sorted;
}

HRESULT StringValueContext::WriteOption(const char* text, const ElementValue& value) {
  const ElementValue content =
      text != nullptr && text[0] != '\0' ? ElementValue::Text(text) : ElementValue();
  if (const HRESULT hr = common_writer_.WriteOption(content, value); FAILED(hr)) return hr;
  return CmGen::CloseSchemaElement(common_writer_);
}

HRESULT StringValueContext::WriteOptionList(const CJuxValue& value, bool value_is_null,
                                            const CJuxValue& inplace_mandatory) {
  if (const HRESULT hr = common_writer_.WriteOptionList(); FAILED(hr)) return hr;
  CJuxValueArray hints;
  // Without hints every entry is offered.
  DropResult("reading the value hints", context_.GetValueHintValues(&hints));
  const bool mandatory =
      JuxLib::HasValue(inplace_mandatory) ? inplace_mandatory.ToBoolean() : no_empty_option_;
  if (!mandatory) {
    if (const HRESULT hr = WriteOption(nullptr, ElementValue()); FAILED(hr)) return hr;
  }
  const bool has_value = !value_is_null && JuxLib::HasValue(value);
  const std::int64_t current = has_value ? value.ToInteger() : 0;
  bool current_seen = false;
  const CJuxValueArray sorted = SortedEntries();
  for (std::uint32_t i = 0; i < sorted.GetCount(); ++i) {
    const std::int64_t number = EnumEntryNumber(sorted[i]);
    const bool is_current = has_value && !current_seen && number == current;
    current_seen = current_seen || is_current;
    if (!is_current && IsExcluded(number)) continue;
    if (hints.GetCount() > 0 && !HoldsNumber(hints, number)) continue;
    const std::string text = EntryText(sorted[i]);
    if (const HRESULT hr = WriteOption(text.c_str(), ElementValue::Int64(number)); FAILED(hr)) {
      return hr;
    }
  }
  return CmGen::CloseSchemaElement(common_writer_);
}
