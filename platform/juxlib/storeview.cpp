/*
 * Answers reads for one view of a store: a value is sought in the transaction's scopes from the
 * newest back, then in the committed objects, and a few attributes are computed instead. On these
 * reads rest the schema answers (ancestors, attributes), the access decisions, and the lookups by
 * name. Derived answers are kept in maps shared under one lock, and the busiest ones also in a
 * memo per thread that is dropped when the schema generation changes. Lookups by name, component
 * or grant need the indexes, which are built from committed data on first use and again after a
 * clear.
 */
#include "juxlib/storeview.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"
#include "juxlib/generationmemo.h"
#include "juxlib/metamodel.h"
#include "juxlib/objectimp.h"
#include "juxlib/storedata.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <deque>
#include <optional>

namespace JuxLib {
namespace {

// Looks `key` up in the cache map under the shared cache lock and answers
// `use` of the entry; computes and inserts the answer when missing. The
// computation runs without the lock.
template <class Map, class Compute, class Use>
auto UseCached(StoreCaches& caches, Map& map, const typename Map::key_type& key, Compute compute,
               Use use) {
  {
    // The lock ends with this block because the computation may need the same mutex: computing an
    // attribute's info asks for ancestors, which are cached here too. Holding it across would make
    // the thread wait for itself.
    std::shared_lock lock(caches.mutex);
    auto it = map.find(key);
    // The entry is used while the lock is held, and the result is returned by value, so that the
    // entry itself need not outlive the lock.
    if (it != map.end()) return use(it->second);
  }
  auto value = compute();
  std::unique_lock lock(caches.mutex);
  // If another thread inserted the key meanwhile, emplace keeps that entry and drops this value;
  // both threads then answer from the same entry.
  return use(map.emplace(key, std::move(value)).first->second);
}

// Copies the whole entry out under the lock. Callers that need just a membership test use
// UseCached directly and spare the copy of a list or set.
template <class Map, class Compute>
typename Map::mapped_type Cached(StoreCaches& caches, Map& map, ObjectId key, Compute compute) {
  return UseCached(caches, map, key, compute,
                   [](const typename Map::mapped_type& value) { return value; });
}

struct KindEntry {
  ObjectId kind;
  CJuxType type;
};
// ComputeAttributeInfo takes the first entry the attribute's class derives from, so a kind that
// derives from another listed kind has to stand before it.
constexpr KindEntry kKinds[] = {
    {Meta::kStringAttribute, CJuxType::STRING},
    {Meta::kIntegerAttribute, CJuxType::INTEGER},
    {Meta::kFloatAttribute, CJuxType::FLOAT},
    {Meta::kBooleanAttribute, CJuxType::BOOLEAN},
    {Meta::kDateTimeAttribute, CJuxType::DATETIME},
    {Meta::kContentAttribute, CJuxType::CONTENT},
    {Meta::kEnumAttribute, CJuxType::ENUM},
    {Meta::kObjectAttribute, CJuxType::OBJECT},
    {Meta::kAggregateAttribute, CJuxType::AGGREGATE},
    {Meta::kDictionaryAttribute, CJuxType::DICTIONARY},
};

bool Contains(const std::vector<ObjectId>& ids, ObjectId id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Each thread keeps the schema answers it met, for the schema generation it
// saw them in, so that the checks of every read take no shared lock: the
// shared caches above are touched once per thread and generation.
struct ThreadSchemaMemo {
  // The kind of answer and the four ids it depends on.
  using Key = std::array<ObjectId, 5>;
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      std::size_t hash = 0;
      // The product is formed before the xor, so the position of a part counts and the same ids in
      // another order normally hash differently.
      for (ObjectId part : key) hash = hash * 1000003 ^ std::hash<ObjectId>()(part);
      return hash;
    }
  };
  // Enough for the objects a request reads; more starts afresh.
  GenerationMemo<Key, bool, KeyHash, 4096> answers;
  // The answers met last, by hash: a run of reads asks the same few
  // questions over and over, and this spares them the map.
  struct Recent {
    Key key{};
    bool answer = false;
    // Tells a filled slot from a fresh one, whose default key must not count as a hit.
    bool set = false;
  };
  // Goes with the shift by 58 in Answer: 64 - 58 leaves 6 bits, so indexes 0 to 63. Change both
  // together.
  static constexpr std::size_t kRecent = 64;  // the index takes 6 bits
  std::array<Recent, kRecent> recent{};
  // The objects grants name: every right check asks about its object, and a
  // model has few of them. The filter (a bit per hash) answers most objects
  // without the set.
  std::optional<std::unordered_set<ObjectId>> granted;
  // Several ids may share a bit. A clear bit proves that no grant names the object; a set bit
  // still needs the lookup in the set.
  std::bitset<4096> granted_filter;
  // The read checks met last, for objects no grant names: a read's two
  // answers depend on the class, the attribute and who reads.
  struct RecentRead {
    // Zero marks a slot not filled yet. Read accepts no hit for class 0, so a check for a missing
    // object is computed each time.
    ObjectId class_id = 0;
    ObjectId attribute = 0;
    ObjectId subject = 0;
    bool open = false;
    StoreView::ReadCheck check;
  };
  // Goes with the shift by 56 in Read, which leaves indexes 0 to 255.
  static constexpr std::size_t kRecentReads = 256;  // the index takes 8 bits
  std::array<RecentRead, kRecentReads> reads{};

