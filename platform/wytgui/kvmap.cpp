#include "wytgui/kvmap.h"

#include "wytgui/particle.h"

#include <new>

namespace WytGuiBase {

std::uint32_t KVMap::Hash(std::string_view key) {
  std::uint32_t h = 0;
  for (char c : key) h = h * 31 + static_cast<std::uint32_t>(static_cast<signed char>(c));
  return h;
}

void KVMap::Destroy(Imp* imp) {
  // Members go in reverse order: values, keys, then the buckets.
  imp->~Imp();
  FreeParticle(imp, sizeof(Imp));
}

const KVMap::KeyArray& KVMap::GetKeys() const {
  static const KeyArray kNoKeys;
  return imp_ ? imp_->keys : kNoKeys;
}

const ValArray& KVMap::GetValues() const {
  static const ValArray kNoValues;
  return imp_ ? imp_->values : kNoValues;
}

std::uint32_t KVMap::FindEntry(std::string_view key, std::uint32_t bucket) const {
  if (!imp_) return 0;
  for (std::uint32_t index : imp_->buckets[bucket]) {
    if (imp_->keys[index].View() == key) return index;
  }
  return imp_->keys.GetCount();
}

const Val* KVMap::Find(std::string_view key) const {
  std::uint32_t index = FindEntry(key, GetBucket(key));
  return imp_ && index < imp_->values.GetCount() ? &imp_->values[index] : nullptr;
}

bool KVMap::CloneForWrite() {
  auto* imp = static_cast<Imp*>(AllocParticle(sizeof(Imp)));
  if (imp == nullptr) return false;
  if (imp_) {
    new (imp) Imp(*imp_.Get());
  } else {
    new (imp) Imp();
  }
  imp->refs = 1;
  imp_.Reset(imp);
  return true;
}

std::uint32_t KVMap::FindOrAddKey(const AnsiStr& key) {
  std::uint32_t bucket = GetBucket(key.View());
  std::uint32_t index = FindEntry(key.View(), bucket);
  if (index < imp_->keys.GetCount()) return index;
  if (!imp_->keys.Append(key)) return kNoEntry;
  if (!imp_->buckets[bucket].Append(index)) {
    imp_->keys.RemoveLast();
    return kNoEntry;
  }
  return index;
}

void KVMap::RemoveLastKey(std::uint32_t bucket) {
  imp_->buckets[bucket].RemoveLast();
  imp_->keys.RemoveLast();
}

bool KVMap::Set(const AnsiStr& key, const Val& value) {
  if (!imp_.IsUnique() && !CloneForWrite()) return false;
  std::uint32_t index = FindOrAddKey(key);
  if (index == kNoEntry) return false;
  ValArray& values = imp_->values;
  if (index < values.GetCount()) return values.Set(index, value);
  if (values.Append(value)) return true;
  RemoveLastKey(GetBucket(key.View()));
  return false;
}

}  // namespace WytGuiBase
