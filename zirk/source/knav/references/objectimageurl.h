// The symbol an object shows in a row or option: the address of its icon,
// or a relative URL of its own image when the object has pages to show or
// no icon.
//
//   CJuxValue symbol;
//   DropResult("the row's symbol", BuildObjectImageUrl(transaction, object, &symbol));
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// Fills `symbol` with a string: the icon's address (JuxTools::GetObjectIcon)
// unless the object's page count (JuxRef_GetObjectStateCount of its "co"
// view) reads true; otherwise, and for an object without icon,
// "../../../image/<address>/co/1/<change>", where <change> is the decimal
// packed date-time of its JuxRef_aspectchanged (0 when it holds none).
// Always S_OK.
[[nodiscard]] HRESULT BuildObjectImageUrl(const JuxLib::CJuxTransaction& transaction,
                                          const JuxLib::CJuxValue& object,
                                          JuxLib::CJuxValue* symbol);
