// The engine's own transaction variable: value lists kept with the request's
// kernel transaction under the component object JUX.1.1001.1.32400
// (JuxRef_TxVarEngine), one per slot. The slots the steps use:
//
//   2   boolean      the pending-changes marker: while it is set, its value
//                    says whether a commit had changes, in place of the
//                    transaction's "modified" answer
//   7   object list  objects to delete (merged into "sys_objectstodelete")
//   9   object list  further objects to delete (the same)
//   10  aggregates   the breadcrumb entries (JUX.1.1001.1.156375) the state's
//                    "bc" text restores (FillBcList)
#pragma once

#include "viewtree/history/breadcrumbentry.h"

#include <cstdint>

enum EngineTxSlot : std::uint32_t {
  kTxSlotPendingChanges = 2,
  kTxSlotObjectsToDelete = 7,
  kTxSlotMoreObjectsToDelete = 9,
  kTxSlotBreadcrumb = kBreadcrumbTxSlot,
};
