#include "wytgui/locktelemetry.h"

#include <atomic>

namespace WytGuiBase {
namespace {

std::atomic<LockEventSink*> g_sink{nullptr};

LockEventSink* Sink() { return g_sink.load(std::memory_order_acquire); }

}  // namespace

void SetLockEventSink(LockEventSink* sink) { g_sink.store(sink, std::memory_order_release); }

void ClearLockEventSink(LockEventSink* sink) {
  g_sink.compare_exchange_strong(sink, nullptr, std::memory_order_acq_rel);
}

void ReportLockWait(std::string_view lock_name, std::string_view site) {
  if (LockEventSink* sink = Sink()) sink->ReportLockWait(lock_name, site);
}

void ReportLockAcquired(std::string_view lock_name, std::string_view site) {
  if (LockEventSink* sink = Sink()) sink->ReportLockAcquired(lock_name, site);
}

void ReportLockAcquired(std::string_view lock_name, std::string_view site,
                        std::string_view holder_site, std::uint64_t hold_ms) {
  if (LockEventSink* sink = Sink()) sink->ReportLockAcquired(lock_name, site, holder_site, hold_ms);
}

}  // namespace WytGuiBase
