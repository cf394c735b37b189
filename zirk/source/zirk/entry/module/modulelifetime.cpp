// The engine library's set-up at load and clean-up at unload. Loading
// touches no kernel, starts no thread and registers no telemetry: every
// process-wide object comes later from its lazy-static getter, and is
// destroyed at unload in reverse order of creation.
#include "entry/module/engview.h"
#include "entry/module/modulestate.h"
#include "h/asyncjobthreadrecord.h"
#include "h/enginecachetable.h"
#include "h/sessionargument.h"
#include "h/tracebufferregistry.h"
#include "h/wstracebuffer.h"
#include "h/wytguitelemetry.h"
#include "state/threadengineservice.h"

#include <atomic>

namespace {

std::atomic<ModuleState> module_state{ModuleState::kNone};

// A slot whose allocation fails here is allocated on first use instead.
__attribute__((constructor)) void LoadModule() {
  AsyncJobThreadSlot::Allocate();
  EngineCacheTableSlot::Allocate();
  SessionArgumentSlot::Allocate();
  InitTraceBufferRegistry();
  WSTraceBufferSlot::Allocate();
  WytGuiBase::SetLockEventSink(&GetWYTGUILockEventSink());
  InstallEngineServiceGetter(&GetEngineViewService);
  module_state.store(ModuleState::kLoaded, std::memory_order_release);
}

// Freeing a slot runs its exit handler for this thread and withdraws it
// from the others, so that no thread calls back into the unloaded library.
__attribute__((destructor)) void UnloadModule() {
  module_state.store(ModuleState::kUnloaded, std::memory_order_release);
  WytGuiBase::ClearLockEventSink(&GetWYTGUILockEventSink());
  WSTraceBufferSlot::Free();
  FreeTraceBufferRegistry();
  SessionArgumentSlot::Free();
  EngineCacheTableSlot::Free();
  AsyncJobThreadSlot::Free();
}

}  // namespace

ModuleState GetModuleState() { return module_state.load(std::memory_order_acquire); }
