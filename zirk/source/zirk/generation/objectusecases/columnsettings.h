// Stored column settings of lists: clearing the column information the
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

// The body of OVTZIRKClearColumnInfo; nothing happens for an unset key.
void ClearColumnInfoEntries(const JuxLib::CJuxTransaction& transaction,
                            const JuxLib::CJuxValue& key);

OVT_EXPORT_NODISCARD HRESULT OVTZIRKClearColumnInfo(JuxLib::CJuxObject* object,
                                                    JuxLib::CJuxTransaction* transaction,
                                                    JuxLib::CJuxMethod* method);
