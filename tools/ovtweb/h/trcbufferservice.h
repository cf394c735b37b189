// ITrcBufferService: the calling thread's trace buffer as the engine service
// object offers it to the controls, and through the use case
// OVTZIRKGetTrcBufferService to the other libraries of the platform.
#pragma once

#include "com/unknown.h"
#include "wytgui/val.h"

struct ITrcBufferService : IUnknown {
  static constexpr IID kIid = MakeGuid("E664B773-187F-4A6A-B921-B4CE9CF79E38");

  // Adds one entry for the request of the calling thread's user.
  [[nodiscard]] virtual HRESULT Add(const WytGuiBase::Val* entry) = 0;
  // Hands out the entries of the calling thread's buffer and empties it.
  [[nodiscard]] virtual HRESULT Get(WytGuiBase::Val* entries) = 0;

 protected:
  ~ITrcBufferService() = default;
};
