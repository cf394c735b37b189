#include "references/objectset.h"

#include <algorithm>

namespace {

// The address id of an object value read in place (a copy of the handle
// would count a reference per question); 0 for no object.
std::int64_t IdOf(const JuxLib::CJuxValue& value) {
  const JuxLib::CJuxValue& scalar = value.Scalar();
  if (scalar.GetTag() != JuxLib::JuxTag::kObject) return 0;
  return static_cast<const JuxLib::CJuxObject&>(scalar).GetID();
}

}  // namespace

ObjectSet::ObjectSet(const JuxLib::CJuxValueArray& list) : list_(list) {
  ids_.reserve(list.GetCount());
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) {
    if (const std::int64_t id = IdOf(list[i]); id != 0) ids_.emplace_back(id, i);
  }
  std::sort(ids_.begin(), ids_.end());
}

std::int64_t ObjectSet::Find(const JuxLib::CJuxValue& value) const {
  const std::int64_t id = IdOf(value);
  if (id == 0) return -1;
  const JuxLib::CJuxObject& object = static_cast<const JuxLib::CJuxObject&>(value.Scalar());
  auto at =
      std::lower_bound(ids_.begin(), ids_.end(), std::pair<std::int64_t, std::uint32_t>(id, 0));
  for (; at != ids_.end() && at->first == id; ++at) {
    if (JuxLib::CJuxObject::FromValue(list_[at->second]) == object) return at->second;
  }
  return -1;
}