  // The memo for `generation`: emptied when the schema moved on.
  static ThreadSchemaMemo& For(std::uint64_t generation) {
    ThreadSchemaMemo& memo = Current();
    if (memo.answers.HoldFor(generation)) {
      memo.recent.fill({});
      memo.reads.fill({});
      // The filter may keep its old bits here: with the set gone, the next call of Granted
      // rebuilds both before it tests anything.
      memo.granted.reset();
    }
    return memo;
  }

  // The thread's memo. Every read asks for it twice: the pointer is
  // constant-initialised, so that a call fetches the thread's storage once
  // and checks no guard.
  static ThreadSchemaMemo& Current() {
    thread_local ThreadSchemaMemo* current = nullptr;
    if (current == nullptr) {
      thread_local ThreadSchemaMemo memo;
      current = &memo;
    }
    return *current;
  }

  template <class Collect>
  bool Granted(ObjectId target, Collect collect) {
    // Unset means not collected for this generation yet. An empty set is a valid answer and is not
    // collected again.
    if (!granted) {
      granted = collect();
      granted_filter.reset();
      for (ObjectId id : *granted) granted_filter.set(FilterBit(id));
    }
    return granted_filter.test(FilterBit(target)) && granted->contains(target);
  }

  static std::size_t FilterBit(ObjectId id) {
    // The top 12 bits of the product, 0 to 4095, which is the size of granted_filter; the shift
    // and that size must change together.
    return (static_cast<std::uint64_t>(id) * 0x9e3779b97f4a7c15ull) >> 52;
  }

  // The answers of a read check for an object no grant names.
  template <class Compute>
  StoreView::ReadCheck Read(ObjectId class_id, ObjectId attribute, ObjectId subject, bool open,
                            Compute compute) {
    // For class 2, attribute 3 and subject 5 this gives (2 * 31 + 3) * 31 + 5 = 2020, which the
    // multiplication below spreads over the high bits. The open flag is not hashed but is
    // compared, so an open session and a user with the same ids share a slot without sharing an
    // answer.
    const std::uint64_t hash =
        (static_cast<std::uint64_t>(class_id) * 31 + attribute) * 31 + subject;
    RecentRead& slot = reads[(hash * 0x9e3779b97f4a7c15ull) >> 56];
    if (slot.class_id == class_id && slot.attribute == attribute && slot.subject == subject &&
        slot.open == open && class_id != 0) {
      return slot.check;
    }
    // The computation comes back to this memo through CheckRight and ClassDefines. The slot
    // reference survives that because the slots are a fixed array that doesn't move.
    slot = {class_id, attribute, subject, open, compute()};
    return slot.check;
  }

  template <class Compute>
  bool Answer(const Key& key, Compute compute) {
    // The high bits of a multiplicative hash: the low ones of ids repeat.
    Recent& slot = recent[(KeyHash()(key) * 0x9e3779b97f4a7c15ull) >> 58];
    // The whole key is compared, since different keys can fall on one slot. A collision costs a
    // lookup in the larger memo and then replaces the slot.
    if (slot.set && slot.key == key) return slot.answer;
    const bool answer = answers.FindOrKeep(key, compute);
    slot = {key, answer, true};
    return answer;
  }
};

// Kinds of memo entries, as the first part of the key.
constexpr ObjectId kMemoClassDefines = 0;
// Such a key goes on with the object's id (0 if no grant names it), its class, the right and the
// subject.
constexpr ObjectId kMemoRight = 1;

// Entries that yield no object key are skipped, so the result can be shorter than the list. A
// version in the key is dropped: just the id is kept.
std::vector<ObjectId> ObjectsOf(const CJuxValue& list) {
  const CJuxValue* data = CJuxValueArray::GetData(list);
  std::vector<ObjectId> ids;
  for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
    if (auto object = Store::KeyOf(data[i])) ids.push_back(object->id);
  }
  return ids;
}

}  // namespace

// Empties all derived answers in one step under the exclusive lock. A map added to the caches must
// be cleared here as well, or it would go on answering for the old schema.
void StoreCaches::Clear() {
  std::unique_lock lock(mutex);
  // Makes each thread's memo stale: the thread notices the new number at its next
  // ThreadSchemaMemo::For and starts afresh.
  generation.fetch_add(1, std::memory_order_release);
  // Sends the next BuildIndexes through the objects again; without it the emptied indexes would
  // pass as complete.
  indexed.store(false, std::memory_order_release);
  references.clear();
  names.clear();
  domain_components.clear();
  component_names.clear();
  grants_by_target.clear();
  default_language = 0;
  ancestors.clear();
  class_attributes.clear();
  attribute_infos.clear();
  roles.clear();
  governors.clear();
  decisions.clear();
}

namespace {

// The transaction's lock, taken before the store's.
std::unique_lock<std::mutex> LockTransaction(const JuxTransactionImp* tx) {
  // Without a transaction the returned lock owns no mutex, and releasing it does nothing.
  return tx != nullptr ? std::unique_lock(tx->mutex) : std::unique_lock<std::mutex>();
}

}  // namespace

// Members are initialised in the order of their declaration, not of this list, so tx_ has to be
// declared before store_ for the transaction to be locked first.
StoreLock::StoreLock(const StoreData& data, const JuxTransactionImp* tx)
    : tx_(LockTransaction(tx)), store_(data.mutex) {}

// ---- Objects

bool StoreView::Exists(const ObjectKey& key) const { return GetClass(key) != 0; }

