/*
 * Sorts an object list for two model calls, one answering the sorted objects and the other their
 * original positions. Each call reads its parameters into a SortCall, turns the sort keys into
 * criteria, prepares a SortContext with them, orders the rows and reads the result back out of
 * that context. Lists with fewer than two objects skip the sort. Failures travel up as HRESULTs to
 * the exported functions, which trace them and still answer S_OK.
 */
#include "generation/sorting/sortusecases.h"

#include "h/juxrefs.h"
#include "h/sortentry.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "lists/sorting/listsort.h"
#include "lists/sorting/sortcontext.h"
#include "wytgui/trace.h"

#include <string>

using JuxLib::CJuxAggregate;
using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The parameters of a sort call, by meaning.
struct SortCall {
  CJuxValue objects;
  CJuxValue candidates;
  CJuxObject display_view;
  CJuxValue keys;
  CJuxObject list_object;
  bool add_filtered = false;
  CJuxObject holder;
};

// `first` is the parameter number of the candidates (2 for the sort, 3 for
// the index); the others follow it.
SortCall ReadSortCall(const CJuxMethod& method, std::uint32_t first) {
  SortCall call;
  call.objects = JuxLib::GetParameter(method, 1, *JuxRef_ObjectList());
  // Parameter 1 is the object list in both calls and only the later numbers shift: the keys are
  // parameter 4 when `first` is 2 and parameter 5 when it is 3.
  call.candidates = JuxLib::GetParameter(method, first);
  call.display_view =
      CJuxObject::FromValue(JuxLib::GetParameterValue(method, first + 1, *JuxRef_ObjectRef()));
  call.keys = JuxLib::GetParameter(method, first + 2, *JuxRef_StringList());
  call.list_object =
      CJuxObject::FromValue(JuxLib::GetParameterValue(method, first + 3, *JuxRef_ObjectRef()));
  call.add_filtered = JuxLib::GetParameterValue(method, first + 4).ToBoolean();
  call.holder =
      CJuxObject::FromValue(JuxLib::GetParameterValue(method, first + 5, *JuxRef_ObjectRef()));
  return call;
}

bool IsNonEmptyText(const CJuxValue& value) {
  const char* chars = JuxLib::CJuxString::GetChars(value);
  return chars != nullptr && *chars != '\0';
}

HRESULT BuildCriteria(const CJuxTransaction& transaction, const SortCall& call,
                      CJuxValueArray& criteria) {
  const std::uint32_t key_count = call.keys.GetValueCount();
  // The number of keys decides, not the number of matches: keys that match no candidate leave the
  // criteria empty and do not fall back to the candidates. The order of the keys becomes the order
  // of the criteria.
  if (key_count > 0) {
    for (std::uint32_t i = 0; i < key_count; ++i) {
      const char* key = JuxLib::CJuxString::GetChars(CJuxValueArray::GetData(call.keys)[i]);
      const HRESULT hr =
          MatchSortKey(transaction, criteria, call.candidates, key != nullptr ? key : "", i);
      if (FAILED(hr)) return hr;
    }
  } else if (const HRESULT hr = criteria.Assign(call.candidates); FAILED(hr)) {
    return hr;
  }
  if (!call.add_filtered) return S_OK;
  const std::uint32_t count = call.candidates.GetValueCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    const CJuxValue& candidate = CJuxValueArray::GetData(call.candidates)[i];
    // Only a candidate not yet found among the criteria and carrying a filter text is added. With
    // the key "rank:DOWN" and a label candidate filtering on "fig", rank gives the order and label
    // narrows the list.
    if (JuxLib::ValueArrayFindAggregate(criteria, candidate, 0) != JuxLib::kNotFound) continue;
    if (!IsNonEmptyText(AggregateGetString_criteriontext(CJuxAggregate::FromValue(candidate))))
      continue;
    const HRESULT hr = criteria.Append(candidate);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// Fills and orders `context` for a call with two objects or more.
HRESULT RunSort(const CJuxTransaction& transaction, SortCall& call, SortContext& context) {
  // Without a list object there is no preparation method to look up, and PrepareListSort gets an
  // empty one.
  const CJuxObject method = JuxLib::HasValue(call.list_object)
                                ? ObjectGetObject_preparationobject(call.list_object, transaction)
                                : CJuxObject();
  CJuxValueArray criteria;
  HRESULT hr = BuildCriteria(transaction, call, criteria);
  if (FAILED(hr)) return hr;
  // Carries the rows from PrepareListSort to SortListRows; a filter can leave fewer of them than
  // objects were given.
  CJuxValueArray kept;
  hr = PrepareListSort(context, call.objects, call.holder, call.list_object, method,
                       call.display_view, kept, criteria, call.add_filtered);
  if (FAILED(hr)) return hr;
  // A context that is not sortable is no failure: the rows are left unsorted and the caller still
  // reads its result from the context.
  if (context.sortable != 0) hr = SortListRows(context, kept);
  return hr;
}

// The only sign of a failure, since the exported functions answer S_OK regardless. The status is
// written in hex, so E_ACCESSDENIED shows as 0x80070005.
void TraceSortFailure(const char* use_case, HRESULT hr) {
  WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, "uisort", __LINE__,
                        "%s: the objects stay unsorted, failed with: 0x%08x", use_case,
                        static_cast<unsigned>(hr));
}

}  // namespace

