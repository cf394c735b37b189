// Transaction variables carried from one request to the next: the engine
// saves them in a dictionary under "txvars", and whoever gets that saved
// text back hands the list to the kernel for a transaction.
#pragma once

#include "juxlib/transaction.h"

// Hands the list "txvars" of the saved dictionary `state_text` to the kernel
// action that restores transaction variables, run on the current user in
// `transaction`. A text that does not restore and a failing action change
// nothing.
void RestoreTransactionVariables(const JuxLib::CJuxTransaction& transaction,
                                 const char* state_text);
