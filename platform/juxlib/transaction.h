// Kernel transactions.
//
// A transaction collects changes (attribute values, created and deleted
// objects) over the committed store; reads through it see its own changes
// and the committed state for the rest, nothing of other live transactions.
// A thread may hold any number of transactions at once.
//
// Scopes: OpenScope pushes a nested scope (the transaction is then a clone,
// IsClone). Commit and Abort act on the innermost scope: in a nested scope
// Commit hands its changes to the enclosing one and Abort drops them; the
// scope itself stays open until CloseScope, which drops what it still holds.
// Without a nested scope Commit applies the changes to the store, where every
// other transaction sees them from then on, and Abort drops them. Releasing
// the last handle of a transaction drops what it did not commit.
//
// Variables: value lists kept with the transaction, keyed by (component
// object, number); each remembers the type object it was last set with. The
// values stay as given, except that contents are left out (of the list and
// of the fields of aggregates in it; dictionaries are shared and keep
// theirs): variables outlive the files of contents. Reads answer the values
// as they were set, whatever type they name. Commit and Abort leave
// variables alone; Backup does not carry them.
//
// Backup and Restore: Backup writes the changes of every scope as one text
//     JUXTX2;<user id, 16 hex digits>;<checksum, 16 hex digits>#<changes>
// bound to the session's user at the time of the backup; <changes> is empty
// when the transaction has none (the text then ends with "#") and otherwise
// a base64url text. The checksum (FNV-1a 64 over the
// user field and the changes) lets Restore refuse a damaged text. Restore
// replaces the transaction's scopes and changes by those of the text, or
// changes nothing and fails with the kernel error (kernelerror.h)
//   Meta::kErrRestoreNoChanges   the text holds no changes
//   Meta::kErrRestoreOtherUser   it was written for another user
//   Meta::kErrRestoreDamaged     a damaged, foreign or stale text
// The text may come from outside, and its checksum guards against damage,
// not forgery: every change it holds is checked again as if the session made
// it now (rights, attributes of the class, values), and one that would be
// refused fails the restore with the error the write would meet. Objects
// the text created keep their addresses.
//
// The handle: {status, counted implementation}; a copy adds a reference to
// the same transaction. The default handle is null: reads through it see
// the committed state, writes fail with E_POINTER.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/address.h"

#include <cstdint>
#include <string_view>

namespace JuxLib {

struct JuxTransactionImp;

// Counts of transactions held by handles; the last Unlink drops the
// transaction's uncommitted changes. Null is ignored.
using JuxTransactionEx = JuxRecordEx<JuxTransactionImp>;

class CJuxTransaction {
 public:
  // Creation methods.
  static constexpr int kCreateNew = 1;

  // The null transaction.
  CJuxTransaction() noexcept = default;
  // A new, empty transaction (any creation method makes one).
  explicit CJuxTransaction(int create_method);
  CJuxTransaction(const CJuxTransaction& other) noexcept;
  CJuxTransaction(CJuxTransaction&& other) noexcept;
  CJuxTransaction& operator=(const CJuxTransaction& other) noexcept;
  CJuxTransaction& operator=(CJuxTransaction&& other) noexcept;
  ~CJuxTransaction();

  HRESULT GetStatus() const { return status_; }
  JuxTransactionImp* GetImp() const { return imp_; }
  bool IsNull() const { return imp_ == nullptr; }

  // Flags are accepted for the callers' sake (64 "commit directly", 0x241
  // in place); every commit is direct. A commit of the root scope leaves the
  // objects it created or changed in the kernel's variable
  // kTouchedObjectsVariable (of Meta::kTxVarKernel, an object list). A change
  // to an object another commit deleted meanwhile fails the whole commit
  // with Meta::kErrNoObject naming it; nothing is applied and the
  // transaction keeps its changes, to be aborted or backed up.
  static constexpr std::uint32_t kTouchedObjectsVariable = 28;
  HRESULT Commit(std::uint32_t flags = 0);
  HRESULT Abort();
  HRESULT OpenScope();
  // E_UNEXPECTED without a nested scope.
  HRESULT CloseScope();
  // Some scope holds a change.
  bool IsModified() const;
  // A nested scope is open.
  bool IsClone() const;
  // Nested scopes open.
  std::uint32_t GetScopeDepth() const;

  // The backup text as a string value; an error value when it cannot be
  // written.
  CJuxString Backup() const;
  // `flag` is accepted for the callers' sake; see above.
  HRESULT Restore(std::string_view text, std::uint32_t flag = 0);
  HRESULT Restore(const CJuxValue& text, std::uint32_t flag = 0);

  // Objects.
  // A new object of the class in the run-time component; blank on failure
  // (no class, null transaction).
  CJuxObject CreateObject(const CJuxObject& class_object);
  HRESULT DeleteObject(const CJuxObject& object);
  // Created / deleted in this transaction and not yet committed.
  bool IsCreated(const CJuxObject& object) const;
  bool IsDeleted(const CJuxObject& object) const;
  // Some scope holds a change of `attribute` of `object` not yet committed.
  bool IsChanged(const CJuxObject& object, const CJuxObject& attribute) const;
  // Keeps a new object when the transaction commits; S_OK for any object
  // the transaction sees, else the error Meta::kErrNoObject.
  HRESULT Persist(const CJuxObject& object);

  // Variables, keyed by (component, id). The type remembered with a
  // variable is the one it was last set with.
  CJuxValue GetVariable(const CJuxObject& component, std::uint32_t id,
                        const CJuxObject& type) const;
  // Element `index`; blank when missing.
  CJuxValue GetVariableValue(const CJuxObject& component, std::uint32_t id, const CJuxObject& type,
                             std::uint32_t index = 0) const;
  HRESULT SetVariable(const CJuxObject& component, std::uint32_t id, const CJuxObject& type,
                      const CJuxValue& list);
  // Writes element `index` (the count appends; blank removes the element).
  HRESULT SetVariableValue(const CJuxObject& component, std::uint32_t id, const CJuxObject& type,
                           const CJuxValue& value, std::uint32_t index = 0);
  bool HasVariableValue(const CJuxObject& component, std::uint32_t id,
                        const CJuxObject& type) const;
  HRESULT ClearVariable(const CJuxObject& component, std::uint32_t id);
  CJuxObject GetVariableTypeDefinition(const CJuxObject& component, std::uint32_t id) const;

 private:
  HRESULT status_ = E_POINTER;
  JuxTransactionImp* imp_ = nullptr;
};

}  // namespace JuxLib
