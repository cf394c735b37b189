// The transaction state use cases that the kernel calls while an
// application runs (appstate/transactionstate.h). Each works on the request
// running on the thread; without one the engine error "cannot access
// control" is raised and nothing else happens (result S_OK); a request
// object that hands out no control gives E_POINTER.
//
//   OVTZIRKBackupStateTransaction   1: out string, the tagged token or backup
//                                   of the method's transaction ("tx");
//                                   blank and the failure when the backup
//                                   fails
//   OVTZIRKRestoreStateTransaction  1: string, what the backup gave;
//                                   2: boolean restore flag (unset: false);
//                                   the restore's result
//   OVTZIRKOpenTransactionVariables 1: string, the tagged transaction
//                                   variables of a page ("s5"); out 2:
//                                   string, their text once the tag
//                                   verified for the current user within
//                                   the transaction validity; a refused
//                                   part is the kernel error of a refused
//                                   state part, 2 unset. Needs no request
//   OVTZIRKCleanupState             1: string; removes the entry; S_OK
//   OVTZIRKKeepAliveState           1: string; extends the entry; S_OK
#pragma once

#include "h/ovtexport.h"
#include "juxlib/method.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKBackupStateTransaction(JuxLib::CJuxObject* object,
                                                           JuxLib::CJuxTransaction* transaction,
                                                           JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKRestoreStateTransaction(JuxLib::CJuxObject* object,
                                                            JuxLib::CJuxTransaction* transaction,
                                                            JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKOpenTransactionVariables(JuxLib::CJuxObject* object,
                                                             JuxLib::CJuxTransaction* transaction,
                                                             JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKCleanupState(JuxLib::CJuxObject* object,
                                                 JuxLib::CJuxTransaction* transaction,
                                                 JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKKeepAliveState(JuxLib::CJuxObject* object,
                                                   JuxLib::CJuxTransaction* transaction,
                                                   JuxLib::CJuxMethod* method);
