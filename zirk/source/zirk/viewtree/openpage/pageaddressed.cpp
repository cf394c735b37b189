// The answer to a posted request that names one page of a view.
#include "viewtree/tree/page.h"

HRESULT Page::ReadAddressedPage(ViewProcessContext&, const ViewResult&, bool, bool,
                                QueryTextTerms&) {
  return S_OK;
}
