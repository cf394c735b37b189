// Binding what a step passes to the parameters of the application it calls.
//
// The caller passes either positional values (a call-step text «(x, y)»),
// or a dictionary keyed by parameter position: «0» holds the values of
// parameter 0, «1&» a reference ":>name" to a variable of the caller; or
// nothing, and the parameters are taken from the caller's variables by
// name. Only parameters of mode 1 or 3 take values; every parameter's
// definition is recorded with its entry in the called application's
// dictionary.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "language/expressions/statedictionaryguard.h"

class ParameterDeclarations;
struct StepArgumentList;

// Binds the parameters `declarations` lists from `source` (the caller's
// dictionary) into `target`, from `positional` or else `named` when given.
// A failed load of the declarations is answered as it is; any failed write
// ends the binding, keeping what was bound before; a reference that is not
// ":>name" fails with "Unsupported call by reference in argument %s".
// When the application declared no parameters, every variable of the caller
// that the target lacks is copied, except those beginning "sys_" and
// "zirkexpr_".
[[nodiscard]] HRESULT BindStepArguments(const JuxLib::CJuxTransaction& transaction,
                                        const JuxLib::CJuxValue& source,
                                        const JuxLib::CJuxValue& target,
                                        const ParameterDeclarations& declarations,
                                        const StepArgumentList* positional,
                                        const JuxLib::CJuxDictionary* named);

// Copies the by-reference parameters (modes 2 and 3) that `declarations`
// lists from the called application's `source` back into the caller's
// `target`, from the same arguments the binding had: under the name the
// positional argument begins with (an argument without one gets nothing),
// under the variable a «n&» reference ":>name" names, or, with neither,
// under the parameter's own name. A parameter's definition goes with it
// unless the target records the same one. A reference of another form is
// reported ("Unsupported call by reference in argument %s") and skipped;
// the first failed write ends the copy with its failure.
[[nodiscard]] HRESULT CopyBackStepArguments(const JuxLib::CJuxValue& target,
                                            const JuxLib::CJuxValue& source,
                                            const ParameterDeclarations& declarations,
                                            const StepArgumentList* positional,
                                            const JuxLib::CJuxDictionary* named);
