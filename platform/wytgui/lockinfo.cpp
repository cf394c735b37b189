#include "wytgui/lockinfo.h"

#include "wytgui/timingregistry.h"

#include <atomic>

namespace WytGuiBase {
namespace {

// By LockThreshold.
std::atomic<std::uint64_t> g_thresholds[] = {500, 5'000, 60'000, 10'000};

std::atomic<std::uint64_t>& ThresholdOf(LockThreshold threshold) {
  return g_thresholds[static_cast<int>(threshold)];
}

void Count(std::uint64_t& count, std::uint64_t& total, std::uint64_t ticks) {
  ++count;
  total += ticks;
}

}  // namespace

std::uint64_t LockInfo::GetShortCriticalSectionThreshold() {
  return GetThreshold(LockThreshold::kShort);
}
std::uint64_t LockInfo::GetMediumCriticalSectionThreshold() {
  return GetThreshold(LockThreshold::kMedium);
}
std::uint64_t LockInfo::GetLongCriticalSectionThreshold() {
  return GetThreshold(LockThreshold::kLong);
}
std::uint64_t LockInfo::GetUnknownCriticalSectionThreshold() {
  return GetThreshold(LockThreshold::kUnknown);
}

std::uint64_t LockInfo::GetThreshold(LockThreshold threshold) {
  return ThresholdOf(threshold).load(std::memory_order_relaxed);
}

void LockInfo::SetThresholdForTesting(LockThreshold threshold, std::uint64_t milliseconds) {
  ThresholdOf(threshold).store(milliseconds, std::memory_order_relaxed);
}

LockInfo::LockInfo(std::string_view name, bool timed)
    : name_(name.empty() ? "Unknown" : name), timed_(timed) {
  RegisterTimingData(*this);
}

LockInfo::~LockInfo() { UnRegisterTimingData(*this); }

LockSiteStatistics* LockInfo::GetLockSiteStatistics(std::string_view site) {
  if (LockSiteStatistics* found = sites_.Find(site)) return found;
  TimingDataLock lock;
  return sites_.Insert(site);
}

void LockInfo::AddWait(LockSiteStatistics* site, std::uint64_t ticks) {
  Count(wait_count_, wait_ticks_, ticks);
  if (site != nullptr) Count(site->wait_count, site->wait_ticks, ticks);
}

void LockInfo::AddHold(LockSiteStatistics* site, std::uint64_t ticks) {
  Count(hold_count_, hold_ticks_, ticks);
  if (site != nullptr) Count(site->hold_count, site->hold_ticks, ticks);
}

}  // namespace WytGuiBase
