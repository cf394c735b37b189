#include "juxlib/cleantransaction.h"

#include "juxlib/storeaccess.h"
#include "juxlib/txstate.h"

#include <mutex>

namespace JuxLib {

bool ShowsCommittedState(const CJuxTransaction& transaction) {
  const JuxTransactionImp* tx = transaction.GetImp();
  if (tx == nullptr) return true;
  if (StoreAccess::IsPrivileged(tx)) return false;
  const std::lock_guard lock(tx->mutex);
  for (const ChangeSet& scope : tx->scopes) {
    if (!scope.empty()) return false;
  }
  return true;
}

}  // namespace JuxLib
