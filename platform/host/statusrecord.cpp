/*
 * Turns a request's status record into plain strings and numbers that stay usable after the lock
 * is released. ReadRequestStatus holds the record's lock for the whole copy, and TextOf converts
 * each value field through ReadStatusValue, which needs that lock.
 */
#include "host/statusrecord.h"

#include "h/juxvalue.h"

namespace {

// A text value as it is, an object by its address.
std::string TextOf(std::uint64_t field) {
  // This copy holds its own reference until the return, so the characters are copied into the
  // string before it is released.
  const JuxLib::CJuxValue value = ReadStatusValue(field);
  if (value.GetTag() == JuxLib::JuxTag::kObject) {
    return JuxLib::CJuxObject::FromValue(value).GetAddress().GetChars();
  }
  // An unset field reads as a blank value and becomes an empty string without reaching GetChars.
  return JuxLib::HasValue(value) ? JuxLib::CJuxString::GetChars(value) : std::string();
}

}  // namespace

RequestStatusText ReadRequestStatus(RequestStatusRecord& record) {
  CriticalSectionLock lock(&record.lock);
  RequestStatusText text;
  text.operation = record.operation;
  text.method = TextOf(record.method);
  text.application = TextOf(record.application);
  text.application_reference = TextOf(record.application_reference);
  text.source_object = TextOf(record.source_object);
  text.source_class = TextOf(record.source_class);
  text.source_view = TextOf(record.source_view);
  text.destination_object = TextOf(record.destination_object);
  text.destination_class = TextOf(record.destination_class);
  text.destination_view = TextOf(record.destination_view);
  text.use_case = TextOf(record.use_case);
  text.receive_done_ticks = record.receive_done_ticks;
  text.s2_received = record.s2_received;
  text.s3_received = record.s3_received;
  text.s2_sent = record.s2_sent;
  text.s3_sent = record.s3_sent;
  return text;
}
