/*
 * Reads boolean search fields by handing ParseBooleanText to the shared text query reader.
 */
#include "values/booleanvaluecontext.h"

#include "query/booleantext.h"
#include "query/textqueryreader.h"

HRESULT BooleanValueContext::ReadQuery(WytGuiBase::AnsiStr& out, std::string_view src) {
  return ReadTextQuery(context_, QueryValueKind::kBoolean, ParseBooleanText, out, src);
}
