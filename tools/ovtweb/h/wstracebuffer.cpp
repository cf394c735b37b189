#include "h/wstracebuffer.h"

#include "h/droppedresult.h"
#include "h/tracebufferregistry.h"
#include "juxlib/juxruntime.h"

WSTraceBuffer::~WSTraceBuffer() {
  DropResult("ending the trace buffer's registration", WSTraceExit(*this));
  WSTraceUnlist(*this);
}

std::uint64_t GetCurrentKernelUserId() {
  return static_cast<std::uint64_t>(JuxLib::CJuxRuntime::GetCurrentUser().GetID());
}

// A thread without a slot of its own gets a buffer for the one call, which
// leaves the registry when the call ends.

HRESULT ThreadTraceInit(std::uint64_t user_id) {
  return WSTraceInit(*WSTraceBufferSlot::Get(), user_id);
}

HRESULT ThreadTraceExit() { return WSTraceExit(*WSTraceBufferSlot::Get()); }

HRESULT ThreadTraceAdd(const WytGuiBase::Val* entry, CurrentUserLookup current_user) {
  return WSTraceAdd(*WSTraceBufferSlot::Get(), entry, current_user);
}

HRESULT ThreadTraceGet(WytGuiBase::Val& entries) {
  return WSTraceGet(*WSTraceBufferSlot::Get(), entries);
}
