#include "query/numberqueryreader.h"

#include "query/queryrange.h"
#include "wytgui/ansistr.h"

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
