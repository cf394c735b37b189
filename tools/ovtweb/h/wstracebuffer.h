// The trace buffer of a thread, registered for the kernel user of the
// request that the thread runs. One per thread, in the fourth of the
// engine's thread slots; entries that other threads add for the same user
// are routed into it (tracebufferregistry.h).
//
//   ThreadTraceInit(user.GetID());   // request start
//   ThreadTraceAdd(&entry);          // any thread of the request's user
//   ThreadTraceGet(entries);         // request thread: hands them out
//   ThreadTraceExit();               // request end
#pragma once

#include "com/hresult.h"
#include "com/types.h"
#include "h/threadslot.h"
#include "wytgui/val.h"

#include <cstdint>
#include <mutex>

struct WSTraceBuffer {
  explicit WSTraceBuffer(DWORD creator) : thread_id(creator) {}
  // Leaves the registry, so that no cell outlives the buffer.
  ~WSTraceBuffer();
  WSTraceBuffer(const WSTraceBuffer&) = delete;
  WSTraceBuffer& operator=(const WSTraceBuffer&) = delete;

  const DWORD thread_id;
  // Changed only under the registry lock.
  bool listed = false;
  // Changed only under `lock`, which only the thread's own requests and
  // entries routed from other threads take: a request's registration
  // writes no line that other request threads share.
  std::mutex lock;
  bool active = false;             // registered for a request
  std::uint64_t user_id = 0;       // 0 while inactive
  std::int64_t registered_at = 0;  // the steady clock's count at registration
  WytGuiBase::ValArray entries;
};

using WSTraceBufferSlot = ThreadSlot<WSTraceBuffer>;

// The object identity of the calling thread's kernel user; 0 for none.
using CurrentUserLookup = std::uint64_t (*)();
std::uint64_t GetCurrentKernelUserId();

// The registry operations on the calling thread's buffer.
[[nodiscard]] HRESULT ThreadTraceInit(std::uint64_t user_id);
[[nodiscard]] HRESULT ThreadTraceExit();
[[nodiscard]] HRESULT ThreadTraceAdd(const WytGuiBase::Val* entry,
                                     CurrentUserLookup current_user = &GetCurrentKernelUserId);
[[nodiscard]] HRESULT ThreadTraceGet(WytGuiBase::Val& entries);
