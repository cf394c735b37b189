#include "posted/queryfield.h"

#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/item/item.h"
#include "wytgui/trace.h"

HRESULT ReadQueryField(Item& item, ViewProcessContext& /*context*/, PostedFieldList& fields,
                       QueryTextTerms& /*query*/) {
  WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                        "search field %s of %s not read: search views are not read back",
                        fields.current_name.GetChars(), item.identifier.GetChars());
  return S_OK;
}
