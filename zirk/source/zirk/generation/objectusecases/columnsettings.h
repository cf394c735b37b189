// Stored column settings of lists: keeping a stored display view in line
// with the attributes of an object, and clearing the column information the
// current user keeps under a settings key.
//
//   OVTZIRKClearColumnInfo   1 settings key (string). Drops the user's stored
//                            column entries (JUX.1.1001.1.439266) of that key
//                            and the incomplete ones; always 0. A failing
//                            read leaves the stored list as it was
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/ovtexport.h"
#include "juxlib/method.h"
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

// The body of OVTZIRKClearColumnInfo; nothing happens for an unset key.
void ClearColumnInfoEntries(const JuxLib::CJuxTransaction& transaction,
                            const JuxLib::CJuxValue& key);

OVT_EXPORT_NODISCARD HRESULT OVTZIRKClearColumnInfo(JuxLib::CJuxObject* object,
                                                    JuxLib::CJuxTransaction* transaction,
                                                    JuxLib::CJuxMethod* method);
