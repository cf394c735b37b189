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
  bool form_login = false;
  bool saml_or_oidc = false;
};

bool EqualsIgnoringCase(const std::string& text, const char* name) {
  return strcasecmp(text.c_str(), name) == 0;
}

MethodMarks MarksOfHostMethod(const std::string& method) {
  const bool saml_or_oidc =
      EqualsIgnoringCase(method, "SAML") || EqualsIgnoringCase(method, "OIDC");
  return {saml_or_oidc || EqualsIgnoringCase(method, "LDAP_COOKIE") ||
              EqualsIgnoringCase(method, "KERBEROS_BASIC"),
          saml_or_oidc};
}

MethodMarks MarksOfConfiguredMethod(std::int64_t method) {
  const bool saml_or_oidc = method == 5 || method == 13;
  return {saml_or_oidc || method == 9 || method == 11, saml_or_oidc};
}

const JuxLib::CJuxObject& ValueAttribute(std::size_t index) {
  static const JuxLib::CJuxObject* const kAttributes[FormBasedLoginSettings::kValueCount] = {
      JuxRef_loginvalue1(), JuxRef_dispatcher(),  JuxRef_loginvalue3(),
      JuxRef_loginvalue4(), JuxRef_loginvalue5(), JuxRef_loginvalue6()};
  return *kAttributes[index];
}

HRESULT ReadConfigured(const JuxLib::CJuxTransaction& transaction,
                       const JuxLib::CJuxObject& attribute, JuxLib::CJuxValue& value) {
  return ReadConfigValue(transaction, *JuxRef_DefaultWebConfiguration(), attribute, value);
}

// Reads the values the method needs; the first failing read.
HRESULT ReadLoginValues(const JuxLib::CJuxTransaction& transaction, bool saml_or_oidc,
                        FormBasedLoginSettings& record) {
  for (std::size_t index = 0; index < FormBasedLoginSettings::kValueCount; ++index) {
    if (index == kSamlOrOidcValue && !saml_or_oidc) continue;
    if (HRESULT result = ReadConfigured(transaction, ValueAttribute(index), record.values[index]);
        FAILED(result))
      return result;
  }
  return S_OK;
}

}  // namespace

HRESULT GetAuthenticationMethod(const JuxLib::CJuxTransaction& transaction,
                                FormBasedLoginSettings& settings) {
  HRESULT result = S_OK;
  MethodMarks marks;
  const std::string host_method = WytGuiBase::GetEnv("OVTPLOM_AUTHMETH");
  if (!host_method.empty()) {
    marks = MarksOfHostMethod(host_method);
  } else {
    JuxLib::CJuxValue configured;
    result = ReadConfigured(transaction, *JuxRef_authenticationmethod(), configured);
    if (SUCCEEDED(result)) marks = MarksOfConfiguredMethod(configured.ToInteger());
  }
  FormBasedLoginSettings record;
  record.form_login = marks.form_login;
  if (marks.form_login && SUCCEEDED(result)) {
    result = ReadLoginValues(transaction, marks.saml_or_oidc, record);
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

void FormBasedLoginSettings::Clear() {
  for (auto value = values.rbegin(); value != values.rend(); ++value) value->Release();
}
