/*
 * Keeps the list of scope dictionaries in step with the scope depth. Both entry points compare the
 * depth with the stored count first and change the list only if it leaves no gap. Changes are made
 * on a list read from the state, which is then written back as a whole, except for an append,
 * which sets one element.
 */
#include "steps/scopes/scopedictionaries.h"

#include "h/engineerror.h"
#include "h/juxvaluearray.h"

#include <fmt/format.h>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValueArray;

namespace {

constexpr const char* kScopes = "sys_scopes";

HRESULT ReportInconsistentScope(const char* what, std::uint32_t count, std::uint32_t depth) {
  return ReportEngineErrorText(
      fmt::format("Cannot {} inconsistent scope: count {} scopedepth {}", what, count, depth)
          .c_str());
}

HRESULT ReadScopes(const CJuxDictionary& state, CJuxValueArray& scopes) {
  return scopes.Assign(state.GetEntry(kScopes), JuxLib::CJuxType::DICTIONARY);
}

// The scope dictionary there, emptied, with the deeper ones dropped.
HRESULT TakeScopeDictionary(CJuxDictionary& state, std::uint32_t depth, std::uint32_t count,
                            CJuxDictionary& scope) {
  CJuxValueArray scopes;
  HRESULT result = ReadScopes(state, scopes);
  if (SUCCEEDED(result)) result = scope.Assign(scopes[depth]);
  // With three dictionaries and depth 1, indexes 0 and 1 stay and index 2 goes.
  if (SUCCEEDED(result) && depth + 1 < count) result = scopes.Trunc(depth + 1);
  if (SUCCEEDED(result)) result = state.SetEntry(kScopes, scopes);
  // Emptied last, so a failure in an earlier step leaves the contents alone.
  if (SUCCEEDED(result)) scope.Reset();
  return result;
}

HRESULT AppendScopeDictionary(CJuxDictionary& state, std::uint32_t count, CJuxDictionary& scope) {
  scope = CJuxDictionary::Create();
  const HRESULT result = scope.Split();
  return FAILED(result) ? result : state.SetEntryValue(kScopes, scope, count);
}

}  // namespace

HRESULT SetScopeDictionary(CJuxDictionary& state, std::uint32_t depth, CJuxDictionary& scope,
                           bool take) {
  const std::uint32_t count = state.GetEntryValueCount(kScopes);
  // With one dictionary, depth 1 appends, but depth 2 would leave index 1 unfilled.
  if (depth > count) return ReportInconsistentScope("set", count, depth);
  if (depth == count) return AppendScopeDictionary(state, count, scope);
  if (take) return TakeScopeDictionary(state, depth, count, scope);
  return scope.Assign(state.GetEntryValue(kScopes, depth));
}

HRESULT TruncScopeDictionaries(CJuxDictionary& state, std::uint32_t depth) {
  const std::uint32_t count = state.GetEntryValueCount(kScopes);
  if (depth == count) return S_OK;
  if (depth > count) return ReportInconsistentScope("trunc", count, depth);
  CJuxValueArray scopes;
  HRESULT result = ReadScopes(state, scopes);
  // Here the depth is a count: depth 1 keeps index 0 alone, and 0 empties the list.
  if (SUCCEEDED(result)) result = scopes.Trunc(depth);
  return FAILED(result) ? result : state.SetEntry(kScopes, scopes);
}
