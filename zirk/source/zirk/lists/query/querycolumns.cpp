/*
 * Wraps the columns of a parsed query in one display view, or answers an empty list when there are
 * none.
 */
#include "lists/query/querycolumns.h"

#include "h/juxrefs.h"

HRESULT GetQueryColumnsResult(const QueryTextTerms& terms, JuxLib::CJuxValueArray& display_views) {
  display_views = JuxLib::CJuxValueArray();
  if (terms.columns.GetCount() == 0) return S_OK;
  JuxLib::CJuxAggregate view = JuxLib::CJuxAggregate::Create(*JuxRef_DisplayView());
  if (!JuxLib::HasValue(view)) return E_OUTOFMEMORY;
  // A view that did not take its columns is never appended.
  if (const HRESULT hr = view.SetAttribute(*JuxRef_viewcolumns(), terms.columns); FAILED(hr)) {
    return hr;
  }
  return display_views.Append(view);
}
