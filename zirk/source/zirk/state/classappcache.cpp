#include "state/classappcache.h"

#include "h/juxequal.h"
#include "h/juxrefs.h"

namespace {

using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

// The position of `key` among `keys` (kernel value equality); -1 when absent.
int PositionOf(const JuxLib::CJuxValueArray& keys, const CJuxValue& key,
               const CJuxTransaction& transaction) {
  for (std::uint32_t i = 0; i < keys.GetCount(); ++i) {
    const bool both_empty = JuxLib::IsEmptyValue(keys[i]) && JuxLib::IsEmptyValue(key);
    if (both_empty || JuxLib::KernelValuesEqual(keys[i], key, transaction)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

HRESULT ClassAppEntry::Lookup(const CJuxTransaction& transaction, const CJuxValue& key,
                              CJuxValue& application, CJuxValue* flag) const {
  application = CJuxValue();
  if (flag != nullptr) *flag = CJuxValue();
  if (JuxLib::IsEmptyValue(key)) return S_OK;
  const int position = PositionOf(keys, key, transaction);
  if (position < 0) return S_OK;
  application = applications[position];
  if (flag != nullptr && static_cast<std::uint32_t>(position) < flags.GetCount()) {
    *flag = flags[position];
  }
  return S_OK;
}

const ClassAppEntry* ClassAppCache::Find(const CJuxTransaction& transaction,
                                         const CJuxValue& class_object) {
  JuxLib::CJuxObject object;
  object.Assign(class_object);
  if (JuxLib::IsEmptyValue(object)) return nullptr;
  const auto [node, added] = entries_.try_emplace(object.GetID());
  if (added) {
    // The node is in place before the parents are read, so a chain of
    // parents that comes back to the class ends there.
    const ClassAppEntry* parent = Find(transaction, ObjectGetObject_classbase(object, transaction));
    FillEntry(node->second, transaction, object, parent);
  }
  return &node->second;
}

void ClassAppCache::FillEntry(ClassAppEntry& entry, const CJuxTransaction& transaction,
                              const JuxLib::CJuxObject& class_object, const ClassAppEntry* parent) {
  const CJuxValue lines = class_object.GetAttribute(transaction, *JuxRef_classapplications());
  // The kernel answers an empty list as blank: a class without lines of its
  // own. Any other status is a list that cannot be read.
  if (lines.GetTag() == JuxLib::JuxTag::kStatus && lines.GetResult() != OLE_E_BLANK) return;
  if (parent != nullptr) entry = *parent;
  for (std::uint32_t i = 0; i < lines.GetValueCount(); ++i) {
    JuxLib::CJuxAggregate line;
    line.Assign(JuxLib::CJuxValueArray::GetData(lines)[i]);
    const CJuxValue key = line.GetAttributeValue(*JuxRef_appkey(), 0);
    const CJuxValue application = line.GetAttributeValue(*JuxRef_appapplication(), 0);
    const CJuxValue flag = line.GetAttributeValue(*JuxRef_appflag(), 0);
    const int position = PositionOf(entry.keys, key, transaction);
    if (position < 0) {
      entry.keys.Append(key);
      entry.applications.Append(application);
      entry.flags.Append(flag);
    } else {
      entry.applications.Delete(position);
      entry.applications.Insert(position, application);
      entry.flags.Delete(position);
      entry.flags.Insert(position, flag);
    }
  }
}

EngineCacheRef<ClassAppCache> GetClassAppCache() { return GetEngineCache<ClassAppCache>(); }
