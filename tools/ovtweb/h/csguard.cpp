#include "h/csguard.h"

#include "wytgui/locktelemetry.h"

#include <string_view>

namespace {

std::string_view TextOf(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

CriticalSectionGuard::CriticalSectionGuard(WytGuiBase::NamedCriticalSection* section,
                                           const char* site)
    : section_(section) {
  if (section_ == nullptr || TryEnterCriticalSection(section_->GetSection())) return;
  WytGuiBase::ReportLockWait(TextOf(section_->GetName()), TextOf(site));
  EnterCriticalSection(section_->GetSection());
  WytGuiBase::ReportLockAcquired(TextOf(section_->GetName()), TextOf(site));
}

CriticalSectionGuard::~CriticalSectionGuard() {
  if (section_ != nullptr) LeaveCriticalSection(section_->GetSection());
}
