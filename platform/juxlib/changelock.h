// Change locks of object attributes: a transaction that is about to
// rewrite an attribute as a whole (read it, change the copy, write it back)
// holds the attribute's lock until it commits or aborts, so that two such
// writers in one process are ordered and the later one reads what the
// earlier one committed: the later write wins, never a mix of the two.
//
// A lock is held by a thread through one or more of its transactions and
// is re-entrant on that thread (a writer may open a transaction of its own
// while its caller's holds the lock). Another thread waits for the lock at
// most kChangeLockWait and is then refused with E_ABORT.
#pragma once

#include "com/hresult.h"
#include "juxlib/address.h"

#include <chrono>

namespace JuxLib {

class CJuxTransaction;

inline constexpr std::chrono::seconds kChangeLockWait{10};

// The lock of (`object`, `attribute`), held by `transaction` until its root
// scope commits or aborts or the transaction ends. E_POINTER for the null
// transaction, E_ABORT when the wait ran out; S_OK when the transaction
// already holds it.
[[nodiscard]] HRESULT HoldChangeLock(const CJuxTransaction& transaction, ObjectId object,
                                     ObjectId attribute);

// A hold of one lock, kept by the transaction's state; releasing it (its
// end) lets a waiting thread in once the owning thread holds the lock no
// more.
class ChangeLockHold {
 public:
  ChangeLockHold(ObjectId object, ObjectId attribute) : object_(object), attribute_(attribute) {}
  ~ChangeLockHold();
  ChangeLockHold(const ChangeLockHold&) = delete;
  ChangeLockHold& operator=(const ChangeLockHold&) = delete;

  bool Holds(ObjectId object, ObjectId attribute) const {
    return object_ == object && attribute_ == attribute;
  }

 private:
  ObjectId object_;
  ObjectId attribute_;
};

}  // namespace JuxLib
