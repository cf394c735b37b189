#include "appstate/transactionrestoreerror.h"

#include "appstate/restorereport.h"
#include "h/engineevents.h"

HRESULT HandleTransactionRestoreError(CZIRKControl*, const JuxLib::CJuxTransaction&,
                                      HRESULT failure, std::string_view backup) {
  RestoreReport(failure, backup)
      .Write(kEventRestoreStateTransaction, "Error restoring transaction state");
  return failure;
}
