/*
 * Sends the begin event of a timed operation, with or without parameters, and the end event that
 * the destructor asks for. Each begin goes through TakeBegin, whose flag begun_ both stops a
 * second begin and lets the destructor send the end.
 */
#include "h/timedevent.h"

#include "h/apmloader.h"

bool TimedEvent::HasActiveContext(std::uint8_t level) {
  return Apm::APMHasActiveContext(level) != 0;
}

void TimedEvent::SendEnd() const { module_.Send(event_, level_, kTelemetryEnd); }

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
