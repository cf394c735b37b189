// In-place commands: posted client commands that act on the view in place
// ("IV_...") or abort an in-place edit ("INPLACEEDIT_ABORT...").
#pragma once

#include "h/juxvalue.h"

// Whether `command` (the command text of a posted client command) is one:
// a text of at least 3 characters beginning "IV_", or longer than 16
// beginning "INPLACEEDIT_ABORT". Any other value is not.
bool IsInplaceViewOrAbortCommand(const JuxLib::CJuxValue& command);
