// The implementation record of a dictionary: entries (key, value list,
// recorded definition, multiple mark) in insertion order and a flag word.
// Values holding a dictionary share the record: a change through one holder
// is seen by all (Split makes a holder's own copy). A record kept in the
// store is frozen: changing it is refused until the holder splits it off.
#pragma once

#include "h/dictionaryblock.h"
#include "h/juxvalue.h"
#include "juxlib/address.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace JuxLib {

// Keys are looked up by their bytes without a std::string of their own, or
// by a key whose hash was taken before (the same hash).
struct DictionaryKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  std::size_t operator()(const CJuxEntryKey& key) const { return key.Hash(); }
};
struct DictionaryKeyEqual {
  using is_transparent = void;
  static std::string_view TextOf(std::string_view key) { return key; }
  static std::string_view TextOf(const CJuxEntryKey& key) { return key.Text(); }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return TextOf(a) == TextOf(b);
  }
};

// Its head (count, flags, frozen mark, entries) is DictionaryBlock, which
// readers look at inline.
struct JuxDictionaryImp : DictionaryBlock {
  explicit JuxDictionaryImp(std::uint32_t flags) : DictionaryBlock{1, flags, false, {}} {}

  std::unordered_map<std::string, std::size_t, DictionaryKeyHash, DictionaryKeyEqual> index;

  // A record with count 1; null when out of memory.
  static JuxDictionaryImp* New(std::uint32_t flags);
  // A copy with count 1 (values shared), frozen or not; null when out of memory.
  JuxDictionaryImp* Clone(bool frozen) const;

  const DictionaryEntry* Find(std::string_view key) const;
  DictionaryEntry* Find(const CJuxEntryKey& key);
  const DictionaryEntry* Find(const CJuxEntryKey& key) const;
  // The entry of `key`, made when missing.
  DictionaryEntry& Upsert(std::string_view key);
  // False when out of memory.
  bool Reserve(std::size_t count);
  // False when there is no such entry.
  bool Erase(std::string_view key);
  void Clear();
};

// The dictionary value taking over the caller's reference to `imp`.
CJuxDictionary AdoptDictionary(JuxDictionaryImp* imp);
// The record a dictionary value holds (scalar); null for other values.
// Inline: every dictionary operation asks it.
inline JuxDictionaryImp* GetDictionaryImp(const CJuxValue& value) {
  return KernelValueRecord<CJuxDictionary, JuxTag::kDictionary, JuxDictionaryImp>::Get(value);
}

// Lists, dictionaries and aggregates; nothing else holds a dictionary.
inline bool IsContainer(const CJuxValue& value) {
  switch (value.GetTag()) {
    case JuxTag::kArray:
    case JuxTag::kDictionary:
    case JuxTag::kAggregate:
      return true;
    default:
      return false;
  }
}

// Whether `value` holds the dictionary of `imp`: as itself, or inside lists,
// aggregates and the entries of other dictionaries.
bool HoldsDictionary(const CJuxValue& value, const JuxDictionaryImp* imp);

// A value ready to be kept by the store: dictionaries in it (inside lists
// and aggregates too) become frozen copies; everything else is shared.
CJuxValue FreezeValue(const CJuxValue& value);

}  // namespace JuxLib
