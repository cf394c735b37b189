/*
 * Empties the slot at most once: `stored` is cleared first, so a repeated Leave does nothing.
 */
#include "lists/query/viewqueryscope.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"

void ViewQueryScope::Leave() {
  if (!stored) return;
  stored = false;
  transaction.SetVariable(*JuxRef_TxVarEngine(), kViewQuerySlot, *JuxRef_Dictionary(),
                          JuxLib::CJuxValueArray());
}
