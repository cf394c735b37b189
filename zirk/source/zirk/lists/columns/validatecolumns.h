// A stored display view kept in line with the attributes of the object its
// list shows, before it is handed out.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// Rebuilds the columns (JUX.1.1.1.678) of `display_view` from the visible
// attributes of `object` (its JUX.1.1.1.157), one column each in order,
// when their number differs from the columns' or the one column is the
// label (JUX.1.1.1.84) the object lacks; columns that fit stay. S_OK or the
// first failure of making a column (E_FAIL for a failed append), after
// which no further column is made.
[[nodiscard]] HRESULT ValidateColumnSettings(const JuxLib::CJuxTransaction& transaction,
                                             const JuxLib::CJuxObject& object,
                                             JuxLib::CJuxAggregate& display_view);
