// ZirkStateServer: the engine's client of the state service, one object per
// operation of its caller (or a short sequence of them). Each call is one
// HTTP request (platform/statesvc/PROTOCOL.md) on an HTTP client of its own:
//
//   Post    POST  address        store, the service picks the key
//           POST  address/key    store under the caller's key
//   Get     GET   address/key    fetch
//   Put     PUT   address/key    extend the entry's validity
//   Delete  DELETE address/key   remove
//   Take    DELETE address/key   fetch and remove in one step ("x-take: 1")
//
// A key goes into the URL as one percent-encoded path segment and must pass
// IsValidStateKey (statekey.h); a key that does not, an empty key or an empty
// value skips the call: nothing is sent, no kernel event.
//
// Results: S_OK, or the code of a kernel error set on ErrStateTooLarge (a
// POST the service refused for its size) or ErrStateService (everything
// else) with the failure text. A missing key (404 "Key not found") and a key
// that is already present also fail; their flags tell the caller, and they
// write no kernel event. Every other failure writes the kernel event of its
// operation (StateServiceEvent) and a failure trace.
//
// Retries: with StateAttempts::kRetries a call is repeated after 408, 500,
// 502, 503, 504 or an error page ("Content-Type" exactly "text/html") up to
// three times, waiting 600, 1,200 and 2,400 ms on the calling thread first.
// Transport failures and recognised refusals are never retried.
//
// State values and keys never reach a trace or an event in the clear, only
// as LoggableSecret (h/loggable.h).
#pragma once

#include "com/hresult.h"
#include "com/types.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

enum class StateAttempts {
  kRetries,  // up to three retries after the failures that allow them
  kSingle,   // one attempt, no retries
};

// Kernel events of failed calls.
enum StateServiceEvent : DWORD {
  kStateServiceGetFailed = 112,
  kStateServicePostFailed = 113,
  kStateServicePutFailed = 114,
  kStateServiceDeleteFailed = 115,
  kStateServiceTooLarge = 119,
};

// The validity that the service is told when none is configured (one day).
inline constexpr std::int64_t kDefaultStateValiditySeconds = 86400;

class ZirkStateServer {
 public:
  // `label` names the calling operation ("SetCacheValue", "viewctx FixState
  // State", ...) in the begin event of every call. The bearer token is built
  // once here for the current user in `transaction`; with nobody to name no
  // "Authentication" header is sent, and when the token cannot be issued
  // (BuildWebToken fails) every call fails as a skipped one, sending nothing.
  ZirkStateServer(std::string label, const JuxLib::CJuxTransaction& transaction);
  ~ZirkStateServer();
  ZirkStateServer(const ZirkStateServer&) = delete;
  ZirkStateServer& operator=(const ZirkStateServer&) = delete;

  // Fetches the value under `key` into `value` (emptied first); an empty
  // answer is a failure. `key_not_found` is set when the service does not
  // know the key.
  [[nodiscard]] HRESULT Get(std::string_view address, std::string_view key, std::string& value,
                            StateAttempts attempts, bool& key_not_found);

  // Stores `value` (not empty) for `validity` seconds (unset or blank: the
  // default). An empty `key` lets the service choose one; on success `key`
  // is what the service answered. `key_present` is set when the caller's key
  // is in use.
  [[nodiscard]] HRESULT Post(std::string_view address, std::string& key, std::string_view value,
                             const JuxLib::CJuxValue& validity, StateAttempts attempts,
                             bool& key_present);

  // Keeps the entry `validity` seconds from now. A key the service does not
  // know fails without a kernel event.
  [[nodiscard]] HRESULT Put(std::string_view address, std::string_view key,
                            const JuxLib::CJuxValue& validity, StateAttempts attempts);

  // Removes the entry; `key_not_found` as for Get.
  [[nodiscard]] HRESULT Delete(std::string_view address, std::string_view key,
                               StateAttempts attempts, bool& key_not_found);

  // Fetches and removes the entry in one step, as Get and Delete: of callers
  // racing for one entry one gets its value, the others a missing key. A
  // retried take whose first answer was lost finds the key missing.
  [[nodiscard]] HRESULT Take(std::string_view address, std::string_view key, std::string& value,
                             StateAttempts attempts, bool& key_not_found);

  // The kernel error of the last failed call (ErrStateTooLarge or
  // ErrStateService); blank after a success and before the first call.
  const JuxLib::CJuxObject& FailureError() const { return failure_error_; }
  // The last call failed because the service refused the value's size.
  bool FailedTooLarge() const;

  const std::string& Label() const { return label_; }

 private:
  std::string label_;
  std::string token_;
  HRESULT token_status_;
  JuxLib::CJuxTransaction transaction_;
  JuxLib::CJuxObject failure_error_;
};

// How the client waits between attempts. Tests replace it on their thread
// for the lifetime of a ScopedStateRetrySleep and record the waits.
using StateRetrySleep = std::function<void(std::chrono::milliseconds wait)>;

class ScopedStateRetrySleep {
 public:
  explicit ScopedStateRetrySleep(StateRetrySleep sleep);
  ~ScopedStateRetrySleep();
  ScopedStateRetrySleep(const ScopedStateRetrySleep&) = delete;
  ScopedStateRetrySleep& operator=(const ScopedStateRetrySleep&) = delete;

 private:
  StateRetrySleep sleep_;
  StateRetrySleep* previous_;
};
