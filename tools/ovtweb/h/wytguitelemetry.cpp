#include "h/wytguitelemetry.h"

#include <string>
#include <string_view>

namespace {

// Active from load on; never destroyed, so that a report after unload still
// finds it (inactive).
constinit TelemetryModule wytgui_module;

// Registers the module on the first report; its destruction at unload is
// the module's clean-up.
class WytGuiRegistration {
 public:
  WytGuiRegistration() {
    wytgui_module.Register("WYTGUI");
    wytgui_module.RegisterEvent(kEventLockWait, "Lock Wait",
                                "lockname;locksite;holdersite;holdtime_ms");
  }
  ~WytGuiRegistration() { wytgui_module.Unregister(); }
  WytGuiRegistration(const WytGuiRegistration&) = delete;
  WytGuiRegistration& operator=(const WytGuiRegistration&) = delete;
};

// Texts are copied because parameter texts go out NUL-terminated.
class TelemetryLockEventSink final : public WytGuiBase::LockEventSink {
 public:
  void ReportLockWait(std::string_view lock_name, std::string_view site) override {
    Send(kTelemetryBegin, {std::string(lock_name), std::string(site)});
  }
  void ReportLockAcquired(std::string_view lock_name, std::string_view site) override {
    Send(kTelemetryEnd, {std::string(lock_name), std::string(site)});
  }
  void ReportLockAcquired(std::string_view lock_name, std::string_view site,
                          std::string_view holder_site, std::uint64_t hold_ms) override {
    Send(kTelemetryEnd,
         {std::string(lock_name), std::string(site), std::string(holder_site), hold_ms});
  }

 private:
  static void Send(TelemetryKind kind, std::initializer_list<TelemetryParam> params) {
    GetWYTGUITelemetryModule().SendParams(kEventLockWait, kTelemetryLevelOperation, kind, params);
  }
};

constinit TelemetryLockEventSink lock_event_sink;

}  // namespace

TelemetryModule& GetWYTGUITelemetryModule() {
  static WytGuiRegistration registration;
  return wytgui_module;
}

WytGuiBase::LockEventSink& GetWYTGUILockEventSink() { return lock_event_sink; }
