// A read view of the store: the committed state with one transaction's
// changes on top. The caller holds the locks (StoreLock); a view lives as
// long as that. Internal to the kernel.
#pragma once

#include "juxlib/readmostlymutex.h"
#include "juxlib/session.h"
#include "juxlib/store.h"
#include "juxlib/txstate.h"

#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace JuxLib {

struct StoreData;
struct StoredObject;

// The transaction's lock, then the store's shared lock: the order every
// reader and the committer keep.
class StoreLock {
 public:
  StoreLock(const StoreData& data, const JuxTransactionImp* tx);

 private:
  std::unique_lock<std::mutex> tx_;
  ReadMostlyMutex::SharedLock store_;
};

class StoreView {
 public:
  StoreView(const StoreData& data, const JuxTransactionImp* tx) : data_(data), tx_(tx) {}

  const JuxTransactionImp* GetTransaction() const { return tx_; }
  // The view finds `object` through its record, whatever else it looks up.
  void Remember(const ObjectRef& object);

  // Objects.
  bool Exists(const ObjectKey& key) const;
  ObjectId GetClass(const ObjectKey& key) const;
  // The list `key` holds for `attribute` itself (a version: its own record
  // only); null when no scope and no record sets it.
  const CJuxValue* FindStored(const ObjectKey& key, ObjectId attribute) const;
  // FindStored's entry, which also holds its first value.
  const AttributeEntry* FindStoredEntry(const ObjectKey& key, ObjectId attribute) const;
  // The entry of the stored list ReadList answers as it is; null when it
  // computes or falls back.
  const AttributeEntry* FindListed(const ObjectKey& key, ObjectId attribute) const;
  // The values of `attribute` (computed ones included); a version falls back
  // to its object. The empty list when none.
  CJuxValue ReadList(const ObjectKey& key, ObjectId attribute) const;
  // What `take` answers for the values ReadList answers. A stored list is
  // handed over in place: a copy would write its count, a cache line that
  // every thread reading the same model object shares.
  template <class Take>
  decltype(auto) VisitList(const ObjectKey& key, ObjectId attribute, Take take) const {
    if (const AttributeEntry* listed = FindListed(key, attribute)) return take(listed->List());
    if (!ComputesOrFallsBack(key, attribute)) return take(EmptyList());
    return take(ReadList(key, attribute));
  }
  // ReadList computes `attribute` of `key`, or falls back to the object of
  // a version, when nothing is stored.
  static bool ComputesOrFallsBack(const ObjectKey& key, ObjectId attribute);
  // The empty value list ReadList answers when nothing is stored.
  static const CJuxValue& EmptyList();
  // Value `index` of what ReadList answers; unset past its end.
  CJuxValue ReadElement(const ObjectKey& key, ObjectId attribute, std::uint32_t index) const;
  std::vector<ObjectId> ReadObjects(const ObjectKey& key, ObjectId attribute) const;
  // The objects `key` itself stores for `attribute` (no computed answer).
  std::vector<ObjectId> ReadObjectsStored(const ObjectKey& key, ObjectId attribute) const;
  bool ReadBoolean(const ObjectKey& key, ObjectId attribute) const;
  std::string ReadString(const ObjectKey& key, ObjectId attribute) const;
  VersionInfo GetVersion(const ObjectKey& key) const;
  // Every object id the view sees, in id order.
  std::vector<ObjectId> GetAllObjects() const;

  // Schema.
  // `classId` first, then its bases breadth first, each once.
  std::vector<ObjectId> GetAncestors(ObjectId class_id) const;
  bool IsDerivedFrom(ObjectId class_id, ObjectId base) const;
  bool HasClass(const ObjectKey& key, ObjectId class_id) const {
    return IsDerivedFrom(GetClass(key), class_id);
  }
  bool ClassDefines(ObjectId class_id, ObjectId attribute) const;
  std::optional<AttributeInfo> GetAttributeInfo(ObjectId attribute) const;

  // Access. `class_id` is the class of `key` as GetClass answers it (not 0):
  // the caller has looked it up already.
  bool CheckRight(const ObjectKey& key, ObjectId class_id, ObjectId right,
                  const SessionView& session) const;
  bool SubjectHasRight(const ObjectKey& key, ObjectId class_id, ObjectId right,
                       ObjectId subject) const;
  // What a read of `attribute` of `key` needs: the read right
  // (CheckRight) and the attribute in the class (ClassDefines).
  struct ReadCheck {
    bool readable = false;
    bool defined = false;
  };
  ReadCheck CheckReadable(const ObjectKey& key, ObjectId class_id, ObjectId attribute,
                          const SessionView& session) const;
  std::vector<ObjectId> GetUserRoles(ObjectId user) const;
  // `id` is `root` or lies below it through Meta::kShareChildren, in the
  // committed state. A tree of more than kMaxSharedTree objects is looked
  // at no further.
  static constexpr std::size_t kMaxSharedTree = 10000;
  bool IsInSharedTree(ObjectId root, ObjectId id) const;

