/*
 * Turns the first error line a store left in the transaction into a text and an object for the
 * caller, then clears the lines and backs the transaction up.
 */
#include "posted/inplaceaggregateline.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "posted/inplacecommit.h"
#include "viewcache/transactionmessages.h"

HRESULT ReadInplaceAggregateLine(ViewProcessContext& context,
                                 const JuxLib::CJuxTransaction& transaction,
                                 InplaceLineError& error) {
  // Blank from the start, so a failed read hands back no text.
  error = InplaceLineError();
  JuxLib::CJuxValueArray lines;
  const HRESULT read = lines.AssignOrEmpty(GetTransactionMessages(transaction));
  if (FAILED(read)) return read;
  if (lines.GetCount() == 0) return transaction.IsModified() ? S_OK : S_FALSE;
  const JuxLib::CJuxAggregate line = JuxLib::CJuxAggregate::FromValue(lines[0]);
  error.text = AggregateGetString_txmessagetext(line);
  error.object = AggregateGetObject_txmessageerror(line);
  // The handle clears the variable of the transaction it shares.
  JuxLib::CJuxTransaction shared = transaction;
  // Clearing comes before the backup, so the transaction kept for the next request no longer
  // carries the lines just reported.
  DropResult("clearing the cell's error lines", ClearTransactionMessages(shared));
  DropResult("backing up a cell's error line", KeepInplaceTransaction(context, transaction));
  return E_FAIL;
}