// Gives 0 for an object that doesn't exist in this view, which is what Exists builds on.
ObjectId StoreView::GetClass(const ObjectKey& key) const {
  // A version counts only while its object does: deleting the unversioned object in the
  // transaction hides its versions too. The inner call has version 0, so the recursion ends there.
  if (key.version != 0 && GetClass(ObjectKey{key.id, 0}) == 0) return 0;
  if (tx_ != nullptr) {
    for (auto scope = tx_->scopes.rbegin(); scope != tx_->scopes.rend(); ++scope) {
      auto it = scope->find(key);
      if (it == scope->end()) continue;
      if (it->second.deleted) return 0;
      // A change that neither deleted nor created the object altered just its attributes, so the
      // search for the class goes on in older scopes and then in the committed data.
      if (it->second.created) return it->second.class_id;
    }
  }
  const StoredObject* object = FindCommitted(key);
  return object != nullptr ? object->class_id : 0;
}

// Lets later reads of this object skip the map lookup. The stored record is pointed to, not
// copied, so it must stay in place while the view uses it.
void StoreView::Remember(const ObjectRef& object) {
  if (object.record == nullptr || object.record->stored == nullptr) return;
  remembered_key_ = object.record->key;
  remembered_ = object.record->stored;
}

// Two shortcuts of one entry each come before the map: the object handed to Remember and the one
// found last. A miss isn't kept. Because this const method writes the last entry without a lock,
// threads must not share a view at the same time.
const StoredObject* StoreView::FindCommitted(const ObjectKey& key) const {
  if (remembered_ != nullptr && remembered_key_ == key) return remembered_;
  if (last_ != nullptr && last_key_ == key) return last_;
  auto it = data_.objects.find(key);
  if (it == data_.objects.end()) return nullptr;
  last_key_ = key;
  last_ = &it->second;
  return last_;
}

// The pointer leads into the transaction's or the store's own data. Null means that nothing is
// stored under this exact key; no fallback is tried here.
const CJuxValue* StoreView::FindStored(const ObjectKey& key, ObjectId attribute) const {
  const AttributeEntry* entry = FindStoredEntry(key, attribute);
  return entry != nullptr ? &entry->List() : nullptr;
}

const AttributeEntry* StoreView::FindStoredEntry(const ObjectKey& key, ObjectId attribute) const {
  if (tx_ != nullptr) {
    for (auto scope = tx_->scopes.rbegin(); scope != tx_->scopes.rend(); ++scope) {
      auto it = scope->find(key);
      if (it == scope->end()) continue;
      const ObjectChange& change = it->second;
      // A deletion in a newer scope hides whatever older scopes or the store still hold for the
      // object.
      if (change.deleted) return nullptr;
      auto value = change.attributes.Find(attribute);
      if (value != change.attributes.end()) return &*value;
      // The object began in this scope, so older data under the same key belongs to a former
      // object and must not show through. The scope's own attributes are looked at first, as they
      // may hold the value.
      if (change.created) return nullptr;
    }
  }
  const StoredObject* object = FindCommitted(key);
  if (object == nullptr) return nullptr;
  auto value = object->attributes.Find(attribute);
  return value != object->attributes.end() ? &*value : nullptr;
}

CJuxValue StoreView::ReadList(const ObjectKey& key, ObjectId attribute) const {
  // The class and the address are derived from the object itself; an entry stored under these
  // attributes would be ignored.
  if (attribute == Meta::kObjClass) {
    const ObjectId class_id = GetClass(key);
    CJuxValueArray list;
    if (class_id != 0)
      DropResult("appending to list", list.Append(Store::Get().MakeObject(class_id)));
    return list;
  }
  if (attribute == Meta::kObjAddress) {
    return CJuxValueArray::FromString(
        CJuxString::FromCStr(Address::FromID(key.id).ToString().c_str()));
  }
  const CJuxValue* stored = FindStored(key, attribute);
  // A stored component wins. Otherwise GetComponentOf derives it, looking first at the unversioned
  // object and then at the domain in the address.
  if (stored == nullptr && attribute == Meta::kObjComponent) {
    const ObjectId component = GetComponentOf(key.id);
    CJuxValueArray list;
    if (component != 0)
      DropResult("appending to list", list.Append(Store::Get().MakeObject(component)));
    return list;
  }
  // A version that doesn't hold the attribute shows the value of the unversioned object. This
  // comes after the component case, which handles versions by itself.
  if (stored == nullptr && key.version != 0) stored = FindStored(ObjectKey{key.id, 0}, attribute);
  return stored != nullptr ? *stored : CJuxValueArray();
}

// Tells whether a missing entry still leaves something for ReadList to find. If not, ReadElement
// can answer at once without building a list.
bool StoreView::ComputesOrFallsBack(const ObjectKey& key, ObjectId attribute) {
  return attribute == Meta::kObjClass || attribute == Meta::kObjAddress ||
         attribute == Meta::kObjComponent || key.version != 0;
}

// One list for the whole process, so a reference to it stays valid after the call.
const CJuxValue& StoreView::EmptyList() {
  static const CJuxValue kEmpty = CJuxValueArray();
  return kEmpty;
}

CJuxValue StoreView::ReadElement(const ObjectKey& key, ObjectId attribute,
                                 std::uint32_t index) const {
  if (const AttributeEntry* entry = FindListed(key, attribute)) {
    return index == 0 ? entry->First() : GetListElement(entry->List(), index);
  }
  // For plain attributes of an unversioned object, no stored entry means no value, and ReadList
  // has nothing to add.
  if (!ComputesOrFallsBack(key, attribute)) return CJuxValue();
  return GetListElement(ReadList(key, attribute), index);
}

