#include "gate/loginsettings.h"

#include "gate/settingscache.h"
#include "h/juxrefs.h"
#include "h/lazystatic.h"
#include "input/configreader.h"
#include "input/webconfig.h"
#include "wytgui/env.h"

#include <strings.h>

#include <cstdint>
#include <string>

namespace {

// The value the SAML and OIDC methods need besides the others.
constexpr std::size_t kSamlOrOidcValue = 3;

// How a method signs users in.
struct MethodMarks {
  bool formLogin = false;
  bool samlOrOidc = false;
};

bool EqualsIgnoringCase(const std::string& text, const char* name) {
  return strcasecmp(text.c_str(), name) == 0;
}

MethodMarks MarksOfHostMethod(const std::string& method) {
  const bool samlOrOidc = EqualsIgnoringCase(method, "SAML") || EqualsIgnoringCase(method, "OIDC");
  return {samlOrOidc || EqualsIgnoringCase(method, "LDAP_COOKIE") ||
              EqualsIgnoringCase(method, "KERBEROS_BASIC"),
          samlOrOidc};
}

MethodMarks MarksOfConfiguredMethod(std::int64_t method) {
  const bool samlOrOidc = method == 5 || method == 13;
  return {samlOrOidc || method == 9 || method == 11, samlOrOidc};
}

const JuxLib::CJuxObject& ValueAttribute(std::size_t index) {
  static const JuxLib::CJuxObject* const attributes[FormBasedLoginSettings::kValueCount] = {
      JuxRef_loginvalue1(), JuxRef_dispatcher(),  JuxRef_loginvalue3(),
      JuxRef_loginvalue4(), JuxRef_loginvalue5(), JuxRef_loginvalue6()};
  return *attributes[index];
}

HRESULT ReadConfigured(const JuxLib::CJuxTransaction& transaction,
                       const JuxLib::CJuxObject& attribute, JuxLib::CJuxValue& value) {
  return ReadConfigValue(transaction, *JuxRef_DefaultWebConfiguration(), attribute, value);
}

// Reads the values the method needs; the first failing read.
HRESULT ReadLoginValues(const JuxLib::CJuxTransaction& transaction, bool samlOrOidc,
                        FormBasedLoginSettings& record) {
  for (std::size_t index = 0; index < FormBasedLoginSettings::kValueCount; ++index) {
    if (index == kSamlOrOidcValue && !samlOrOidc) continue;
    const HRESULT result = ReadConfigured(transaction, ValueAttribute(index), record.values[index]);
    if (FAILED(result)) return result;
  }
  return S_OK;
}

}  // namespace

HRESULT GetAuthenticationMethod(const JuxLib::CJuxTransaction& transaction,
                                FormBasedLoginSettings& settings) {
  HRESULT result = S_OK;
  MethodMarks marks;
  const std::string hostMethod = WytGuiBase::GetEnv("OVTPLOM_AUTHMETH");
  if (!hostMethod.empty()) {
    marks = MarksOfHostMethod(hostMethod);
  } else {
    JuxLib::CJuxValue configured;
    result = ReadConfigured(transaction, *JuxRef_authenticationmethod(), configured);
    if (SUCCEEDED(result)) marks = MarksOfConfiguredMethod(configured.ToInteger());
  }
  FormBasedLoginSettings record;
  record.formLogin = marks.formLogin;
  if (marks.formLogin && SUCCEEDED(result)) {
    result = ReadLoginValues(transaction, marks.samlOrOidc, record);
  }
  if (SUCCEEDED(result)) settings = std::move(record);
  return result;
}

HRESULT GetFormBasedLoginSettings(const JuxLib::CJuxTransaction& transaction,
                                  FormBasedLoginSettings& settings) {
  static SettingsCache<FormBasedLoginSettings> cache(
      OVTZIRK_LOCK_SITE("GetFormBasedLoginSettings"));
  return cache.Get(settings, [&transaction](FormBasedLoginSettings& built) {
    return GetAuthenticationMethod(transaction, built);
  });
}
