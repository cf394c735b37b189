// The kernel's inner door to the store: what transactions and the model
// loader do that callers outside the kernel never may. Not for use outside
// platform/juxlib.
#pragma once

#include "juxlib/store.h"
#include "juxlib/txstate.h"

#include <optional>
#include <string>
#include <vector>

namespace JuxLib {

class StoreAccess {
 public:
  // Applies a root change set to the committed state at once, as one step
  // that readers see whole. A change to an object that a commit in between
  // deleted applies nothing: the set stays as it was and the object's key
  // is the answer (a lost update refused, not a change dropped).
  static std::optional<ObjectKey> Apply(ChangeSet& changes);
  // A new object (or version: key.version != 0, of an existing object) in
  // `transaction`'s innermost scope. Fails with E_INVALIDARG when the key is
  // taken or a version's object does not exist. The class is not checked:
  // callers make sure it is a class before they commit (a model may create
  // a class after its instances).
  // `handle`, when given, receives the new object.
  static HRESULT Create(const CJuxTransaction& transaction, const ObjectKey& key, ObjectId class_id,
                        const VersionInfo& version, CJuxObject* handle = nullptr);
  // Sets a list as it is, without conversion or checks: for lists the
  // kernel made itself.
  static HRESULT WriteRaw(const CJuxTransaction& transaction, const ObjectKey& key,
                          ObjectId attribute, CJuxValue list);
  // Whether `id` is an instance of `classId` as `transaction` sees the
  // classes, its own new ones included.
  static bool HasClass(const CJuxTransaction& transaction, ObjectId id, ObjectId class_id);
  // Attribute definitions as `transaction` sees them.
  static std::optional<AttributeInfo> GetAttributeInfo(const CJuxTransaction& transaction,
                                                       ObjectId attribute);
  // Checks restored changes as if the current session made them now: new
  // objects of classes, deletions and writes the session's rights allow,
  // values converted as Write converts them (the lists are replaced by
  // their converted form). On failure raises the error the change would
  // have met and returns its code; `scopes` are then unusable.
  static HRESULT CheckRestored(std::vector<ChangeSet>& scopes);
  // Whether the committed state has `id`.
  static bool IsCommitted(ObjectId id);
  // Marks the transaction as the kernel's own: no access checks.
  static void SetPrivileged(const CJuxTransaction& transaction, bool privileged);
  // Whether the transaction is the kernel's own.
  static bool IsPrivileged(const JuxTransactionImp* tx);
  // The name of `id` in the committed state as refusals give it: in the
  // store's default language, whatever the session's rights.
  static std::string GetRefusalName(ObjectId id);
};

}  // namespace JuxLib