// Class and address are left out because ReadList computes them regardless of what is stored. The
// component is not, since a stored one wins. Null therefore doesn't yet mean that the value is
// empty.
const AttributeEntry* StoreView::FindListed(const ObjectKey& key, ObjectId attribute) const {
  if (attribute == Meta::kObjClass || attribute == Meta::kObjAddress) return nullptr;
  return FindStoredEntry(key, attribute);
}

std::vector<ObjectId> StoreView::ReadObjects(const ObjectKey& key, ObjectId attribute) const {
  return VisitList(key, attribute, ObjectsOf);
}

// Reads without any fallback. GetComponentOf depends on that: ReadList would derive a missing
// component by calling GetComponentOf again, without end.
std::vector<ObjectId> StoreView::ReadObjectsStored(const ObjectKey& key, ObjectId attribute) const {
  const CJuxValue* list = FindStored(key, attribute);
  return list != nullptr ? ObjectsOf(*list) : std::vector<ObjectId>();
}

bool StoreView::ReadBoolean(const ObjectKey& key, ObjectId attribute) const {
  return VisitList(key, attribute, [](const CJuxValue& list) { return list.ToBoolean(); });
}

std::string StoreView::ReadString(const ObjectKey& key, ObjectId attribute) const {
  return VisitList(key, attribute,
                   [](const CJuxValue& list) { return std::string(CJuxString::GetChars(list)); });
}

VersionInfo StoreView::GetVersion(const ObjectKey& key) const {
  if (key.version == 0) return {};
  if (tx_ != nullptr) {
    for (auto scope = tx_->scopes.rbegin(); scope != tx_->scopes.rend(); ++scope) {
      auto it = scope->find(key);
      // A change that didn't create the version says nothing about its version data, so the search
      // goes on to older scopes and the store.
      if (it != scope->end() && it->second.created) return it->second.version;
    }
  }
  auto it = data_.objects.find(key);
  return it != data_.objects.end() ? it->second.version : VersionInfo{};
}

// Gives the ids in ascending order without duplicates, versions left out. BuildIndexes relies on
// the order to let the lowest id win.
std::vector<ObjectId> StoreView::GetAllObjects() const {
  std::vector<ObjectId> ids;
  ids.reserve(data_.objects.size());
  for (const auto& [key, object] : data_.objects) {
    if (key.version == 0) ids.push_back(key.id);
  }
  if (tx_ != nullptr) {
    for (const ChangeSet& scope : tx_->scopes) {
      for (const auto& [key, change] : scope) {
        if (key.version == 0 && change.created) ids.push_back(key.id);
      }
    }
  }
  // An id can come up twice, for instance when the transaction deleted a committed object and
  // created it again. Sorting puts equal ids side by side, as unique needs: 5, 3, 5 becomes 3, 5.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  if (tx_ != nullptr) {
    // Takes out what the transaction deleted. This runs last because an id from the store or an
    // older scope may be deleted in a newer one.
    std::erase_if(ids, [this](ObjectId id) { return !Exists(ObjectKey{id, 0}); });
  }
  return ids;
}

// Finds the last committed version not dated after the stamp. With versions of day 1, 5 and 9, a
// stamp of day 6 gives the second, and a stamp before day 1 gives none.
std::optional<ObjectKey> StoreView::FindVersion(ObjectId id,
                                                const WytGuiBase::DateTime& stamp) const {
  auto it = data_.versions.find(id);
  if (it == data_.versions.end()) return std::nullopt;
  std::optional<ObjectKey> found;
  for (const VersionEntry& entry : it->second) {
    // Stopping here needs the entries to be in ascending order of date.
    if (WytGuiBase::CompareDateTime(entry.date, stamp) > 0) break;
    found = ObjectKey{id, entry.number};
  }
  return found;
}

// ---- Schema

std::vector<ObjectId> StoreView::ComputeAncestors(ObjectId class_id) const {
  std::vector<ObjectId> chain;
  // A queue makes the walk go level by level: the class itself, its direct bases, then theirs.
  // ComputeClassGovernor needs this order, nearest first.
  std::deque<ObjectId> pending{class_id};
  while (!pending.empty()) {
    const ObjectId next = pending.front();
    pending.pop_front();
    // Skips a base reached by two ways and ends cycles. If D has the bases B and C, and both have
    // the base A, the chain is D, B, C, A.
    if (next == 0 || Contains(chain, next)) continue;
    chain.push_back(next);
    for (ObjectId base : ReadObjects(ObjectKey{next, 0}, Meta::kBaseClasses)) {
      pending.push_back(base);
    }
  }
  return chain;
}

std::vector<ObjectId> StoreView::GetAncestors(ObjectId class_id) const {
  if (!UsesCaches()) return ComputeAncestors(class_id);
  return Cached(data_.caches, data_.caches.ancestors, class_id,
                [&] { return ComputeAncestors(class_id); });
}

// A class counts as derived from itself. Id 0 derives from nothing, so a missing object fits no
// class.
bool StoreView::IsDerivedFrom(ObjectId class_id, ObjectId base) const {
  if (class_id == 0 || base == 0) return false;
  if (class_id == base) return true;
  if (!UsesCaches()) return Contains(ComputeAncestors(class_id), base);
  return UseCached(
      data_.caches, data_.caches.ancestors, class_id, [&] { return ComputeAncestors(class_id); },
      [&](const std::vector<ObjectId>& chain) { return Contains(chain, base); });
}

std::unordered_set<ObjectId> StoreView::CollectClassAttributes(ObjectId class_id) const {
  std::unordered_set<ObjectId> attributes;
  for (ObjectId ancestor : GetAncestors(class_id)) {
    for (ObjectId attribute : ReadObjects(ObjectKey{ancestor, 0}, Meta::kClassAttributes)) {
      attributes.insert(attribute);
    }
  }
  return attributes;
}

