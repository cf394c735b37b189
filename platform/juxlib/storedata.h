// The committed state of the store and the caches derived from it. Internal
// to the kernel.
#pragma once

#include "juxlib/readmostlymutex.h"
#include "juxlib/store.h"
#include "juxlib/txstate.h"

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace JuxLib {

struct StoredObject {
  ObjectId class_id = 0;
  CJuxObject handle;  // the record every handle of the object shares
  AttributeMap attributes;
  VersionInfo version;
};

struct VersionEntry {
  WytGuiBase::DateTime date;
  std::uint32_t number = 0;
};

// Answers about the committed schema; emptied by every commit that changes
// something. Readers share the lock: every request thread asks these on each
// access check.
struct StoreCaches {
  ReadMostlyMutex mutex;
  // Raised by every Clear, so that answers kept elsewhere (the actions'
  // bindings by class, each thread's memo of checks) know when to go.
  std::atomic<std::uint64_t> generation{0};
  // Set once the indexes below are built; read without the lock first.
  std::atomic<bool> indexed{false};
  // (component object, reference name) -> object.
  std::map<std::pair<ObjectId, std::string>, ObjectId> references;
  // Reference name -> objects of every component.
  std::unordered_map<std::string, std::vector<ObjectId>> names;
  // Domain (a, b) -> its default component: the one with the lowest id.
  std::map<std::pair<std::uint16_t, std::uint16_t>, ObjectId> domain_components;
  std::unordered_map<std::string, ObjectId> component_names;
  std::unordered_map<ObjectId, std::vector<ObjectId>> grants_by_target;
  ObjectId default_language = 0;
  std::unordered_map<ObjectId, std::vector<ObjectId>> ancestors;
  std::unordered_map<ObjectId, std::unordered_set<ObjectId>> class_attributes;
  std::unordered_map<ObjectId, std::optional<AttributeInfo>> attribute_infos;
  std::unordered_map<ObjectId, std::vector<ObjectId>> roles;
  // Class -> the class whose grants govern its instances (0: none).
  std::unordered_map<ObjectId, ObjectId> governors;
  // (governor, right, user) -> held.
  std::map<std::tuple<ObjectId, ObjectId, ObjectId>, bool> decisions;

  void Clear();
};

// What Store::TakeSnapshot keeps of the committed state.
struct StoreSnapshot {
  std::unordered_map<ObjectKey, StoredObject, ObjectKeyHash> objects;
  std::unordered_map<ObjectId, std::vector<VersionEntry>> versions;
  std::uint32_t next_runtime = 1;
};

// The snapshot the store was last taken as or restored from, and the
// generation and numbering it had then.
struct SnapshotMark {
  const StoreSnapshot* snapshot = nullptr;
  std::uint64_t generation = 0;
  std::uint32_t next_runtime = 0;
};

struct StoreData {
  mutable ReadMostlyMutex mutex;
  std::unordered_map<ObjectKey, StoredObject, ObjectKeyHash> objects;
  // Versions of each object, oldest date first.
  std::unordered_map<ObjectId, std::vector<VersionEntry>> versions;
  std::atomic<std::uint32_t> next_runtime{1};
  mutable StoreCaches caches;
  bool pin_model_objects = false;  // see Store::PinModelObjects
  SnapshotMark snapshot_mark;
  std::vector<std::unique_ptr<StoreSnapshot>> snapshots;  // see Store::TakeSnapshot
};

}  // namespace JuxLib
