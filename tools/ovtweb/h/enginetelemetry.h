// The engine's telemetry module "Zirk Application" and the rules by which the
// engine sends its events (the table is in engineevents.h):
//   - a timed operation sends begin and end at the level the table times its
//     event; the pairs of the request road whenever the module is active, the
//     others only when the calling thread has an active context at the level;
//   - single and error events go out whenever the module is active; an error
//     event (kind 16) carries the failure text.
//
//   TimedEvent timed = TimeEngineOperation<kEventGenerateView>();
//   timed.Begin();
//   SendEngineError<kEventZirkRequest>(message.c_str());
#pragma once

#include "h/engineevents.h"
#include "h/telemetrymodule.h"
#include "h/timedevent.h"

// The engine's module. Its first call registers the module and every event of
// the table (concurrent first calls wait for it) and arranges the module's
// unregistration at unload.
TelemetryModule& GetEngineTelemetryModule();

// Registers every engine event with `module`, in table order, for as long as
// the module stays active.
void RegisterTelemetryEvents(const TelemetryModule& module);

// The begin and end events of the operation that `kEvent` times; does not
// compile for an event that the engine does not time.
template <EngineEvent kEvent>
TimedEvent TimeEngineOperation() {
  constexpr EventSending kSending = TimedSending(kEvent);
  constexpr TimedEvent::Gate kGate = (kSending.ways & kSentTimedAlways) != 0
                                         ? TimedEvent::Gate::kAlways
                                         : TimedEvent::Gate::kActiveContext;
  return TimedEvent(GetEngineTelemetryModule(), kEvent, kSending.level, kGate);
}

// An error event of `kEvent` with the failure text; does not compile for an
// event without errors.
template <EngineEvent kEvent>
void SendEngineError(const char* text) {
  GetEngineTelemetryModule().SendText(kEvent, ErrorLevel(kEvent), kTelemetryError, text);
}
