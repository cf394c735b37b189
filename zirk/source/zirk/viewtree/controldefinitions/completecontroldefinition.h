// The completion of a control definition from its control object, done
// for every definition the view tree builds.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

struct ControlDefinition;

// Nothing for a definition without a control object or with
// JUX.1.1.1.395. Otherwise an empty ProgID becomes the object's
// JUX.1.1.1.9565 (empty when it has none), the kind its JUX.1.1.1.12809,
// the client-file lists those of the object for `dispatcher`
// (viewtree/controlclientfiles/controlclientfiles.h), a parameter text its parameter
// dictionary of "BranchApps", and the definition is marked completed
// (S_FALSE).
void CompleteControlDefinition(ControlDefinition& definition,
                               const JuxLib::CJuxTransaction& transaction,
                               const JuxLib::CJuxObject& dispatcher);
