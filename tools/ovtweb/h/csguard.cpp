#include "h/csguard.h"

#include "wytgui/locktelemetry.h"

#include <string_view>

namespace {

std::string_view TextOf(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

CriticalSectionGuard::CriticalSectionGuard(CRITICAL_SECTION* section, const char* lock_name,
                                           const char* site)
    : section_(section) {
  if (section_ == nullptr || TryEnterCriticalSection(section_)) return;
  WytGuiBase::ReportLockWait(TextOf(lock_name), TextOf(site));
  EnterCriticalSection(section_);
  WytGuiBase::ReportLockAcquired(TextOf(lock_name), TextOf(site));
}

CriticalSectionGuard::~CriticalSectionGuard() {
  if (section_ != nullptr) LeaveCriticalSection(section_);
}
