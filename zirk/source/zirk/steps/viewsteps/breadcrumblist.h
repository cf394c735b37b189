// The breadcrumbs of a running application: the entries the kernel restores
// from the state dictionary's "bc" text into the engine's transaction
// variable (steps/scopes/enginetxvariable.h, entry 10) before a view step's phase
// runs.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class EngineStack;

// Hands a breadcrumb `text` of a state to the kernel action that restores
// breadcrumbs (JUX.1.1001.1.156523) on the current user, which writes the
// entries into `transaction`. What the action answers is not used.
void RestoreBreadcrumbText(const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxValue& text);

// When the variable holds no list and "bc" of the frame's state dictionary
// is a text that is not empty, restores the breadcrumbs from it. Its
// failure changes nothing: S_OK always.
[[nodiscard]] HRESULT FillBcList(const EngineStack& frame);
