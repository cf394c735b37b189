// A telemetry module: the process-wide record under which a library
// registers its events and sends them through the telemetry library.
//
// Without the telemetry library the module id stays 0 and every send is a
// harmless no-op; no telemetry call ever changes the outcome of an operation.
// Sending takes no lock: the telemetry library owns its synchronisation and
// the calling thread's telemetry context.
#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <variant>

enum TelemetryLevel : std::uint8_t {
  kTelemetryLevelRequest = 0,  // request and usage records
  kTelemetryLevelState = 50,   // state backup and restore, login, public pages
  kTelemetryLevelOperation = 60,
  kTelemetryLevelBranch = 70,  // branch details
};

enum TelemetryKind : std::uint8_t {
  kTelemetrySingle = 0,
  kTelemetryBegin = 1,
  kTelemetryEnd = 2,
  kTelemetryError = 16,  // carries the failure text
};

// One value of a parameter block: a 64-bit number (kernel objects travel as
// their 64-bit identity) or a text, which is borrowed for the send and added
// as the empty text when null.
class TelemetryParam {
 public:
  template <std::integral Number>
  TelemetryParam(Number number) : value_(static_cast<std::int64_t>(number)) {}
  TelemetryParam(const char* text) : value_(text) {}
  TelemetryParam(const std::string& text) : value_(text.c_str()) {}

  const std::variant<std::int64_t, const char*>& Value() const { return value_; }

 private:
  std::variant<std::int64_t, const char*> value_;
};

class TelemetryModule {
 public:
  // The most values one APMEventArgs event carries.
  static constexpr std::size_t kMaxObjects = 4;

  constexpr TelemetryModule() = default;
  TelemetryModule(const TelemetryModule&) = delete;
  TelemetryModule& operator=(const TelemetryModule&) = delete;

  // Cleared for good by Unregister.
  bool Active() const { return active_.load(std::memory_order_acquire); }
  // Whether a send is kept: active, and the telemetry library recorded calls
  // when the module registered (which it does from load on or never).
  // Parameters that cost to make are made only then.
  bool Records() const { return Active() && records_.load(std::memory_order_acquire); }
  // 0 until registered, and whenever the telemetry library is missing.
  std::uint32_t Id() const { return id_.load(std::memory_order_acquire); }

  // Registers the module under `title` and keeps its id and whether the
  // library records; only while active.
  void Register(const char* title);
  // Names one event of the module (`schema` null for none); only while
  // active.
  void RegisterEvent(std::uint32_t event, const char* name, const char* schema) const;
  // The clean-up at unload: clears the active flag first, so that no event
  // goes out under an unregistered module, then unregisters the module.
  void Unregister();

  // The senders: each does nothing when the module does not record.
  void Send(std::uint32_t event, std::uint8_t level, std::uint8_t kind) const;
  // A null text is handed on as null.
  void SendText(std::uint32_t event, std::uint8_t level, std::uint8_t kind, const char* text) const;
  // Up to kMaxObjects 64-bit values (kernel object identities), as one
  // APMEventArgs event; values past kMaxObjects are left out, and without
  // values the event goes out as by Send.
  void SendObjects(std::uint32_t event, std::uint8_t level, std::uint8_t kind,
                   std::initializer_list<std::int64_t> objects) const;
  // Mixed values in schema order, as a parameter block.
  void SendParams(std::uint32_t event, std::uint8_t level, std::uint8_t kind,
                  std::initializer_list<TelemetryParam> params) const;

 private:
  friend class TelemetryRegistration;

  std::atomic<bool> active_{true};
  std::atomic<std::uint32_t> id_{0};
  std::atomic<bool> records_{false};
};

// Registers a module on its first use; its destruction at unload is the
// module's clean-up. When tests give the loader another library, the module
// registers again on its next use, as it would in a new process.
class TelemetryRegistration {
 public:
  using Registrar = void (*)(TelemetryModule& module);

  TelemetryRegistration(TelemetryModule& module, Registrar registrar);
  ~TelemetryRegistration() { module_.Unregister(); }
  TelemetryRegistration(const TelemetryRegistration&) = delete;
  TelemetryRegistration& operator=(const TelemetryRegistration&) = delete;

  // The module, registered with the loader's current library.
  TelemetryModule& Module();

 private:
  void Renew();

  TelemetryModule& module_;
  const Registrar registrar_;
  std::atomic<std::uint32_t> generation_;
  std::mutex mutex_;
};
