// Application branches: the branches an item offers for the applications
// its control's "BranchApps" or its attribute definition names.
#pragma once

#include "com/hresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

class Item;

// Appends to the item's application branches one branch per usable entry,
// in the order of `entries`: an application (JUX.1.1001.1.32401) stands
// for itself; an application entry (JUX.1.1001.1.439380) gives its
// application, expression, icon and, when icon-only, its name. Other
// objects and entries without an application are skipped. The first
// failing branch set-up is answered; the branches made stay.
[[nodiscard]] HRESULT CollectItemApplicationBranches(Item& item,
                                                     const JuxLib::CJuxTransaction& transaction,
                                                     const JuxLib::CJuxValueArray& entries);