// Asks the thread's memo first, then the shared set of the class, which includes inherited
// attributes, and collects that set when neither has the answer.
bool StoreView::ClassDefines(ObjectId class_id, ObjectId attribute) const {
  if (class_id == 0) return false;
  if (!UsesCaches()) return CollectClassAttributes(class_id).contains(attribute);
  ThreadSchemaMemo& memo = ThreadSchemaMemo::For(data_.caches.generation.load());
  return memo.Answer({kMemoClassDefines, class_id, attribute, 0, 0}, [&] {
    return UseCached(
        data_.caches, data_.caches.class_attributes, class_id,
        [&] { return CollectClassAttributes(class_id); },
        [&](const std::unordered_set<ObjectId>& attributes) {
          return attributes.contains(attribute);
        });
  });
}

// Gives nothing for an id that isn't an attribute definition, which covers missing objects, as
// their class is 0. GetAttributeInfo caches that negative answer too.
std::optional<AttributeInfo> StoreView::ComputeAttributeInfo(ObjectId attribute) const {
  const ObjectKey key{attribute, 0};
  const ObjectId class_id = GetClass(key);
  if (!IsDerivedFrom(class_id, Meta::kAttributeDefinition)) return std::nullopt;
  AttributeInfo info;
  info.definition = attribute;
  for (const KindEntry& entry : kKinds) {
    if (IsDerivedFrom(class_id, entry.kind)) {
      info.kind = entry.kind;
      info.value_type = entry.type;
      break;
    }
  }
  const std::vector<ObjectId> types = ReadObjects(key, Meta::kAttrType);
  info.type = types.empty() ? 0 : types.front();
  // Either the attribute itself or its type can allow several values; one of the two is enough.
  info.multiple = ReadBoolean(key, Meta::kAttrMultiple) ||
                  (info.type != 0 && ReadBoolean(ObjectKey{info.type, 0}, Meta::kTypeMultiple));
  info.changeable_in_versions = ReadBoolean(key, Meta::kAttrVersionChange);
  info.multilingual = info.kind == Meta::kAggregateAttribute && info.type == Meta::kLanguageString;
  return info;
}

std::optional<AttributeInfo> StoreView::GetAttributeInfo(ObjectId attribute) const {
  if (!UsesCaches()) return ComputeAttributeInfo(attribute);
  return Cached(data_.caches, data_.caches.attribute_infos, attribute,
                [&] { return ComputeAttributeInfo(attribute); });
}

// ---- Indexes

void StoreView::BuildIndexes() const {
  StoreCaches& caches = data_.caches;
  // The acquire pairs with the release at the end: a thread that sees the flag set also sees the
  // filled indexes.
  if (caches.indexed.load(std::memory_order_acquire)) return;
  // The indexes are shared by all views, so they are built without any transaction. Names and
  // grants that exist just in a transaction are not found through them.
  const StoreView committed(data_, nullptr);
  const std::vector<ObjectId> all = committed.GetAllObjects();
  decltype(caches.domain_components) domain_components;
  decltype(caches.component_names) component_names;
  decltype(caches.grants_by_target) grants;
  ObjectId default_language = 0;
  // The first pass must be complete before the second, which looks up the components by domain for
  // objects of any id.
  for (ObjectId id : all) {
    const ObjectKey key{id, 0};
    const ObjectId class_id = committed.GetClass(key);
    if (committed.IsDerivedFrom(class_id, Meta::kSoftwareComponent)) {
      const auto major =
          static_cast<std::uint16_t>(committed.ReadList(key, Meta::kDomainMajor).ToInteger());
      const auto minor =
          static_cast<std::uint16_t>(committed.ReadList(key, Meta::kDomainMinor).ToInteger());
      domain_components.emplace(std::pair(major, minor), id);  // ids ascend: the lowest stays
      // As above, the first id is kept, so of several components with the same name the lowest is
      // found.
      component_names.emplace(committed.ReadString(key, Meta::kObjName), id);
    } else if (committed.IsDerivedFrom(class_id, Meta::kAccessGrant)) {
      for (ObjectId target : committed.ReadObjects(key, Meta::kGrantTargets)) {
        grants[target].push_back(id);
      }
    } else if (default_language == 0 && committed.IsDerivedFrom(class_id, Meta::kLanguage) &&
               committed.ReadBoolean(key, Meta::kLanguageDefault)) {
      default_language = id;
    }
  }
  decltype(caches.references) references;
  decltype(caches.names) names;
  for (ObjectId id : all) {
    const std::string name = committed.ReadString(ObjectKey{id, 0}, Meta::kObjName);
    if (name.empty()) continue;
    // GetComponentOf can't be used here: it would ask for the domain index and enter this method
    // again. The local map stands in for that index.
    const std::vector<ObjectId> stored =
        committed.ReadObjectsStored(ObjectKey{id, 0}, Meta::kObjComponent);
    const Address address = Address::FromID(id);
    auto domain = domain_components.find(std::pair(address.major, address.minor));
    // For example, an object without a stored component whose address has major 1 and minor 5 goes
    // to the component registered for (1, 5), or under 0 if there is none.
    const ObjectId component = !stored.empty()                     ? stored.front()
                               : domain != domain_components.end() ? domain->second
                                                                   : 0;
    // Of several objects with one name in a component, the lowest id is kept here, while the name
    // index below keeps them all so that FindByReference can notice ambiguity.
    references.emplace(std::pair(component, name), id);
    names[name].push_back(id);
  }
  // The lock is taken this late because the reads above lock the same mutex for the ancestors.
  std::unique_lock lock(caches.mutex);
  // Several threads may have built at once. The first one to get here publishes its indexes; the
  // others drop theirs.
  if (caches.indexed) return;
  caches.references = std::move(references);
  caches.names = std::move(names);
  caches.domain_components = std::move(domain_components);
  caches.component_names = std::move(component_names);
  caches.grants_by_target = std::move(grants);
  caches.default_language = default_language;
  // Set last, so that no thread takes the fast exit above before the indexes are in place.
  caches.indexed.store(true, std::memory_order_release);
}

