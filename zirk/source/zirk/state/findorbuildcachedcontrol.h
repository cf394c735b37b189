// The common lookup of the built-in and custom control caches: the entry
// whose control may serve a container, or a new one. Creating the control
// and handing it out belong to the view tree (viewtree/controldefinitions/cachedcontrollookup.h).
//
//   FoundContainerEntry found;
//   FindOrBuildCachedControl(cache->Entries(), transaction, request, build, &found);
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "state/cachedcontrol.h"

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>

// What a container asks for.
struct ControlCacheRequest {
  JuxLib::CJuxValue attribute;
  // Unset: any control object.
  JuxLib::CJuxValue control_object;
  // None: any ProgID (the base control asks for none).
  std::optional<std::string> control_id;
  std::string control_name;
  JuxLib::CJuxValue parameters;
  // The asking container's tag; a control is handed to a tag once.
  const void* owner_tag = nullptr;
  // The view context refuses the cache.
  bool no_cache = false;
};

// The entry found or built: one the cache keeps, or one for this use alone.
struct FoundContainerEntry {
  ContainerEntry* entry = nullptr;
  std::unique_ptr<ContainerEntry> used_once;
  // The attribute's change time now (JUX.1.1.1.92); blank when it has none.
  JuxLib::CJuxValue change_time;
};

// Creates the control of a new entry, whose fields 2 to 8 are set, into
// the entry (its control and status).
using BuildContainerEntry = std::function<void(ContainerEntry& entry)>;

// The cache may serve unless the request refuses it or the control
// object's JUX.1.1.1.23015 is true. An entry matches on the attribute's
// address, a change time not earlier than the attribute's (to the second;
// only when the attribute has one), the ProgID (when asked for), the name
// text, an owner tag it was not handed to yet, the control object (when
// set) and deeply equal parameters (unset on both sides matches too); a
// match moves to the front. Otherwise a new entry is built for the
// attribute's change time: kept at the front when the cache may serve, else
// used once. A failed entry is kept like any other, so the same key fails
// again at once. E_POINTER without `found`.
[[nodiscard]] HRESULT FindOrBuildCachedControl(std::list<ContainerEntry>& cache,
                                               const JuxLib::CJuxTransaction& transaction,
                                               const ControlCacheRequest& request,
                                               const BuildContainerEntry& build,
                                               FoundContainerEntry* found);
