// The thread's knowledge of control classes by ProgID: whether a control
// offers the view query, which a container asks before it queues the
// control for that feature. Each ProgID is resolved and tried once per
// cache life, most recently asked first.
#pragma once

#include "h/enginecachetable.h"
#include "h/lazystatic.h"
#include "state/enginecacheregistry.h"

#include <list>
#include <string>
#include <string_view>

struct FeatureEntry {
  std::string prog_id;
  // False only when the control was created and does not offer the view
  // query; a ProgID that cannot be resolved or created keeps true.
  bool offers_view_query = true;
  // The ProgID (or class id text) names a registered class.
  bool registered = false;
};

class FeatureControlCache final : public EngineCacheData {
 public:
  static constexpr const char* kSlotName = "FeatureControlCache!FeatureControlCache";
  static constexpr std::string_view kLockSite = OVTZIRK_LOCK_SITE("FeatureControlCache");

  // The entry of `prog_id` (exact), moved to the head; a new entry is
  // resolved (ProgID, else class id text; a failure is traced, once per
  // cache life), tried by creating the control in process, and appended at
  // the tail.
  FeatureEntry& Lookup(std::string_view prog_id);

  const std::list<FeatureEntry>& Entries() const { return entries_; }

 private:
  std::list<FeatureEntry> entries_;
};

EngineCacheRef<FeatureControlCache> GetFeatureControlCache();