// ---- Access

std::vector<ObjectId> StoreView::ComputeUserRoles(ObjectId user) const {
  std::vector<ObjectId> roles;
  const CJuxValue list = ReadList(ObjectKey{user, 0}, Meta::kUserRoles);
  const CJuxValue* data = CJuxValueArray::GetData(list);
  for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
    // A role entry is an aggregate whose group field is itself a list, hence the two loops. The
    // list is held in a local because the inner loop walks a pointer into it.
    const CJuxValue groups = GetAggregateField(data[i], Meta::kUserRoleGroup);
    const CJuxValue* group = CJuxValueArray::GetData(groups);
    for (std::uint32_t k = 0; k < groups.GetValueCount(); ++k) {
      if (auto key = Store::KeyOf(group[k])) roles.push_back(key->id);
    }
  }
  return roles;
}

std::vector<ObjectId> StoreView::GetUserRoles(ObjectId user) const {
  if (!UsesCaches()) return ComputeUserRoles(user);
  return Cached(data_.caches, data_.caches.roles, user, [&] { return ComputeUserRoles(user); });
}

std::vector<ObjectId> StoreView::GrantsOn(ObjectId target) const {
  // Has to run before the lock is taken, since building takes the same mutex exclusively.
  BuildIndexes();
  std::shared_lock lock(data_.caches.mutex);
  auto it = data_.caches.grants_by_target.find(target);
  return it != data_.caches.grants_by_target.end() ? it->second : std::vector<ObjectId>{};
}

bool StoreView::HasGrants(ObjectId target) const {
  BuildIndexes();
  std::shared_lock lock(data_.caches.mutex);
  return data_.caches.grants_by_target.contains(target);
}

std::unordered_set<ObjectId> StoreView::GrantTargets() const {
  BuildIndexes();
  std::shared_lock lock(data_.caches.mutex);
  std::unordered_set<ObjectId> targets;
  for (const auto& [target, grants] : data_.caches.grants_by_target) targets.insert(target);
  return targets;
}

// The nearest class with grants governs alone; grants on classes further up are not combined with
// it. With the ancestors D, B, C, A and grants on C and A, the governor is C. The result is 0 when
// none has grants.
ObjectId StoreView::ComputeClassGovernor(ObjectId class_id) const {
  for (ObjectId ancestor : GetAncestors(class_id)) {
    if (HasGrants(ancestor)) return ancestor;
  }
  return 0;
}

// Grants on the object itself replace those on its class. The cache holds just the class part,
// which is the same for all objects of the class.
ObjectId StoreView::GetGovernor(const ObjectKey& key, ObjectId class_id) const {
  if (HasGrants(key.id)) return key.id;
  if (!UsesCaches()) return ComputeClassGovernor(class_id);
  return Cached(data_.caches, data_.caches.governors, class_id,
                [&] { return ComputeClassGovernor(class_id); });
}

// One grant on the governor that names both the right and the user, or one of the user's roles, is
// enough. No grant takes a right away, so their order doesn't matter.
bool StoreView::ComputeDecision(ObjectId governor, ObjectId right, ObjectId subject) const {
  std::vector<ObjectId> subjects = GetUserRoles(subject);
  subjects.push_back(subject);
  const StoreView committed(data_, nullptr);
  for (ObjectId grant : GrantsOn(governor)) {
    const ObjectKey key{grant, 0};
    if (!Contains(committed.ReadObjects(key, Meta::kGrantRights), right)) continue;
    for (ObjectId holder : committed.ReadObjects(key, Meta::kGrantSubjects)) {
      if (Contains(subjects, holder)) return true;
    }
  }
  return false;
}

bool StoreView::SubjectHasRight(const ObjectKey& key, ObjectId class_id, ObjectId right,
                                ObjectId subject) const {
  if (subject == 0) return false;
  if (!UsesCaches()) return DecideRight(key, class_id, right, subject);
  // The answer depends on the grants on the object itself, or, without such
  // grants, on its class alone: then the objects of one class share an entry
  // (a long list of them would otherwise fill the memo over and over).
  ThreadSchemaMemo& memo = ThreadSchemaMemo::For(data_.caches.generation.load());
  // Two objects of one class that no grant names both get 0 here and so share one key per right
  // and subject.
  const ObjectId own = memo.Granted(key.id, [&] { return GrantTargets(); }) ? key.id : 0;
  return memo.Answer({kMemoRight, own, class_id, right, subject},
                     [&] { return DecideRight(key, class_id, right, subject); });
}

