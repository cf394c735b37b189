#include "h/timedevent.h"

#include "h/apmloader.h"

TimedEvent::TimedEvent(const TelemetryModule& module, std::uint32_t event, std::uint8_t level,
                       Gate gate)
    : module_(module),
      event_(event),
      level_(level),
      wanted_(gate == Gate::kAlways || Apm::APMHasActiveContext(level) != 0) {}

TimedEvent::~TimedEvent() {
  if (begun_) module_.Send(event_, level_, kTelemetryEnd);
}

bool TimedEvent::TakeBegin() {
  if (!Wanted()) return false;
  begun_ = true;
  return true;
}

void TimedEvent::Begin() {
  if (TakeBegin()) module_.Send(event_, level_, kTelemetryBegin);
}

void TimedEvent::BeginText(const char* text) {
  if (TakeBegin()) module_.SendText(event_, level_, kTelemetryBegin, text);
}

void TimedEvent::BeginObjects(std::initializer_list<std::int64_t> objects) {
  if (TakeBegin()) module_.SendObjects(event_, level_, kTelemetryBegin, objects);
}

void TimedEvent::BeginParams(std::initializer_list<TelemetryParam> params) {
  if (TakeBegin()) module_.SendParams(event_, level_, kTelemetryBegin, params);
}
