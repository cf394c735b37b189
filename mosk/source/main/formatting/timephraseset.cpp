/*
 * Rebuilds the text and the date range of a time specification from its token list. The use case
 * at the end takes the specification from parameter 2, has its tokens parsed, stripped of repeats
 * and composed, and stores the results in the same specification. ComposedTexts carries the
 * results between the steps, and one HRESULT runs through them so that the first failure is
 * returned. The specification goes back into the parameter only after every step has succeeded.
 */
#include "envshared/kernelvalues.h"
#include "formatting/formattingusecases.h"
#include "formatting/timephraseparse.h"
#include "h/juxrefs.h"
#include "juxlib/aggregate.h"
#include "juxlib/juxruntime.h"

#include <string>
#include <vector>

using JuxLib::CJuxValue;

namespace MoskFormatting {

namespace {

// The text mode of a text the use case made.
constexpr std::int64_t kGeneratedText = 2;

// A date of a range value: year * 10000 + month * 100 + day, which orders
// as the dates do for every 32-bit year, before the era too.
CJuxValue DateNumber(const WytGuiBase::DateTime& date) {
  // 15 March 1999 becomes 19990315. With year -44 the same day becomes -439685, which still lies
  // above the -439899 of 1 January. The year is widened to 64 bits before the multiplication, so a
  // large one cannot overflow.
  return CJuxValue::InitWithPayload(JuxLib::JuxTag::kInteger,
                                    std::int64_t{date.year} * 10000 + date.month * 100 + date.day);
}

// A member stays blank when there is nothing to store; `first` and `second` are set together.
struct ComposedTexts {
  CJuxValue text;
  CJuxValue first;
  CJuxValue second;
};

// Start and end are judged apart: parts 1990 to 1995 and 1993 to 1999 give the start of one and
// the end of the other. The pointers refer to parts the lists own.
void WidenRange(const TimeNumPart& part, const TimeNumPart*& earliest, const TimeNumPart*& latest) {
  if (earliest == nullptr || WytGuiBase::CompareDate(part.GetStart(), earliest->GetStart()) < 0) {
    earliest = &part;
  }
  if (latest == nullptr || WytGuiBase::CompareDate(part.GetEnd(), latest->GetEnd()) > 0) {
    latest = &part;
  }
}

// The primary parts (prefixed first) with the secondary parts as children
// of the first that contains them, else of the last; their texts joined.
HRESULT Compose(const JuxLib::CJuxTransaction& transaction, TimePartLists& lists,
                ComposedTexts& composed) {
  std::vector<PrimaryTimeNumPart*> primaries;
  for (auto* list : {&lists.prefixed, &lists.primary}) {
    for (auto* node = list->GetHead(); node != nullptr; node = node->next) {
      primaries.push_back(node->element);
    }
  }
  std::vector<const TimeNumPart*> shown(primaries.begin(), primaries.end());
  const TimeNumPart* earliest = nullptr;
  const TimeNumPart* latest = nullptr;
  for (const TimeNumPart* part : primaries) WidenRange(*part, earliest, latest);
  for (auto* node = lists.secondary.GetHead(); node != nullptr; node = node->next) {
    TimeNumPart* secondary = node->element;
    WidenRange(*secondary, earliest, latest);
    // Without a primary part to hang from, a secondary part is shown on its own.
    if (primaries.empty()) {
      shown.push_back(secondary);
      continue;
    }
    PrimaryTimeNumPart* parent = primaries.back();
    for (PrimaryTimeNumPart* primary : primaries) {
      if (primary->Contains(*secondary)) {
        parent = primary;
        break;
      }
    }
    if (!parent->AddChild(secondary)) return E_OUTOFMEMORY;
  }
  std::string text;
  for (const TimeNumPart* part : shown) {
    if (!text.empty()) text += ", ";
    text += part->ToText(transaction);
  }
  if (!text.empty()) composed.text = JuxLib::CJuxString::FromCStr(text.c_str());
  // `latest` needs no test of its own, as the first WidenRange call sets both pointers.
  if (earliest != nullptr) {
    composed.first = DateNumber(earliest->GetStart());
    composed.second = DateNumber(latest->GetEnd());
  }
  return S_OK;
}

HRESULT BuildTimePhraseTexts(const JuxLib::CJuxTransaction& transaction, const CJuxValue& tokens,
                             ComposedTexts& composed) {
  TimePartLists lists;
  if (const HRESULT parsed = ParseTimePhrase(transaction, tokens, lists); FAILED(parsed)) {
    return parsed;
  }
  // Repeats are dropped within each list, so a secondary part equal to a primary one stays. This
  // must precede Compose, which keeps pointers to the parts.
  KeepDistinctParts(lists.prefixed);
  KeepDistinctParts(lists.primary);
  KeepDistinctParts(lists.secondary);
  return Compose(transaction, lists, composed);
}

bool HasText(const CJuxValue& value) {
  return value.IsArray() || *JuxLib::CJuxString::GetChars(value) != '\0';
}

// The new range aggregate of the specification, or none without a first
// value; the first failure of its writes.
HRESULT ReplaceRange(JuxLib::CJuxAggregate& specification, const ComposedTexts& composed,
                     HRESULT result) {
  if (!EnvShared::IsPresent(composed.first)) {
    const HRESULT cleared = AggregateSet_timerange(specification, CJuxValue());
    // An earlier failure takes precedence over the outcome of the clearing.
    return SUCCEEDED(result) ? cleared : result;
  }
  JuxLib::CJuxAggregate range = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_timerange());
  if (SUCCEEDED(result)) result = AggregateSet_timerangestart(range, composed.first);
  if (SUCCEEDED(result) && EnvShared::IsPresent(composed.second)) {
    result = AggregateSet_timerangeend(range, composed.second);
  }
  const HRESULT replaced = AggregateSet_timerange(specification, range);
  return SUCCEEDED(result) ? replaced : result;
}

}  // namespace

}  // namespace MoskFormatting

OVT_MOSK_USE_CASE(OVTMOSKAttrTimePhraseSet) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  if (const HRESULT booted = JuxLib::CJuxRuntime::BootStatic(); FAILED(booted)) return booted;
  JuxLib::CJuxAggregate specification;
  HRESULT result =
      specification.Assign(JuxLib::GetParameterValue(*method, 2, *JuxRef_TimePhrase()));
  MoskFormatting::ComposedTexts composed;
  if (SUCCEEDED(result)) {
    result = MoskFormatting::BuildTimePhraseTexts(
        *transaction, AggregateGetAggregateList_timetokens(specification), composed);
  }
  const JuxLib::CJuxEnum mode = AggregateGetEnum_timetextmode(specification);
  const JuxLib::CJuxString current_text = AggregateGetString_timetext(specification);
  // A text of another mode is kept unless it is empty, while the range below is replaced in either
  // case. A blank composed text leaves text and mode as they are.
  if (SUCCEEDED(result) && EnvShared::IsPresent(composed.text) &&
      (mode.ToInteger() == MoskFormatting::kGeneratedText ||
       !MoskFormatting::HasText(current_text))) {
    result = AggregateSet_timetext(specification, composed.text);
    if (SUCCEEDED(result)) {
      result = AggregateSet_timetextmode(
          specification,
          CJuxValue::InitWithPayload(JuxLib::JuxTag::kEnum, MoskFormatting::kGeneratedText));
    }
  }
  result = MoskFormatting::ReplaceRange(specification, composed, result);
  if (FAILED(result)) return result;
  return JuxLib::SetParameterValue(*method, 2, *JuxRef_TimePhrase(), specification);
}
