// The head of a dictionary's record as the kernel lays it out: its count,
// flags and entries in their order. A reader that found a key before looks
// at the same entry again without a call (PeekHintedEntry); the kernel's
// record (juxlib/dictionaryimp.h) begins with this head.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/address.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace JuxLib {

struct DictionaryEntry {
  std::string key;
  CJuxValue list;
  ObjectId definition = 0;
  bool multiple = false;
};

struct DictionaryBlock {
  std::int32_t refs = 1;  // first: the counted-block rule
  std::uint32_t flags = 0;
  bool frozen = false;
  std::vector<DictionaryEntry> entries;
};

// Whether `size` bytes at `a` and `b` are the same, in words that never
// reach past them (two overlapping words for the last part): keys are
// short, and a call costs more than they do.
[[gnu::always_inline]] inline bool SameKeyBytes(const char* a, const char* b, std::size_t size) {
  const auto word = [](const char* bytes, auto zero) {
    std::memcpy(&zero, bytes, sizeof zero);
    return zero;
  };
  if (size >= 8) {
    for (std::size_t i = 0; i + 8 < size; i += 8) {
      if (word(a + i, std::uint64_t{}) != word(b + i, std::uint64_t{})) return false;
    }
    return word(a + size - 8, std::uint64_t{}) == word(b + size - 8, std::uint64_t{});
  }
  if (size >= 4) {
    return word(a, std::uint32_t{}) == word(b, std::uint32_t{}) &&
           word(a + size - 4, std::uint32_t{}) == word(b + size - 4, std::uint32_t{});
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// The value list of the entry at `hint` of `dictionary` when it is the
// entry of `key`; null when it is not, when the hint is past the end and
// for a value that holds no dictionary record. Keys are unique, so a match
// is the key's entry whatever the hint was. Inline: a step reads its names
// at every run (CJuxDictionary::PeekEntry then looks the key up).
inline const CJuxValue* PeekHintedEntry(const CJuxValue& dictionary, const CJuxEntryKey& key,
                                        std::uint32_t hint) {
  if (dictionary.GetTag() != JuxTag::kDictionary || !dictionary.OwnsReference() ||
      dictionary.IsNullReference()) {
    return nullptr;
  }
  const auto* block = static_cast<const DictionaryBlock*>(dictionary.GetPointer());
  if (hint >= block->entries.size()) return nullptr;
  const DictionaryEntry& entry = block->entries[hint];
  const std::string_view text = key.Text();
  return entry.key.size() == text.size() && SameKeyBytes(entry.key.data(), text.data(), text.size())
             ? &entry.list
             : nullptr;
}

}  // namespace JuxLib
