// The answer to a posted request that names one page of a view.
#include "viewtree/tree/page.h"

HRESULT Page::ReadAddressedPage(ViewProcessContext& context, const ViewResult& result,
                                bool prepare_a, bool prepare_b, QueryTextTerms& object_context) {
  return HandleClientEvent(context, result, prepare_a, prepare_b, 0, &object_context);
}