bool StoreView::DecideRight(const ObjectKey& key, ObjectId class_id, ObjectId right,
                            ObjectId subject) const {
  const ObjectId governor = GetGovernor(key, class_id);
  // Without grants on the object or its classes, everything is allowed. The first grant set on a
  // class therefore also shuts out those it doesn't name.
  if (governor == 0) return true;
  if (!UsesCaches()) return ComputeDecision(governor, right, subject);
  // The key holds the governor instead of the object, so all objects ruled by the same grants
  // share a decision.
  const auto decision = std::tuple(governor, right, subject);
  {
    // The lock is given up before the decision is computed, as that reads roles and grants under
    // the same mutex.
    std::shared_lock lock(data_.caches.mutex);
    auto it = data_.caches.decisions.find(decision);
    if (it != data_.caches.decisions.end()) return it->second;
  }
  const bool allowed = ComputeDecision(governor, right, subject);
  std::unique_lock lock(data_.caches.mutex);
  data_.caches.decisions.emplace(decision, allowed);
  return allowed;
}

StoreView::ReadCheck StoreView::CheckReadable(const ObjectKey& key, ObjectId class_id,
                                              ObjectId attribute,
                                              const SessionView& session) const {
  const auto compute = [&] {
    return ReadCheck{CheckRight(key, class_id, Meta::kRightRead, session),
                     ClassDefines(class_id, attribute)};
  };
  // A share session's answer depends on the object, not on its class.
  if (!UsesCaches() || session.visitor) return compute();
  ThreadSchemaMemo& memo = ThreadSchemaMemo::For(data_.caches.generation.load());
  const bool open = HoldsEveryRight(session);
  // Grants on the object itself make its answer its own.
  if (!open && memo.Granted(key.id, [&] { return GrantTargets(); })) return compute();
  // Sessions that hold every right all get the same answer, so they share slots under subject 0.
  return memo.Read(class_id, attribute, open ? 0 : session.user, open, compute);
}

bool StoreView::CheckRight(const ObjectKey& key, ObjectId class_id, ObjectId right,
                           const SessionView& session) const {
  // This comes first: a session that holds every right isn't held to the limits for visitors or to
  // any grant.
  if (HoldsEveryRight(session)) return true;
  if (session.visitor) return VisitorHasRight(key, class_id, right, session.share);
  return SubjectHasRight(key, class_id, right, session.user);
}

bool StoreView::VisitorHasRight(const ObjectKey& key, ObjectId class_id, ObjectId right,
                                ObjectId share) const {
  // Refused before the governor is looked at; otherwise objects without grants would be open to
  // changes by visitors.
  if (right == Meta::kRightChange) return false;
  if (GetGovernor(key, class_id) == 0) return true;
  // A share opens its tree for reading alone. Other rights, and objects outside the tree, depend
  // on the grants to the public visitors.
  if (right == Meta::kRightRead && share != 0 && IsInSharedTree(share, key.id)) return true;
  return SubjectHasRight(key, class_id, right, Meta::kPublicVisitors);
}

bool StoreView::IsInSharedTree(ObjectId root, ObjectId id) const {
  // The tree is read as committed, so child links made in an open transaction don't widen a share.
  const StoreView committed(data_, nullptr);
  std::vector<ObjectId> pending{root};
  std::unordered_set<ObjectId> seen{root};
  // Bounds the work on large trees: once more than kMaxSharedTree ids have been seen the walk
  // ends, and an object not reached by then counts as outside. The root itself counts as inside.
  while (!pending.empty() && seen.size() <= kMaxSharedTree) {
    const ObjectId next = pending.back();
    if (next == id) return true;
    pending.pop_back();
    for (ObjectId child : committed.ReadObjects(ObjectKey{next, 0}, Meta::kShareChildren)) {
      // Marking a child when it is queued keeps shared children and cycles from being walked
      // twice.
      if (seen.insert(child).second) pending.push_back(child);
    }
  }
  return false;
}

// ---- Names and references

ObjectId StoreView::GetDefaultLanguage() const {
  BuildIndexes();
  std::shared_lock lock(data_.caches.mutex);
  return data_.caches.default_language;
}

// Gives the index of the entry to show, and -1 for an empty list alone. If the entries are in
// languages 7 and 9 and language 5 is asked, whose first fallback is 9, the search tries 5, then
// 9, and answers 1.
std::int64_t StoreView::PickLanguageEntry(const CJuxValue& list, ObjectId language) const {
  const std::uint32_t count = list.GetValueCount();
  if (count == 0) return -1;
  const CJuxValue* entries = CJuxValueArray::GetData(list);
  const auto find = [&](ObjectId want) -> std::int64_t {
    for (std::uint32_t i = 0; i < count; ++i) {
      const CJuxValue* field = FindAggregateField(entries[i], Meta::kLangLanguage);
      const auto entry_language = field != nullptr ? Store::KeyOf(*field) : std::nullopt;
      // Entries without a language are passed over; they can still be chosen by the last resort at
      // the end.
      if (entry_language && entry_language->id == want) return i;
    }
    return -1;
  };
  // Most texts are in the language asked: its chain is read only when not.
  if (const std::int64_t found = language != 0 ? find(language) : -1; found >= 0) return found;
  // The language, then its chain: each language's first fallback, up to a
  // language met before.
  std::vector<ObjectId> wanted;
  for (ObjectId next = language;
       next != 0 && std::find(wanted.begin(), wanted.end(), next) == wanted.end();) {
    wanted.push_back(next);
    const std::vector<ObjectId> fallbacks =
        ReadObjects(ObjectKey{next, 0}, Meta::kLanguageFallback);
    next = fallbacks.empty() ? 0 : fallbacks.front();
  }
  // The default language is tried after the whole chain, so a language's own fallbacks take
  // precedence over it.
  wanted.push_back(GetDefaultLanguage());
  for (ObjectId want : wanted) {
    if (const std::int64_t found = find(want); found >= 0) return found;
  }
  // A text in some other language is preferred to none.
  return 0;
}

