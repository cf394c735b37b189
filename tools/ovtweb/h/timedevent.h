// The begin and end events of one timed operation, always as a pair.
//
//   TimedEvent timed(module, kEventProcessApplication, kTelemetryLevelOperation);
//   if (timed.wanted()) timed.BeginObjects({application.GetID()});
//   ...  // the end event goes out when `timed` leaves scope
//
// Whether the pair is wanted is decided once, at the start: an operation that
// starts while nobody listens sends neither event, even if a listener comes
// later; gated by context, it then costs one test while the module records
// nothing. The end event goes out only when the begin event did, and only
// while the module is still active.
#pragma once

#include "h/telemetrymodule.h"

#include <cstdint>
#include <initializer_list>

class TimedEvent {
 public:
  enum class Gate {
    // The pair is wanted when the module records and the calling thread has
    // an active telemetry context at the level (one APMHasActiveContext call).
    kActiveContext,
    // The pair is always wanted (the module still has to be active).
    kAlways,
  };

  TimedEvent(const TelemetryModule& module, std::uint32_t event, std::uint8_t level,
             Gate gate = Gate::kActiveContext)
      : module_(module),
        event_(event),
        level_(level),
        wanted_(gate == Gate::kAlways || (module.Records() && HasActiveContext(level))) {}
  ~TimedEvent() {
    if (begun_) SendEnd();
  }
  TimedEvent(const TimedEvent&) = delete;
  TimedEvent& operator=(const TimedEvent&) = delete;

  // Whether a begin event would go out: the operation's parameters are worth
  // collecting.
  bool Wanted() const { return wanted_ && !begun_ && module_.Active(); }

  // Send the begin event, with the parameters of the event's schema, when it
  // is wanted; a second begin is ignored.
  void Begin();
  void BeginText(const char* text);
  void BeginObjects(std::initializer_list<std::int64_t> objects);
  void BeginParams(std::initializer_list<TelemetryParam> params);

 private:
  static bool HasActiveContext(std::uint8_t level);
  // True (once) when the begin event is to be sent now.
  bool TakeBegin();
  void SendEnd() const;

  const TelemetryModule& module_;
  std::uint32_t event_;
  std::uint8_t level_;
  bool wanted_;
  bool begun_ = false;
};