  // Names and references.
  std::string GetName(const ObjectKey& key, ObjectId language) const;
  // The index of the entry of a multilingual list serving `language`; -1
  // for an empty list.
  std::int64_t PickLanguageEntry(const CJuxValue& list, ObjectId language) const;
  std::string PickLanguageText(const CJuxValue& list, ObjectId language) const;
  std::string GetReference(ObjectId id, bool with_version, bool simple) const;
  // The default component of the domain (a, b): the component object with
  // those domain ids and the lowest id; 0 when none.
  ObjectId GetDomainComponent(std::uint16_t major, std::uint16_t minor) const;
  // The object's component: its Meta::kObjComponent, else the default
  // component of its address's domain.
  ObjectId GetComponentOf(ObjectId id) const;
  ObjectId FindComponent(std::string_view reference) const;
  ObjectId FindByReference(std::string_view reference, ObjectId kind) const;
  // The object named `name` in `component` by the reference index; 0 when none.
  ObjectId FindInComponent(ObjectId component, const std::string& name) const;
  std::optional<ObjectKey> FindVersion(ObjectId id, const WytGuiBase::DateTime& stamp) const;

 private:
  // Schema answers may come from the caches of the committed state.
  bool UsesCaches() const { return tx_ == nullptr || !tx_->schema_changed; }
  // The system session and a privileged transaction hold every right.
  bool HoldsEveryRight(const SessionView& session) const {
    return session.system || (tx_ != nullptr && tx_->privileged);
  }
  std::unordered_set<ObjectId> CollectClassAttributes(ObjectId class_id) const;
  std::optional<AttributeInfo> ComputeAttributeInfo(ObjectId attribute) const;
  std::vector<ObjectId> ComputeAncestors(ObjectId class_id) const;
  std::vector<ObjectId> ComputeUserRoles(ObjectId user) const;
  // SubjectHasRight without the thread's memo.
  bool DecideRight(const ObjectKey& key, ObjectId class_id, ObjectId right, ObjectId subject) const;
  // The grants that name `target`.
  std::vector<ObjectId> GrantsOn(ObjectId target) const;
  // Some grant names `target` (GrantsOn without the copy).
  bool HasGrants(ObjectId target) const;
  // Every object some grant names.
  std::unordered_set<ObjectId> GrantTargets() const;
  // What governs access to `key` of class `class_id`: the object itself when
  // grants name it, else the nearest class of its chain that grants name; 0
  // when none.
  ObjectId GetGovernor(const ObjectKey& key, ObjectId class_id) const;
  ObjectId ComputeClassGovernor(ObjectId class_id) const;
  // A grant on `governor` gives `right` to `subject` or one of its roles.
  bool ComputeDecision(ObjectId governor, ObjectId right, ObjectId subject) const;
  // A visitor holds every right but the change right on what no grant
  // guards, reads the shared tree (0: none), and holds what grants give
  // Meta::kPublicVisitors.
  bool VisitorHasRight(const ObjectKey& key, ObjectId class_id, ObjectId right,
                       ObjectId share) const;
  ObjectId GetDefaultLanguage() const;
  // Makes sure the reference, component and grant indexes are built.
  void BuildIndexes() const;
  // The committed record of `key`; null when none. The view keeps the last
  // one found: a read asks for one object's class and values in turn.
  const StoredObject* FindCommitted(const ObjectKey& key) const;

  const StoreData& data_;
  const JuxTransactionImp* tx_;
  ObjectKey remembered_key_;
  const StoredObject* remembered_ = nullptr;
  mutable ObjectKey last_key_;
  mutable const StoredObject* last_ = nullptr;
};

// A view holding its locks.
class LockedStoreView : private StoreLock, public StoreView {
 public:
  LockedStoreView(const StoreData& data, const JuxTransactionImp* tx)
      : StoreLock(data, tx), StoreView(data, tx) {}
  LockedStoreView(const StoreData& data, const JuxTransactionImp* tx, const ObjectRef& object)
      : StoreLock(data, tx), StoreView(data, tx) {
    Remember(object);
  }
};

}  // namespace JuxLib
