// The thread's engine service object, kept in an engine cache so that a
// version change (or the thread's end) releases it and the thread's next
// request gets a new one.
#pragma once

#include "com/comptr.h"
#include "com/unknown.h"
#include "h/enginecachetable.h"
#include "h/lazystatic.h"
#include "state/enginecacheregistry.h"

#include <string_view>

class ServiceCache final : public EngineCacheData {
 public:
  static constexpr const char* kSlotName = "ServiceCache!ServiceCache";
  static constexpr std::string_view kLockSite = OVTZIRK_LOCK_SITE("ServiceCache");

  // The thread's service object; null until one is kept.
  IUnknown* Service() const { return service_; }
  // Keeps `service` as the thread's service object, with a reference of its
  // own when it differs from the one held (the old one is released).
  void Keep(IUnknown* service);

 private:
  IUnknown* service_ = nullptr;
  ComPtr<IUnknown> reference_;
};

EngineCacheRef<ServiceCache> GetServiceCache();
