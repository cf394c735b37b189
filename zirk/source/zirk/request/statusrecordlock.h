// The host's status record of a request, entered for one place of use. A
// thread that finds the record busy reports its wait to the lock telemetry
// with the record's lock name and the site, as the engine's own named
// sections do (h/csguard.h).
//
//   StatusRecordLock record(control->GetHostLock(), "HistorySetUseCase");
//   if (record) StoreStatusValue(record->use_case, text);
#pragma once

#include "h/csguard.h"
#include "host/statusrecord.h"

class StatusRecordLock {
 public:
  // With a null record the lock holds nothing.
  StatusRecordLock(RequestStatusRecord* record, const char* site)
      : record_(record),
        guard_(CriticalSectionGuard::EnterNamed(record != nullptr ? &record->lock : nullptr,
                                                record != nullptr ? record->lock_name : nullptr,
                                                site)) {}

  explicit operator bool() const { return record_ != nullptr; }
  RequestStatusRecord* operator->() const { return record_; }
  RequestStatusRecord& operator*() const { return *record_; }

 private:
  RequestStatusRecord* const record_;
  const CriticalSectionGuard guard_;
};
