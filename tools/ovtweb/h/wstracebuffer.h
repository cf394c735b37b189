// The trace buffer of a thread, registered for the kernel user of the
// request that the thread runs. One per thread, in the fourth of the
// engine's thread slots.
#pragma once

#include "com/types.h"
#include "h/threadslot.h"

#include <cstdint>

struct WSTraceBuffer {
  explicit WSTraceBuffer(DWORD creator) : thread_id(creator) {}

  const DWORD thread_id;
  bool active = false;       // registered for a request
  std::uint64_t user_id = 0;  // 0 while inactive
};

using WSTraceBufferSlot = ThreadSlot<WSTraceBuffer>;
