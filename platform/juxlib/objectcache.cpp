/*
 * Fills callers' static slots with shared cache objects and keeps the texts of string resources by
 * language. Both Init functions turn the address into an id and go through ObjectCaches::Fill,
 * which makes at most one cache per id between resets and remembers the slot so that Reset can
 * empty it. Slots and cache maps are guarded by one mutex, texts by another; a filled slot is read
 * without a lock.
 */
#include "juxlib/objectcache.h"

#include "juxlib/metamodel.h"
#include "juxlib/session.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace JuxLib {
namespace {

// The string caches the kernel makes: the object they stand for.
class StringCacheRecord : public CJuxStringCache {
 public:
  explicit StringCacheRecord(CJuxObject object) : object(std::move(object)) {}
  const CJuxObject object;
};

}  // namespace

// The caches of the process and the slots that point to them.
class ObjectCaches {
 public:
  static ObjectCaches& Get() {
    // Destroyed at exit, so that the handles it keeps are released.
    static ObjectCaches caches;
    return caches;
  }

  template <class Cache>
  void Fill(Cache*& slot, ObjectId id, std::map<ObjectId, Cache*>& by_id) {
    // The slot is a plain pointer owned by the caller, so its atomic access has to come from
    // atomic_ref.
    std::atomic_ref<Cache*> atomic_slot(slot);
    // The acquire pairs with the release store below: a thread that sees the pointer also sees the
    // finished cache behind it.
    if (atomic_slot.load(std::memory_order_acquire) != nullptr) return;
    std::lock_guard lock(mutex_);
    // Another thread may have filled the slot while this one waited for the mutex; without the
    // second look the slot would be listed twice.
    if (atomic_slot.load(std::memory_order_relaxed) != nullptr) return;
    Cache*& cache = by_id[id];
    if (cache == nullptr) cache = New<Cache>(id);
    Cache** filled = &slot;
    // The slot's address is kept until Reset writes null through it, so the slot must live that
    // long.
    empty_slots_.push_back([filled] { std::atomic_ref<Cache*>(*filled).store(nullptr); });
    atomic_slot.store(cache, std::memory_order_release);
  }

  std::map<ObjectId, CJuxObjectCache*> objects;
  std::map<ObjectId, CJuxStringCache*> strings;
  // Texts of string caches by (object, language).
  std::map<std::pair<ObjectId, ObjectId>, CJuxString> texts;
  std::mutex text_mutex;

  void Reset() {
    std::lock_guard lock(mutex_);
    for (const auto& empty : empty_slots_) empty();
    empty_slots_.clear();
    objects.clear();
    strings.clear();
    // The text mutex is taken second, inside the first. Fill and GetString take one mutex each, so
    // the two cannot block each other.
    std::lock_guard text_lock(text_mutex);
    texts.clear();
  }

 private:
  // Runs under the mutex that Fill holds. The void pointer forgets the type, so each branch
  // supplies a deleter that casts back to the type it made.
  template <class Cache>
  Cache* New(ObjectId id) {
    auto& owned = kept_.emplace_back();
    if constexpr (std::is_same_v<Cache, CJuxObjectCache>) {
      auto* cache = new CJuxObjectCache;
      static_cast<CJuxObject&>(*cache) = Store::Get().MakeObject(id);
      owned =
          std::shared_ptr<void>(cache, [](void* p) { delete static_cast<CJuxObjectCache*>(p); });
      return cache;
    } else {
      auto* cache = new StringCacheRecord(Store::Get().MakeObject(id));
      owned =
          std::shared_ptr<void>(cache, [](void* p) { delete static_cast<StringCacheRecord*>(p); });
      return cache;
    }
  }

  std::mutex mutex_;
  std::vector<std::function<void()>> empty_slots_;
  // Every cache ever made: slots of other code may still point to them.
  std::vector<std::shared_ptr<void>> kept_;
};

namespace {

ObjectId IdOf(std::uint32_t major, std::uint32_t minor, std::uint32_t store, std::uint32_t object) {
  return Address{static_cast<std::uint16_t>(major), static_cast<std::uint16_t>(minor),
                 static_cast<std::uint8_t>(store), object & Address::kMaxObject}
      .GetID();
}

}  // namespace

void CJuxObjectCache::Init(CJuxObjectCache*& slot, std::uint32_t major, std::uint32_t minor,
                           std::uint32_t store, std::uint32_t object) {
  ObjectCaches& caches = ObjectCaches::Get();
  caches.Fill(slot, IdOf(major, minor, store, object), caches.objects);
}

void CJuxStringCache::Init(CJuxStringCache*& slot, std::uint32_t major, std::uint32_t minor,
                           std::uint32_t store, std::uint32_t object) {
  ObjectCaches& caches = ObjectCaches::Get();
  caches.Fill(slot, IdOf(major, minor, store, object), caches.strings);
}

const CJuxString& CJuxStringCache::GetString() const {
  const ObjectId language = CurrentSession().language;
  ObjectCaches& caches = ObjectCaches::Get();
  const auto key = std::pair(static_cast<const StringCacheRecord*>(this)->object.GetID(), language);
  {
    // The lock is released before the store is read. Two threads may then read the same text, but
    // emplace keeps the first entry and both get that one. Map nodes do not move, so the returned
    // reference stays good until Reset clears the texts.
    std::lock_guard lock(caches.text_mutex);
    auto it = caches.texts.find(key);
    if (it != caches.texts.end()) return it->second;
  }
  const Store& store = Store::Get();
  const std::string text = store.PickLanguageText(
      store.ReadUnchecked(CJuxTransaction(), ObjectKey{key.first, 0}, Meta::kNames), language);
  std::lock_guard lock(caches.text_mutex);
  return caches.texts.emplace(key, CJuxString::FromCStr(text.c_str())).first->second;
}

void ResetObjectCachesForTests() { ObjectCaches::Get().Reset(); }

}  // namespace JuxLib
