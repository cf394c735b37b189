// KVMap: the base library's attribute map from texts to Vals (event
// attributes, JSON objects). A map is one pointer to a counted record; the
// null pointer is the empty map. Entries keep the order in which their keys
// were added; keys compare byte for byte, case-sensitively.
#pragma once

#include "wytgui/ansistr.h"
#include "wytgui/countedarray.h"
#include "wytgui/refcount.h"
#include "wytgui/val.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace WytGuiBase {

class KVMap {
 public:
  static constexpr std::uint32_t kBucketCount = 13;
  using KeyArray = CountedArray<AnsiStr>;

  // The record: entry i is key i and value i; each bucket lists the indexes
  // of its keys in the order they were added.
  struct Imp {
    std::int32_t refs;
    IndexArray buckets[kBucketCount];
    KeyArray keys;
    ValArray values;
  };

  // h = h * 31 + c over the key's bytes taken as signed, from 0, in 32 bits.
  static std::uint32_t Hash(std::string_view key);
  static std::uint32_t GetBucket(std::string_view key) { return Hash(key) % kBucketCount; }

  KVMap() noexcept = default;

  static KVMap Share(Imp* imp) noexcept { return KVMap(Holder::Share(imp)); }
  Imp* GetImp() const { return imp_.Get(); }
  // Releases the value array, the key array and the bucket arrays, then
  // frees the record; called when its count reaches zero.
  static void Destroy(Imp* imp);

  std::uint32_t GetCount() const { return GetKeys().GetCount(); }
  // The keys in the order they were added; a null map has none.
  const KeyArray& GetKeys() const;
  // The values, in the order of the keys.
  const ValArray& GetValues() const;
  // The value of `key`, or null.
  const Val* Find(std::string_view key) const;
  // The index of `key` among the keys listed by `bucket`, or the key count.
  std::uint32_t FindEntry(std::string_view key, std::uint32_t bucket) const;

  // Sets `key` to `value`, making the map private first (CloneForWrite).
  // False, with the map unchanged, when memory runs out.
  bool Set(const AnsiStr& key, const Val& value);
  bool Set(std::string_view key, const Val& value) { return Set(AnsiStr(key), value); }

  // Makes this map a new record with count 1 that shares the old one's
  // arrays, and releases the old record; an empty record for a null map.
  // False, with the map unchanged, when memory runs out.
  bool CloneForWrite();
  // The index of `key` in a private map (see CloneForWrite), adding the key
  // (linked) when it is new: its index is then the old key count. kNoEntry
  // when memory runs out; the map is then unchanged.
  std::uint32_t FindOrAddKey(const AnsiStr& key);
  static constexpr std::uint32_t kNoEntry = UINT32_MAX;

  void Release() noexcept { imp_.Reset(); }

 private:
  using Holder = CountedPtr<Imp, &KVMap::Destroy>;
  explicit KVMap(Holder imp) noexcept : imp_(std::move(imp)) {}
  // Takes back the key that FindOrAddKey has just added.
  void RemoveLastKey(std::uint32_t bucket);

  Holder imp_;
};

}  // namespace WytGuiBase
