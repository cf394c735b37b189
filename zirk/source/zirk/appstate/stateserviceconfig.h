// The state-service configuration: kernel configuration, not the engine's.
// The default web configuration (JUX.1.1001.1.32597) names under the key
// JUX.1.1001.1.439183 a state-service object (class JUX.1.1001.1.439180):
//
//   439194  base address             (required)
//   439197  health-check address     default base + "/healthcheck/alive"
//   439184  state-service address    default base + "/stateserver"; the
//                                    address of every call (stateserver.h)
//   439203  view-state validity      seconds; unset: the service's default
//   439204  transaction validity     seconds; unset: the service's default
//
// A service is used exactly when the state-service address is not empty.
// Reading never fails: without a configuration the service is not used.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

#include <string>

class CZIRKControl;

struct StateServiceSettings {
  bool use = false;
  std::string address;
  // Handed out only with `use`; blank otherwise and when not configured.
  JuxLib::CJuxValue state_validity;
  JuxLib::CJuxValue transaction_validity;
};

// Reads the settings in `transaction`; `control` (may be null) records the
// use flag and both validities as read. A thread keeps what a user read in
// a transaction that changed nothing until the next commit. Always S_OK.
[[nodiscard]] HRESULT GetStateServiceSettings(CZIRKControl* control,
                                              const JuxLib::CJuxTransaction& transaction,
                                              StateServiceSettings& settings);

// The state-service address, or an empty text.
std::string ReadStateServiceAddress(const JuxLib::CJuxTransaction& transaction);

// Use case: parameter 1 (boolean out) a service is configured. S_OK.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKIsStateserverConfigured(JuxLib::CJuxObject* object,
                                                            JuxLib::CJuxTransaction* transaction,
                                                            JuxLib::CJuxMethod* method);

// Use case: writes the web configuration. Parameter 1, an aggregate of type
// JUX.1.1.1.19267 with the attributes of the table above, all optional.
//   - lets the kernel configure its defaults (action JUX.1.1.1.12364);
//   - makes sure the cookie settings (key JUX.1.1001.1.156187) hold a key
//     for the public pages' cookies, generated here and never shown;
//   - with a base address, writes the state-service object: the existing
//     one is updated, else one named "zIrk State Service" is made; the two
//     addresses get their defaults when not given, a validity is written
//     only when given.
// Returns the first failing step's code, or S_OK; an invalid cipher or a
// failed key generation is the kernel error JUX.1.1.1.13036 and leaves the
// state-service object unwritten.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKConfigure(JuxLib::CJuxObject* object,
                                              JuxLib::CJuxTransaction* transaction,
                                              JuxLib::CJuxMethod* method);
