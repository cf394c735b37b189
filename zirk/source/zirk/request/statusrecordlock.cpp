#include "request/statusrecordlock.h"

#include "wytgui/locktelemetry.h"

#include <string_view>

namespace {

std::string_view TextOf(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

StatusRecordLock::StatusRecordLock(RequestStatusRecord* record, const char* site)
    : record_(record) {
  if (record_ == nullptr || TryEnterCriticalSection(&record_->lock)) return;
  WytGuiBase::ReportLockWait(TextOf(record_->lock_name), TextOf(site));
  EnterCriticalSection(&record_->lock);
  WytGuiBase::ReportLockAcquired(TextOf(record_->lock_name), TextOf(site));
}

StatusRecordLock::~StatusRecordLock() {
  if (record_ != nullptr) LeaveCriticalSection(&record_->lock);
}
