// The thread's engine record: which engine state is the newest on the
// thread, and which operation of the request entry is in progress. Code
// deep inside a request (use cases the kernel calls back, the engine
// information) finds the running request through it. It is an engine cache
// of the thread (state/enginecacheregistry.h), so a version change gives
// the thread a new, empty record at its next request.
#pragma once

#include "h/enginecachetable.h"
#include "h/juxvalue.h"
#include "h/lazystatic.h"
#include "state/enginecacheregistry.h"

#include <string_view>

class EngineState;

struct EngineStateCache final : public EngineCacheData {
  static constexpr const char* kSlotName = "EngineStateCache!EngineStateCache";
  static constexpr std::string_view kLockSite = OVTZIRK_LOCK_SITE("EngineStateCache");

  // The newest engine state of the thread; null when no request runs.
  EngineState* top = nullptr;
  // Its request object (a kernel interface value), for the areas that cannot
  // see the engine state itself; null when no request runs.
  const JuxLib::CJuxValue* request_object = nullptr;
  // Its application, which the state parts of its answer are bound to; null
  // when no request runs.
  const JuxLib::CJuxObject* application = nullptr;
  // 'D', 'K', 'X' or 'V' while the request entry runs that operation, else 0.
  char operation = 0;
};

// The calling thread's record, made on first use; never shared.
EngineCacheRef<EngineStateCache> GetEngineStateCache();
