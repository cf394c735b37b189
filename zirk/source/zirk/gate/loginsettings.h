// The form-based login settings: whether users sign in with a login form,
// and the six configuration values the login page needs.
//
// The authentication method comes from the host's environment variable
// OVTPLOM_AUTHMETH ("SAML", "LDAP_COOKIE", "KERBEROS_BASIC" and "OIDC" turn
// the form on, in any case; any other text turns it off) or, when that is
// unset or empty, from the configured method JUX.1.1001.1.156120 (5, 9, 11
// and 13 turn it on). SAML and OIDC (5 and 13) also need value 4.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <array>

struct FormBasedLoginSettings {
  static constexpr std::size_t kValueCount = 6;

  // Blank unless read: JUX.1.1001.1.156203, 32533, 156194, 156220, 439246
  // and 439379, in this order.
  std::array<JuxLib::CJuxValue, kValueCount> values;
  bool form_login = false;

  // A copy assigns each value (a record assigned to itself keeps them),
  // then the flag.

  // Releases the values, the last first, and leaves each unset; the flag
  // stays as it is. (gate/loginsettings.cpp)
  void Clear();
};

// Decides the method and reads the values afresh in `transaction`. Answers
// the first failing read; `settings` is changed only when the answer is not
// a failure.
[[nodiscard]] HRESULT GetAuthenticationMethod(const JuxLib::CJuxTransaction& transaction,
                                              FormBasedLoginSettings& settings);

// The process-wide settings, built with GetAuthenticationMethod on first
// use; a failed build is answered, leaves `settings` alone and is tried
// again on the next call.
[[nodiscard]] HRESULT GetFormBasedLoginSettings(const JuxLib::CJuxTransaction& transaction,
                                                FormBasedLoginSettings& settings);
