// The state of a transaction: one change set per scope (the root first) and
// the variables. Internal to the kernel: the store reads through it and
// applies the root change set on commit.
#pragma once

#include "juxlib/attributemap.h"
#include "juxlib/changelock.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace JuxLib {

struct ObjectKeyHash {
  std::size_t operator()(const ObjectKey& key) const {
    return std::hash<ObjectId>()(key.id) ^ (std::size_t{key.version} * 0x9e3779b97f4a7c15ull);
  }
};

struct ObjectChange {
  bool created = false;
  bool deleted = false;
  ObjectId class_id = 0;  // of a created object
  CJuxObject handle;      // of a created object: the record its values share
  VersionInfo version;    // of a created version
  AttributeMap attributes;
};

using ChangeSet = std::unordered_map<ObjectKey, ObjectChange, ObjectKeyHash>;

// `inner`'s changes on top of `outer`'s: what outer holds after an inner
// scope commits.
void MergeChanges(ChangeSet& outer, ChangeSet&& inner);

struct TxVariable {
  CJuxValue list;
  ObjectId type = 0;
};

struct JuxTransactionImp {
  std::int32_t refs = 1;  // first: the counted-block rule
  mutable std::mutex mutex;
  std::vector<ChangeSet> scopes = std::vector<ChangeSet>(1);
  std::map<std::pair<ObjectId, std::uint32_t>, TxVariable> variables;
  // The kernel's own transaction (model loading): no access checks.
  bool privileged = false;
  // Some change may touch classes, attribute definitions, references,
  // components, roles or grants: schema answers then bypass the caches of
  // the committed state.
  bool schema_changed = false;
  // The change locks the transaction holds (changelock.h), released when
  // its root scope commits or aborts.
  std::vector<std::unique_ptr<ChangeLockHold>> change_locks;
};

}  // namespace JuxLib
