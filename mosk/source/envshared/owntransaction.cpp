/*
 * Ties a transaction to a scope, so that an early return aborts it.
 */
#include "envshared/owntransaction.h"

#include "h/droppedresult.h"

namespace EnvShared {

OwnTransaction::OwnTransaction() : transaction_(JuxLib::CJuxTransaction::kCreateNew) {}

OwnTransaction::~OwnTransaction() {
  if (!committed_) DropResult("aborting an own transaction", transaction_.Abort());
}

HRESULT OwnTransaction::Commit() {
  const HRESULT committed = transaction_.Commit();
  // A failed commit leaves this false, and the destructor still aborts.
  committed_ = SUCCEEDED(committed);
  return committed;
}

}  // namespace EnvShared
