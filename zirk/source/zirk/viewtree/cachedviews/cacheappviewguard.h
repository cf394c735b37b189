// A cached application view: an AppView together with the guards recorded
// while it was built, and the object it was built for. The cache hands it
// out while every guard still answers as recorded (viewguard.h). It lives
// in a particle: `new` gives null when out of memory.
#pragma once

#include "h/juxvalue.h"
#include "viewtree/guards/objectidentity.h"
#include "viewtree/guards/viewguard.h"
#include "viewtree/tree/appview.h"
#include "wytgui/particle.h"

class CacheAppViewGuard final : public AppView, public WytGuiBase::ParticleAllocator {
 public:
  // Both guard lists empty; `key_object` (may be blank) and its identity
  // kept.
  explicit CacheAppViewGuard(const JuxLib::CJuxValue& key_object);
  CacheAppViewGuard(const CacheAppViewGuard&) = delete;
  CacheAppViewGuard& operator=(const CacheAppViewGuard&) = delete;

  // The guards that answered 0 (passed) and 1 (failed) during the build.
  GuardList passed;
  GuardList failed;
  JuxLib::CJuxValue key_object;
  ObjectIdentity key_identity;
};
