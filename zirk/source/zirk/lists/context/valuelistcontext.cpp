#include "lists/context/valuelistcontext.h"

#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "wytgui/trace.h"

#include <cstdint>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

constexpr std::string_view kQueryHead = "NOCHECK EVALUATE $objects WHERE ";
constexpr std::string_view kJoin = " AND ";

// The text of a condition that adds one; empty for the others.
std::string_view ConditionText(const CJuxValue& condition) {
  if (condition.GetTag() != JuxLib::JuxTag::kString) return {};
  return JuxLib::CJuxString::GetChars(condition);
}

void TraceEmptied(const char* what, HRESULT hr) {
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, __FILE__, __LINE__,
                        "EvalQueryBasedCondition: %s (0x%08x); the list is emptied", what,
                        static_cast<unsigned>(hr));
}

}  // namespace

bool ValueListContext::BuildQueryBasedCondition(const CJuxValueArray& conditions, AnsiStr& query) {
  std::uint64_t expected = 0;
  AnsiStr joined;
  for (const CJuxValue* condition = conditions.GetData();
       condition != JuxLib::ValueArrayEnd(conditions); ++condition) {
    const std::string_view text = ConditionText(*condition);
    if (text.empty()) continue;
    if (expected > 0) {
      joined.Append(kJoin);
      expected += kJoin.size();
    }
    joined.AppendChar('(');
    joined.Append(text);
    joined.AppendChar(')');
    expected += text.size() + 2;
  }
  if (expected == 0) {
    query.Release();
    return true;
  }
  query = AnsiStr(kQueryHead);
  query.AppendAnsiStr(joined);
  // An append that cannot be made leaves its text as it was.
  return query.GetLength() == kQueryHead.size() + expected;
}

HRESULT ValueListContext::EvalQueryBasedCondition(const Item& list_item,
                                                  const CJuxValueArray& conditions,
                                                  CJuxValueArray& list) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextEvalQueryBasedCondition>();
  if (timed.Wanted()) {
    const JuxLib::CJuxObject shown = JuxLib::CJuxObject::FromValue(list_item.object);
    timed.BeginObjects({shown.GetID(), shown.GetClass().GetID(), list_item.definition.GetID(),
                        static_cast<std::int64_t>(conditions.GetCount())});
  }
  if (conditions.GetCount() == 0) return S_OK;
  if (context == nullptr) {
    TraceEmptied("no view processing context", E_POINTER);
    list.Clear();
    return S_OK;
  }
  AnsiStr query;
  if (!BuildQueryBasedCondition(conditions, query)) {
    TraceEmptied("the query text cannot be made", E_OUTOFMEMORY);
    list.Clear();
    return S_OK;
  }
  if (query.IsEmpty()) return S_OK;
  JuxLib::CJuxDictionary scope = JuxLib::CJuxRuntime::CreateDictionary();
  // A search without its objects would search them all.
  if (const HRESULT hr = scope.SetEntry("objects", list); FAILED(hr)) {
    TraceEmptied("the objects cannot be given to the search", hr);
    list.Clear();
    return S_OK;
  }
  const CJuxValue found =
      JuxLib::CJuxRuntime::SearchObjects(context->transaction, query.View(), &scope);
  if (FAILED(found.GetResult())) {
    TraceEmptied("the search failed", found.GetResult());
    list.Clear();
    return S_OK;
  }
  list = CJuxValueArray::FromValues(&found, 1);
  return S_OK;
}

void ValueListContext::FetchItemState() {
  if (item == nullptr || !JuxLib::IsNullValue(state)) return;
  DropResult("reading the item's state", item->GetState(context, &state));
}

bool SetKeyCounter(WytGuiBase::KVMap& counters, std::string_view key, std::int64_t counter) {
  return counters.Set(key, WytGuiBase::Val::FromInt64(counter));
}

bool IsObjectFlagSet(const ValueListContext& list, const ViewProcessContext& context) {
  if (list.item == nullptr || list.has_filter_texts || list.has_filter_conditions) return false;
  return ObjectGetBoolean_listfiltered(list.item->definition, context.transaction).ToBoolean();
}
