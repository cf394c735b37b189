// The host's record of one request, shared with the engine: which
// application ran, the application views the request came from and went
// to, its use case, and the state bytes received and sent. The host's
// tools read it; the engine writes its fields, and both do so only while
// holding `lock`.
//
//   auto& record = ...;                 // IWSRequestStatus::GetStatusRecord
//   EnterCriticalSection(&record.lock);
//   StoreStatusValue(record.use_case, text);
//   LeaveCriticalSection(&record.lock);
//
// Value fields hold kernel value words, each with the reference it links;
// 0 is unset. Offsets 0x00, 0x28, 0x68, 0x70 and 0x98 to 0xe8 are fixed by
// the engine; the others are this host's and are read through this header
// only.
#pragma once

#include "h/juxvalue.h"
#include "win/critsec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

struct RequestStatusRecord {
  CRITICAL_SECTION lock;             // 0x00
  const char* lock_name;             // 0x28 for lock-wait reports
  char operation;                    // 0x30 'D', 'K', 'X', 'V' or 0
  std::uint64_t method;              // 0x38 text value
  std::uint32_t receive_done_ticks;  // 0x40 32-bit clock ticks
  std::uint64_t s3_received;         // 0x48 bytes of state part S3
  std::uint64_t s2_received;         // 0x50 bytes of state part S2
  unsigned char reserved_58[0x10];
  std::uint64_t s3_sent;  // 0x68
  std::uint64_t s2_sent;  // 0x70
  unsigned char reserved_78[0x20];
  std::uint64_t application;            // 0x98 object value
  std::uint64_t application_reference;  // 0xa0 text value
  unsigned char reserved_a8[0x08];
  std::uint64_t source_object;       // 0xb0 address text value
  std::uint64_t source_class;        // 0xb8 class reference
  std::uint64_t source_view;         // 0xc0 application-view reference
  std::uint64_t destination_object;  // 0xc8
  std::uint64_t destination_class;   // 0xd0
  std::uint64_t destination_view;    // 0xd8
  unsigned char reserved_e0[0x08];
  std::uint64_t use_case;  // 0xe8 text value
};

static_assert(offsetof(RequestStatusRecord, lock) == 0x00);
static_assert(offsetof(RequestStatusRecord, lock_name) == 0x28);
static_assert(offsetof(RequestStatusRecord, operation) == 0x30);
static_assert(offsetof(RequestStatusRecord, method) == 0x38);
static_assert(offsetof(RequestStatusRecord, receive_done_ticks) == 0x40);
static_assert(offsetof(RequestStatusRecord, s3_received) == 0x48);
static_assert(offsetof(RequestStatusRecord, s2_received) == 0x50);
static_assert(offsetof(RequestStatusRecord, s3_sent) == 0x68);
static_assert(offsetof(RequestStatusRecord, s2_sent) == 0x70);
static_assert(offsetof(RequestStatusRecord, application) == 0x98);
static_assert(offsetof(RequestStatusRecord, application_reference) == 0xa0);
static_assert(offsetof(RequestStatusRecord, source_object) == 0xb0);
static_assert(offsetof(RequestStatusRecord, source_class) == 0xb8);
static_assert(offsetof(RequestStatusRecord, source_view) == 0xc0);
static_assert(offsetof(RequestStatusRecord, destination_object) == 0xc8);
static_assert(offsetof(RequestStatusRecord, destination_class) == 0xd0);
static_assert(offsetof(RequestStatusRecord, destination_view) == 0xd8);
static_assert(offsetof(RequestStatusRecord, use_case) == 0xe8);
static_assert(sizeof(RequestStatusRecord) == 0xf0);

// The value fields, as the engine and the host both write them (inline:
// the engine does not link the host).
//
// Replaces the value word in `field` by a linked copy of `value` and
// releases the old one. Under the record's lock.
inline void StoreStatusValue(std::uint64_t& field, const JuxLib::CJuxValue& value) {
  JuxLib::CJuxValue copy = value;
  const JuxLib::CJuxValue old = JuxLib::CJuxValue::Adopt(field);
  field = copy.Detach();
}
// A linked copy of the value in `field`; blank when unset. Under the lock.
inline JuxLib::CJuxValue ReadStatusValue(std::uint64_t field) {
  if (field == 0) return JuxLib::CJuxValue();
  JuxLib::CJuxValue borrowed = JuxLib::CJuxValue::Adopt(field);
  JuxLib::CJuxValue copy = borrowed;
  borrowed.Detach();  // the record keeps its reference
  return copy;
}
// Releases every value word of the record; the host's, when the request
// goes.
inline void ReleaseStatusValues(RequestStatusRecord& record) {
  for (std::uint64_t* field :
       {&record.method, &record.application, &record.application_reference, &record.source_object,
        &record.source_class, &record.source_view, &record.destination_object,
        &record.destination_class, &record.destination_view, &record.use_case}) {
    JuxLib::CJuxValue::Adopt(std::exchange(*field, 0)).Release();
  }
}

// What the host's tools show of a record: its value fields as texts (an
// object by its address, empty when unset) and its figures.
struct RequestStatusText {
  char operation = 0;
  std::string method;
  std::string application;
  std::string application_reference;
  std::string source_object;
  std::string source_class;
  std::string source_view;
  std::string destination_object;
  std::string destination_class;
  std::string destination_view;
  std::string use_case;
  std::uint32_t receive_done_ticks = 0;
  std::uint64_t s2_received = 0;
  std::uint64_t s3_received = 0;
  std::uint64_t s2_sent = 0;
  std::uint64_t s3_sent = 0;
};
// Reads the record under its lock.
RequestStatusText ReadRequestStatus(RequestStatusRecord& record);