// The entry is chosen by language alone: if it has no text the result is empty, and no other entry
// is tried.
std::string StoreView::PickLanguageText(const CJuxValue& list, ObjectId language) const {
  const std::int64_t entry = PickLanguageEntry(list, language);
  if (entry < 0) return {};
  const CJuxValue* text = FindAggregateField(CJuxValueArray::GetData(list)[entry], Meta::kLangText);
  return text != nullptr ? CJuxString::GetChars(*text) : std::string();
}

std::string StoreView::GetName(const ObjectKey& key, ObjectId language) const {
  std::string name = PickLanguageText(ReadList(key, Meta::kNames), language);
  // The fallback name is read from the unversioned object, even when a version is asked for.
  return name.empty() ? ReadString(ObjectKey{key.id, 0}, Meta::kObjName) : name;
}

ObjectId StoreView::GetDomainComponent(std::uint16_t major, std::uint16_t minor) const {
  BuildIndexes();
  std::shared_lock lock(data_.caches.mutex);
  auto it = data_.caches.domain_components.find(std::pair(major, minor));
  return it != data_.caches.domain_components.end() ? it->second : 0;
}

// A component stored on the object overrides the one its address implies. The result is 0 when
// there is neither.
ObjectId StoreView::GetComponentOf(ObjectId id) const {
  const std::vector<ObjectId> stored = ReadObjectsStored(ObjectKey{id, 0}, Meta::kObjComponent);
  if (!stored.empty()) return stored.front();
  const Address address = Address::FromID(id);
  return GetDomainComponent(address.major, address.minor);
}

// Empty when the object has no name or belongs to no component, as no reference could be formed
// then.
std::string StoreView::GetReference(ObjectId id, bool with_version, bool simple) const {
  const std::string name = ReadString(ObjectKey{id, 0}, Meta::kObjName);
  if (name.empty()) return {};
  const ObjectId component = GetComponentOf(id);
  if (component == 0) return {};
  // The short form is the bare name, and it ignores with_version. FindByReference looks for bare
  // names in the system component first, which leads back to this object.
  if (simple && component == GetDomainComponent(1, Meta::kSystemComponent)) return name;
  const ObjectKey component_key{component, 0};
  Reference reference;
  reference.component = ReadString(component_key, Meta::kObjName);
  reference.name = name;
  if (with_version) {
    reference.has_version = true;
    reference.major =
        static_cast<std::uint16_t>(ReadList(component_key, Meta::kDomainMajor).ToInteger());
    reference.minor =
        static_cast<std::uint16_t>(ReadList(component_key, Meta::kDomainMinor).ToInteger());
  }
  return FormatReference(reference);
}

ObjectId StoreView::FindComponent(std::string_view text) const {
  const auto reference = ParseComponentReference(text);
  if (!reference) return 0;
  BuildIndexes();
  ObjectId component = 0;
  {
    std::shared_lock lock(data_.caches.mutex);
    auto it = data_.caches.component_names.find(reference->component);
    if (it == data_.caches.component_names.end()) return 0;
    component = it->second;
  }
  // A version in the text must match in both parts: a component with domain 2.0 isn't found when
  // 2.1 is asked. Without a version the name decides.
  if (reference->has_version) {
    const ObjectKey key{component, 0};
    if (ReadList(key, Meta::kDomainMajor).ToInteger() != reference->major ||
        ReadList(key, Meta::kDomainMinor).ToInteger() != reference->minor) {
      return 0;
    }
  }
  return component;
}

ObjectId StoreView::FindByReference(std::string_view text, ObjectId kind) const {
  const auto reference = ParseReference(text);
  if (!reference) return 0;
  auto fits = [&](ObjectId id) {
    // Kind 0 accepts any object. The check for id 0 comes first because the lookups below answer 0
    // for not found.
    return id != 0 && (kind == 0 || HasClass(ObjectKey{id, 0}, kind));
  };
  // FindInComponent reads the index as it is, so the indexes must have been built before it is
  // called.
  BuildIndexes();
  if (!reference->component.empty()) {
    Reference component = *reference;
    // Without its name the reference denotes just the component. It is turned back into text so
    // that FindComponent also checks the version.
    component.name.clear();
    const ObjectId component_object = FindComponent(FormatReference(component));
    if (component_object == 0) return 0;
    const ObjectId id = FindInComponent(component_object, reference->name);
    return fits(id) ? id : 0;
  }
  // A bare name prefers the system component's object; elsewhere it must be
  // unique among the objects that fit.
  const ObjectId system =
      FindInComponent(GetDomainComponent(1, Meta::kSystemComponent), reference->name);
  if (fits(system)) return system;
  std::vector<ObjectId> candidates;
  {
    std::shared_lock lock(data_.caches.mutex);
    auto all = data_.caches.names.find(reference->name);
    // Copied so that the class checks below can run without the lock.
    if (all != data_.caches.names.end()) candidates = all->second;
  }
  std::erase_if(candidates, [&](ObjectId id) { return !fits(id); });
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  // An ambiguous name gives 0, just like an unknown one.
  return candidates.size() == 1 ? candidates.front() : 0;
}

// Doesn't build the indexes itself: the caller must have called BuildIndexes, or an existing name
// may come back as 0.
ObjectId StoreView::FindInComponent(ObjectId component, const std::string& name) const {
  std::shared_lock lock(data_.caches.mutex);
  auto it = data_.caches.references.find(std::pair(component, name));
  return it == data_.caches.references.end() ? 0 : it->second;
}

}  // namespace JuxLib
