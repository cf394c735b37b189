/*
 * Searches a control cache for an entry that can serve the asking container and builds a new one
 * when none matches. The attribute's change time is read first, because it decides whether an
 * entry is still current and is also stamped on a new one. A kept entry belongs to the list, a
 * single-use one to the caller's result; both are reached through the same pointer.
 */
#include "state/findorbuildcachedcontrol.h"

#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "state/mostrecentfirst.h"
#include "wytgui/datetime.h"

#include <algorithm>
#include <tuple>

namespace {

using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

// The date-time's fields to the second, in the order they compare.
auto ToTheSecond(const CJuxValue& date) {
  // Fractions of a second are dropped: 10:00:05.9 and 10:00:05.1 compare as equal.
  WytGuiBase::DateTime fields;
  JuxLib::CJuxDateTime::Unpack(date, fields);
  return std::make_tuple(fields.year, fields.month, fields.day, fields.hour, fields.minute,
                         fields.second);
}

bool IsDate(const CJuxValue& value) { return value.GetTag() == JuxLib::JuxTag::kDateTime; }

bool IsCurrent(const ContainerEntry& entry, const CJuxValue& change_time) {
  // An attribute without a change time cannot make an entry outdated.
  if (!IsDate(change_time)) return true;
  // An entry without a date is outdated as soon as the attribute has one.
  return IsDate(entry.change_time) && ToTheSecond(entry.change_time) >= ToTheSecond(change_time);
}

bool HandedTo(const ContainerEntry& entry, const void* owner_tag) {
  return std::find(entry.owners.begin(), entry.owners.end(), owner_tag) != entry.owners.end();
}

bool Matches(const ContainerEntry& entry, const CJuxTransaction& transaction,
             const ControlCacheRequest& request, std::int64_t address,
             const CJuxValue& change_time) {
  // The cheap compares come first; the kernel's deep compares run only for entries that pass them.
  if (entry.attribute_address != address || !IsCurrent(entry, change_time)) return false;
  if (request.control_id && entry.control_id != *request.control_id) return false;
  // An entry already handed to this owner is passed over, so a container asking twice for the same
  // control gets two entries.
  if (entry.control_name != request.control_name || HandedTo(entry, request.owner_tag)) {
    return false;
  }
  if (!JuxLib::IsEmptyValue(request.control_object) &&
      !JuxLib::KernelValuesEqual(entry.control_object, request.control_object, transaction)) {
    return false;
  }
  if (JuxLib::IsEmptyValue(entry.parameters) && JuxLib::IsEmptyValue(request.parameters)) {
    return true;
  }
  return JuxLib::KernelValuesEqual(entry.parameters, request.parameters, transaction);
}

// A new entry carries the change time it was built for, so that a failed
// one, never handed out, still matches and fails again at once.
std::unique_ptr<ContainerEntry> NewEntry(const ControlCacheRequest& request, std::int64_t address,
                                         const CJuxValue& change_time) {
  auto entry = std::make_unique<ContainerEntry>();
  entry->change_time = change_time;
  entry->attribute = request.attribute;
  entry->control_object = request.control_object;
  entry->control_id = request.control_id.value_or(std::string());
  entry->control_name = request.control_name;
  entry->parameters = request.parameters;
  entry->attribute_address = address;
  return entry;
}

}  // namespace

HRESULT FindOrBuildCachedControl(std::list<ContainerEntry>& cache,
                                 const CJuxTransaction& transaction,
                                 const ControlCacheRequest& request,
                                 const BuildContainerEntry& build, FoundContainerEntry* found) {
  if (found == nullptr) return E_POINTER;
  const JuxLib::CJuxObject attribute = JuxLib::CJuxObject::FromValue(request.attribute);
  const std::int64_t address = attribute.GetID();
  found->change_time = ObjectGetDateTime_aspectchanged(attribute, transaction);
  // Drops a single-use entry left from an earlier call with the same result object.
  found->used_once.reset();
  const bool cacheable =
      !request.no_cache && !ObjectGetBoolean_nocontrolcache(
                                JuxLib::CJuxObject::FromValue(request.control_object), transaction)
                                .GetBooleanOr(false);
  if (cacheable) {
    found->entry = FindAndMoveToFront(cache, [&](const ContainerEntry& entry) {
      return Matches(entry, transaction, request, address, found->change_time);
    });
    if (found->entry != nullptr) return S_OK;
  }
  std::unique_ptr<ContainerEntry> entry = NewEntry(request, address, found->change_time);
  if (!entry) return E_OUTOFMEMORY;
  // The entry is not in the list yet while it is being built, so a lookup made meanwhile cannot
  // find it half done.
  if (build) build(*entry);
  if (!cacheable) {
    // The pointer is taken before the move, which leaves the local one null; the entry itself
    // stays where it is.
    found->entry = entry.get();
    found->used_once = std::move(entry);
    return S_OK;
  }
  cache.push_front(std::move(*entry));
  // List nodes do not move, so this pointer stays valid when later lookups reorder the list or add
  // to it.
  found->entry = &cache.front();
  return S_OK;
}
