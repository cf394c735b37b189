#include "viewtree/records/explanations.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// The kinds of an entry as enumeration values: a hint 1, a warning 4.
CJuxValueArray KindValues(std::uint32_t kinds) {
  CJuxValueArray values;
  if (kinds & ExplanationEntry::kHint) {
    DropResult("listing the hint kind", values.Append(JuxLib::CJuxEnum::FromInt64(1)));
  }
  if (kinds & ExplanationEntry::kWarning) {
    DropResult("listing the warning kind", values.Append(JuxLib::CJuxEnum::FromInt64(4)));
  }
  return values;
}

CJuxAggregate MakeExplanation(const ExplanationEntry& entry, const CJuxValueArray& kinds) {
  CJuxAggregate aggregate = CJuxAggregate::Create(*JuxRef_Explanation());
  AggregateSet_explanationtext(aggregate, CJuxString::FromAnsiStr(entry.text));
  AggregateSet_explanationaddress(aggregate, CJuxString::FromAnsiStr(entry.address));
  AggregateSet_explanationtitle(aggregate, CJuxString::FromAnsiStr(entry.title));
  AggregateSet_explanationsecond(aggregate, CJuxString::FromAnsiStr(entry.second_text));
  AggregateSet_explanationkinds(aggregate, kinds);
  return aggregate;
}

// The view's own adjustment of the aggregates; its result.
HRESULT AdjustExplanations(CJuxValueArray& aggregates, const JuxLib::CJuxTransaction& transaction,
                           const CJuxValue& view_value, const CJuxValue& object,
                           const CJuxValue& values) {
  const JuxLib::CJuxObject view = JuxLib::CJuxObject::FromValue(view_value);
  CJuxValue adjusted = aggregates;
  HRESULT result;
  if (JuxLib::HasValue(object)) {
    result = ObjectCallAction_AdjustObjectExplanations(
        view, transaction, CJuxValueArray::FromValues(&object, 1), adjusted);
  } else {
    result = ObjectCallAction_AdjustExplanations(view, transaction, values, adjusted);
  }
  if (FAILED(result)) return result;
  const HRESULT kept = aggregates.Assign(adjusted);
  return FAILED(kept) ? kept : result;
}

}  // namespace

HRESULT BuildExplanationAggregates(ExplanationSet& set, const JuxLib::CJuxTransaction& transaction,
                                   const CJuxValue& view, const CJuxValue& object,
                                   const CJuxValue& values) {
  set.aggregates.Clear();
  JuxLib::SetStatusValue(set.status, S_FALSE);
  for (auto* node = set.entries.GetHead(); node != nullptr; node = node->next) {
    const HRESULT hr =
        set.aggregates.Append(MakeExplanation(*node->element, KindValues(node->element->kinds)));
    if (FAILED(hr)) {
      set.aggregates.Clear();
      return hr;
    }
  }
  if (JuxLib::HasValue(view) &&
      FAILED(AdjustExplanations(set.aggregates, transaction, view, object, values))) {
    set.aggregates.Clear();
  }
  return S_OK;
}

HRESULT BuildLanguageExplanations(ExplanationSet& set, const CJuxValue& languages,
                                  const JuxLib::CJuxTransaction& transaction) {
  if (!JuxLib::HasValue(set.source) || set.entries.GetCount() == 0) return S_OK;
  set.aggregates.Clear();
  const CJuxAggregate source = CJuxAggregate::FromValue(set.source);
  const CJuxValueArray texts = AggregateGetAggregateList_explanationtexts(source);
  for (auto* node = set.entries.GetHead(); node != nullptr; node = node->next) {
    // An entry without a text in these languages stays empty.
    const HRESULT read = GetLanguageHelpText(languages, transaction, node->element->text, texts);
    if (FAILED(read) && read != OLE_E_BLANK) return read;
    const HRESULT hr = set.aggregates.Append(MakeExplanation(*node->element, CJuxValueArray()));
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

std::int32_t FindLanguageEntryIndex(const CJuxValue& languages, const CJuxValue& entries) {
  std::uint32_t best_rank = languages.GetValueCount();
  std::int32_t answer = -1;
  const CJuxValue* data = CJuxValueArray::GetData(entries);
  for (std::uint32_t i = 0; i < entries.GetValueCount() && best_rank > 0; ++i) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(data[i]);
    const std::uint32_t rank =
        JuxLib::ValueArrayFindObject(languages, entry.GetAttributeValue(*JuxRef_language(), 0), 0);
    if (rank < best_rank) {
      best_rank = rank;
      answer = static_cast<std::int32_t>(i);
    }
  }
  return answer;
}

HRESULT GetLanguageHelpText(const CJuxValue& languages, const JuxLib::CJuxTransaction& transaction,
                            WytGuiBase::AnsiStr& text, const CJuxValue& entries) {
  text = WytGuiBase::AnsiStr();
  const std::int32_t index = FindLanguageEntryIndex(languages, entries);
  if (index < 0) return OLE_E_BLANK;
  const CJuxAggregate entry = CJuxAggregate::FromValue(CJuxValueArray::GetData(entries)[index]);
  const JuxLib::CJuxContent content =
      AggregateGetContent_contcontent(AggregateGetAggregate_langcontent(entry));
  if (!JuxLib::HasValue(content)) return OLE_E_BLANK;
  const CJuxString read = content.GetContent(transaction, 1, 65001);
  if (FAILED(read.GetResult())) return read.GetResult();
  text = CJuxString::ToAnsiStr(read);
  return S_OK;
}
