// The base library's telemetry module "WYTGUI" and the sink that sends the
// base library's lock-wait reports to it as event 100, level 60: kind 1
// before a thread blocks on a busy lock, kind 2 once it got the lock.
//
//   WytGuiBase::SetLockEventSink(&GetWYTGUILockEventSink());
#pragma once

#include "h/telemetrymodule.h"
#include "wytgui/locktelemetry.h"

#include <cstdint>

inline constexpr std::uint32_t kEventLockWait = 100;

// The base library's module. Its first call registers the module and its
// event (concurrent first calls wait for it) and arranges the module's
// unregistration at unload.
TelemetryModule& GetWYTGUITelemetryModule();

// The sink that sends every lock report through GetWYTGUITelemetryModule;
// installing it registers nothing, the module registers on the first report.
WytGuiBase::LockEventSink& GetWYTGUILockEventSink();
