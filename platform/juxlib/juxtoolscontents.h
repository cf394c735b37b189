// Kernel tools: values without their contents, for values that are kept
// where content bytes must not go (variables that travel with a page).
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

namespace JuxTools {

// `value` without its contents: a content becomes blank, a list loses its
// content elements; any other value is answered unchanged.
JuxLib::CJuxValue RemoveContentsFromValue(const JuxLib::CJuxTransaction& transaction,
                                          const JuxLib::CJuxValue& value);

}  // namespace JuxTools
