/*
 * Builds for each class one merged list of the applications and flags that its own lines and those
 * of its parents assign to keys. Find goes up the chain of parents first; FillEntry then starts
 * from the parent's lists and lays the class's own lines over them, so the nearest class wins. The
 * pointers Find answers lead into the cache's map, so they last no longer than the entry does.
 * Lookup searches the lists of one entry.
 */
#include "state/classappcache.h"

#include "h/droppedresult.h"
#include "h/juxequal.h"
#include "h/juxrefs.h"

namespace {

using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

// The position of `key` among `keys` (kernel value equality); -1 when absent.
int PositionOf(const JuxLib::CJuxValueArray& keys, const CJuxValue& key,
               const CJuxTransaction& transaction) {
  for (std::uint32_t i = 0; i < keys.GetCount(); ++i) {
    // Two empty values count as the same key here without asking the kernel's comparison.
    const bool both_empty = JuxLib::IsEmptyValue(keys[i]) && JuxLib::IsEmptyValue(key);
    if (both_empty || JuxLib::KernelValuesEqual(keys[i], key, transaction)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The lists stay parallel only if all three appends succeed. A failure in between leaves them
// uneven, which is why Find drops the entry.
HRESULT AppendLine(ClassAppEntry& entry, const CJuxValue& key, const CJuxValue& application,
                   const CJuxValue& flag) {
  HRESULT hr = entry.keys.Append(key);
  if (SUCCEEDED(hr)) hr = entry.applications.Append(application);
  if (SUCCEEDED(hr)) hr = entry.flags.Append(flag);
  return hr;
}

// Deleting and inserting at the same position keeps the later lines in their places, so they still
// match their keys.
HRESULT ReplaceLine(ClassAppEntry& entry, std::uint32_t position, const CJuxValue& application,
                    const CJuxValue& flag) {
  HRESULT hr = entry.applications.Delete(position);
  if (SUCCEEDED(hr)) hr = entry.applications.Insert(position, application);
  if (SUCCEEDED(hr)) hr = entry.flags.Delete(position);
  if (SUCCEEDED(hr)) hr = entry.flags.Insert(position, flag);
  return hr;
}

}  // namespace

HRESULT ClassAppEntry::Lookup(const CJuxTransaction& transaction, const CJuxValue& key,
                              CJuxValue& application, CJuxValue* flag) const {
  application = CJuxValue();
  if (flag != nullptr) *flag = CJuxValue();
  if (!JuxLib::HasValue(key) || JuxLib::IsEmptyValue(key)) return S_OK;
  const int position = PositionOf(keys, key, transaction);
  if (position < 0) return S_OK;
  const auto index = static_cast<std::uint32_t>(position);
  application = applications[index];
  if (flag != nullptr && index < flags.GetCount()) *flag = flags[index];
  return S_OK;
}

const ClassAppEntry* ClassAppCache::Find(const CJuxTransaction& transaction,
                                         const CJuxValue& class_object) {
  const auto object = JuxLib::CJuxObject::FromValue(class_object);
  if (JuxLib::IsEmptyValue(object)) return nullptr;
  // A std::map does not move its nodes, so `node` stays valid while the recursive call below adds
  // entries for the parents.
  const auto [node, added] = entries_.try_emplace(object.GetID());
  if (added) {
    // The node is in place before the parents are read, so a chain of
    // parents that comes back to the class ends there.
    const ClassAppEntry* parent = Find(transaction, ObjectGetObject_classbase(object, transaction));
    if (const HRESULT hr = FillEntry(node->second, transaction, object, parent); FAILED(hr)) {
      // A half-filled entry is not kept: the next lookup reads the class again.
      DropResult("filling a class's applications", hr);
      entries_.erase(node);
      return nullptr;
    }
  }
  return &node->second;
}

HRESULT ClassAppCache::FillEntry(ClassAppEntry& entry, const CJuxTransaction& transaction,
                                 const JuxLib::CJuxObject& class_object,
                                 const ClassAppEntry* parent) {
  const CJuxValue lines = class_object.GetAttribute(transaction, *JuxRef_classapplications());
  // The kernel answers an empty list as blank: a class without lines of its
  // own. Any other status is a list that cannot be read.
  if (lines.GetTag() == JuxLib::JuxTag::kStatus && lines.GetResult() != OLE_E_BLANK) return S_OK;
  // Without a parent entry, at the end of the chain or after a parent's fill failed, the lists
  // start empty.
  if (parent != nullptr) entry = *parent;
  for (std::uint32_t i = 0; i < lines.GetValueCount(); ++i) {
    const auto line = JuxLib::CJuxAggregate::FromValue(JuxLib::CJuxValueArray::GetData(lines)[i]);
    const CJuxValue key = line.GetAttributeValue(*JuxRef_appkey(), 0);
    const CJuxValue application = line.GetAttributeValue(*JuxRef_appapplication(), 0);
    const CJuxValue flag = line.GetAttributeValue(*JuxRef_appflag(), 0);
    // If the parent gave keys A and B, a line for B is found at position 1 and replaces its
    // application and flag, while a line for C is appended at position 2. When two lines name the
    // same key, the later one wins.
    const int position = PositionOf(entry.keys, key, transaction);
    const HRESULT hr =
        position < 0 ? AppendLine(entry, key, application, flag)
                     : ReplaceLine(entry, static_cast<std::uint32_t>(position), application, flag);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

EngineCacheRef<ClassAppCache> GetClassAppCache() { return GetEngineCache<ClassAppCache>(); }
