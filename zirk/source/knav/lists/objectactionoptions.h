// The action options of an object in a breadcrumb trail, written as Option
// elements under the open element. Least form: the list controls complete
// it with the call context of the transaction.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>

class UICtx;

// When `object` carries the breadcrumb flag, asks the kernel for its action
// options (with `previous` and `view`, the list in `*options`) and writes
// them with WriteObjectOptions. A failed request writes nothing. S_OK.
[[nodiscard]] HRESULT WriteObjectActionOptions(UICtx& context,
                                               const JuxLib::CJuxTransaction& transaction,
                                               const JuxLib::CJuxValue& object,
                                               const JuxLib::CJuxValue& previous,
                                               const JuxLib::CJuxValue& view,
                                               JuxLib::CJuxValue* options, std::int32_t reserved);
