/*
 * Keeps the entries of a dictionary in a vector, for their order, and beside it a hash index from
 * each key to its position in that vector. Every change must leave the two in step: Upsert and
 * Clear touch both, and Erase rebuilds the index. Below the record stand two walks through nested
 * values: HoldsDictionary looks for one record inside a value, and FreezeValue builds the copies
 * that the store keeps.
 */
#include "juxlib/dictionaryimp.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/aggregateimp.h"

#include <algorithm>
#include <new>
#include <unordered_set>

namespace JuxLib {

JuxDictionaryImp* JuxDictionaryImp::New(std::uint32_t flags) {
  return new (std::nothrow) JuxDictionaryImp(flags);
}

// The copied index stays right because it holds positions, not pointers, and the copied vector has
// the same order. The entries' values are shared with the source until someone replaces them in
// the copy.
JuxDictionaryImp* JuxDictionaryImp::Clone(bool freeze) const {
  JuxDictionaryImp* copy = New(flags);
  if (copy == nullptr) return nullptr;
  copy->frozen = freeze;
  copy->entries = entries;
  copy->index = index;
  return copy;
}

// The pointer leads into the entries vector, so it holds only until an entry is added or removed;
// take it again after an Upsert or Erase. The same goes for the other Find methods and for the
// reference Upsert returns.
const DictionaryEntry* JuxDictionaryImp::Find(std::string_view key) const {
  auto it = index.find(key);
  return it != index.end() ? &entries[it->second] : nullptr;
}

DictionaryEntry* JuxDictionaryImp::Find(const CJuxEntryKey& key) {
  auto it = index.find(key);
  return it != index.end() ? &entries[it->second] : nullptr;
}

const DictionaryEntry* JuxDictionaryImp::Find(const CJuxEntryKey& key) const {
  auto it = index.find(key);
  return it != index.end() ? &entries[it->second] : nullptr;
}

DictionaryEntry& JuxDictionaryImp::Upsert(std::string_view key) {
  // One hash for a new key, the common case.
  auto [it, added] = index.emplace(std::string(key), entries.size());
  if (added) {
    // The index already names the position this push fills: with three entries, the new key was
    // recorded at 3, the size before the push.
    entries.push_back(DictionaryEntry{std::string(key), CJuxValueArray(), 0, false});
  }
  return entries[it->second];
}

// Only capacity changes, so a failure halfway leaves entries and index as they were, still
// matching.
bool JuxDictionaryImp::Reserve(std::size_t count) {
  try {
    entries.reserve(count);
    index.reserve(count);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool JuxDictionaryImp::Erase(std::string_view key) {
  auto it = index.find(key);
  if (it == index.end()) return false;
  // Removal shifts the later entries down: after erasing the first of a, b, c, the key b moves
  // from 1 to 0. The whole index is therefore built again, which makes erasing cost time in
  // proportion to the entry count.
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(it->second));
  index.clear();
  for (std::size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].key, i);
  return true;
}

void JuxDictionaryImp::Clear() {
  entries.clear();
  index.clear();
}

namespace {
using DictionaryRecord = KernelValueRecord<CJuxDictionary, JuxTag::kDictionary, JuxDictionaryImp>;
}  // namespace

CJuxDictionary AdoptDictionary(JuxDictionaryImp* imp) { return DictionaryRecord::Adopt(imp); }

namespace {

// Each dictionary is looked into once: shared dictionaries would otherwise
// be walked once per path that reaches them.
bool Reaches(const CJuxValue& value, const JuxDictionaryImp* imp,
             std::unordered_set<const JuxDictionaryImp*>& seen) {
  if (!IsContainer(value)) return false;
  if (value.IsArray()) {
    const CJuxValue* data = CJuxValueArray::GetData(value);
    return std::any_of(data, data + value.GetValueCount(),
                       [&](const CJuxValue& element) { return Reaches(element, imp, seen); });
  }
  if (const JuxDictionaryImp* dictionary = GetDictionaryImp(value)) {
    // Compared by address, not content: an equal but separate dictionary is no match.
    if (dictionary == imp) return true;
    if (!seen.insert(dictionary).second) return false;
    return std::any_of(
        dictionary->entries.begin(), dictionary->entries.end(),
        [&](const DictionaryEntry& entry) { return Reaches(entry.list, imp, seen); });
  }
  if (const JuxAggregateImp* aggregate = GetAggregateImp(value)) {
    return std::any_of(aggregate->fields.begin(), aggregate->fields.end(),
                       [&](const auto& field) { return Reaches(field.second, imp, seen); });
  }
  return false;
}

}  // namespace

bool HoldsDictionary(const CJuxValue& value, const JuxDictionaryImp* imp) {
  // Most values written are scalars or lists of them: what holds none of
  // the containers holds no dictionary.
  if (!IsContainer(value)) return false;
  if (value.IsArray() &&
      std::none_of(CJuxValueArray::GetData(value), ValueArrayEnd(value), IsContainer)) {
    return false;
  }
  // The set is built only for values with a container inside; a list of plain integers has
  // returned above without it.
  std::unordered_set<const JuxDictionaryImp*> seen;
  return Reaches(value, imp, seen);
}

CJuxValue FreezeValue(const CJuxValue& value) {
  if (value.IsArray()) {
    const std::uint32_t count = value.GetValueCount();
    const CJuxValue* data = CJuxValueArray::GetData(value);
    CJuxValueArray frozen;
    for (std::uint32_t i = 0; i < count; ++i)
      DropResult("appending to frozen", frozen.Append(FreezeValue(data[i])));
    return frozen;
  }
  if (JuxDictionaryImp* dictionary = GetDictionaryImp(value)) {
    // A frozen dictionary is shared as it is, so storing the same value again costs no further
    // copy.
    if (dictionary->frozen) return value;
    JuxDictionaryImp* copy = dictionary->Clone(true);
    if (copy == nullptr) return value;
    // The clone still shares its lists with the source, so dictionaries nested in them are
    // replaced here as well. Only the copy's entries are assigned; the source keeps its own lists
    // and stays open to changes.
    for (DictionaryEntry& entry : copy->entries) entry.list = FreezeValue(entry.list);
    return AdoptDictionary(copy);
  }
  if (const JuxAggregateImp* aggregate = GetAggregateImp(value)) {
    JuxAggregateImp* copy = JuxAggregateImp::New(aggregate->type);
    if (copy == nullptr) return value;
    for (const auto& [field, list] : aggregate->fields) copy->Set(field, FreezeValue(list));
    return AdoptAggregate(copy);
  }
  return value;
}

}  // namespace JuxLib
