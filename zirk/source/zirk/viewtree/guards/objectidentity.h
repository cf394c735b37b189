// The four numbers that identify a kernel object: the key of the
// application-view cache and of the control caches.
#pragma once

#include "h/juxvalue.h"

#include <cstdint>

struct ObjectIdentity {
  std::uint32_t domain_major = 0;
  std::uint32_t domain_minor = 0;
  std::uint32_t store = 0;
  std::uint32_t object = 0;

  // Zeros for a value that is unset, blank or a null reference.
  static ObjectIdentity FromObject(const JuxLib::CJuxValue& value);

  friend bool operator==(const ObjectIdentity&, const ObjectIdentity&) = default;
};