HRESULT MatchSortKey(const CJuxTransaction& transaction, CJuxValueArray& criteria,
                     const CJuxValue& candidates, std::string_view key, std::uint32_t position) {
  std::string attributes;
  std::uint32_t direction = 0;
  std::int64_t number = 0;
  const HRESULT parsed = ParseSortEntry(key, attributes, direction, number);
  // A key without ":" parses successfully with direction 0, so "label" alone returns S_OK here and
  // adds no criterion.
  if (FAILED(parsed) || direction == 0) return parsed;

  CJuxValueArray path;
  // For "rank,label" the first round takes "rank" and moves start to 5. The second finds no comma,
  // so substr runs to the end of the text, takes "label" and the loop ends.
  for (std::size_t start = 0;;) {
    const std::size_t comma = attributes.find(',', start);
    const std::string part = attributes.substr(start, comma - start);
    const HRESULT added =
        path.Append(JuxLib::CJuxRuntime::GetAttributeDefinition(part.c_str(), true));
    if (FAILED(added)) return added;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }

  const std::uint32_t count = candidates.GetValueCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    const CJuxAggregate candidate =
        CJuxAggregate::FromValue(CJuxValueArray::GetData(candidates)[i]);
    // The whole path has to agree: the key "rank" does not pick a candidate for "rank,label".
    if (!SameAttributePath(AggregateGetObjectList_columnpath(candidate), path, transaction))
      continue;
    // Stamping a copy leaves the candidate unchanged for later keys. "rank:UP:3" at position 1 and
    // "rank:DOWN" at position 2 give two criteria, stamped 1, 3, 1 and 2, 0, 2.
    CJuxAggregate stamped = candidate.Copy();
    HRESULT hr =
        stamped.SetAttributeValue(*JuxRef_columnsort(), JuxLib::CJuxEnum::FromInt64(direction));
    if (SUCCEEDED(hr)) {
      hr = stamped.SetAttributeValue(*JuxRef_columngroup(), JuxLib::CJuxEnum::FromInt64(number));
    }
    if (SUCCEEDED(hr)) {
      hr = stamped.SetAttributeValue(*JuxRef_fieldlayout(),
                                     JuxLib::CJuxInteger::FromInt64(position));
    }
    // The copy is appended even if a stamp failed, and an append failure is reported ahead of the
    // stamp's. Returning inside the loop is what limits a key to its first matching candidate.
    const HRESULT appended = criteria.Append(stamped);
    return FAILED(appended) ? appended : hr;
  }
  return S_OK;
}

OVT_EXPORT HRESULT OVTZIRKUISort(CJuxObject*, CJuxTransaction* transaction, CJuxMethod* method) {
  // Without a method or a transaction the call does nothing and writes no parameter.
  if (method == nullptr || transaction == nullptr) return S_OK;
  SortCall call = ReadSortCall(*method, 2);
  JuxLib::CJuxRuntime::BootStatic();
  if (call.objects.GetValueCount() <= 1) {
    JuxLib::SetParameter(*method, 1, *JuxRef_ObjectList(), call.objects);
    return S_OK;
  }
  SortContext context(*transaction);
  HRESULT hr = RunSort(*transaction, call, context);
  CJuxValueArray sorted;
  if (SUCCEEDED(hr)) hr = GetSortedValues(context, sorted);
  // Parameter 1 is written only after sorting and reading back both succeeded, so a failure before
  // that leaves the caller's list as it was passed.
  if (SUCCEEDED(hr)) hr = JuxLib::SetParameter(*method, 1, *JuxRef_ObjectList(), sorted);
  if (FAILED(hr)) TraceSortFailure("OVTZIRKUISort", hr);
  return S_OK;
}

OVT_EXPORT HRESULT OVTZIRKUISortIndex(CJuxObject*, CJuxTransaction* transaction,
                                      CJuxMethod* method) {
  if (method == nullptr || transaction == nullptr) return S_OK;
  SortCall call = ReadSortCall(*method, 3);
  JuxLib::CJuxRuntime::BootStatic();
  // RunSort takes the call by non-const reference, so the objects are held apart here to be
  // written back as they came.
  const CJuxValue given = call.objects;
  SortContext context(*transaction);
  HRESULT hr = S_OK;
  CJuxValueArray index;
  // With one object or none the sort is skipped and parameter 2 receives an empty list.
  if (call.objects.GetValueCount() > 1) {
    hr = RunSort(*transaction, call, context);
    // Each entry is a position in the given list: pear, Apple, fig10, fig9 sorted by "label:UP"
    // gives 1, 3, 2, 0.
    if (SUCCEEDED(hr)) hr = GetSortIndex(context, index);
  }
  if (SUCCEEDED(hr)) hr = JuxLib::SetParameter(*method, 1, *JuxRef_ObjectList(), given);
  if (SUCCEEDED(hr)) hr = JuxLib::SetParameter(*method, 2, *JuxRef_IntegerList(), index);
  if (FAILED(hr)) TraceSortFailure("OVTZIRKUISortIndex", hr);
  return S_OK;
}
