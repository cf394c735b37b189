/*
 * Reads the post of a number-like field in one of two ways. The current condition is parsed first
 * in both; then either the operator list's choice replaces `cond.op` and the parsed bounds stay,
 * or `read_bounds` takes the bounds from the post. Over «$ = 7», posting NotEqual gives $ <> 7.
 */
#include "query/numberqueryreader.h"

#include "query/numberconditionbuilder.h"
#include "query/queryrange.h"

#include <string_view>

HRESULT StartNumberQuery(QueryCondition& cond, const char* posted, const char* current,
                         const char* name, bool* operator_read) {
  *operator_read = false;
  const WytGuiBase::AnsiStr text(current != nullptr ? current : "");
  if (const HRESULT hr = ParseNumberCondition(cond, text); FAILED(hr)) return hr;
  if (name == nullptr || std::string_view(name) != "1") return S_OK;
  cond.operator_posted = true;
  *operator_read = true;
  return ReadQueryRange(posted, cond.op);
}

HRESULT ReadNumberQuery(std::int32_t kind, const char* posted, const char* current,
                        const char* name, const NumberBoundsReader& read_bounds,
                        WytGuiBase::AnsiStr& out) {
  QueryCondition cond;
  cond.kind = kind;
  bool operator_read = false;
  if (const HRESULT hr = StartNumberQuery(cond, posted, current, name, &operator_read);
      FAILED(hr)) {
    return hr;
  }
  // Skipped after an operator post, whose text is an operator and no bound.
  if (!operator_read) {
    if (const HRESULT hr = read_bounds(cond); FAILED(hr)) return hr;
  }
  return BuildNumberCondition(cond, out);
}
