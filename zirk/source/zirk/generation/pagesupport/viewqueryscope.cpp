#include "generation/pagesupport/viewqueryscope.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"

namespace {

// The engine's transaction variable that holds a posted view's query.
constexpr std::uint32_t kViewQuerySlot = 5;

}  // namespace

void ViewQueryScope::Leave() {
  if (!stored) return;
  stored = false;
  transaction.SetVariable(*JuxRef_TxVarEngine(), kViewQuerySlot, *JuxRef_Dictionary(),
                          JuxLib::CJuxValueArray());
}
