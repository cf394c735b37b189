/*
 * Restores the saved dictionary and passes its "txvars" list to the kernel action for the current
 * user. A failed Assign is only reported as dropped, so the action is still called with what
 * `variables` then holds.
 */
#include "h/transactionvariables.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"

void RestoreTransactionVariables(const JuxLib::CJuxTransaction& transaction,
                                 const char* state_text) {
  JuxLib::CJuxDictionary state = JuxLib::CJuxRuntime::CreateDictionary();
  if (FAILED(state.Restore(state_text))) return;
  JuxLib::CJuxValueArray variables;
  DropResult("listing the state's transaction variables",
             variables.Assign(state.GetEntry("txvars"), JuxLib::CJuxType::DICTIONARY));
  ObjectCallAction_RestoreTransactionVariables(JuxLib::CJuxRuntime::GetCurrentUser(), transaction,
                                               variables);
}
