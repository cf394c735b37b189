/*
 * Reads the cookie block of the default web configuration, keeps it in a process-wide cache and
 * adjusts a copy of it for one object. GetTransactionCookieSettings reads the uncached switch,
 * GetEffectiveCookieSettings then takes fresh or cached settings, and ApplyOverrides changes the
 * copy that is returned. Failures on this path are dropped and show as blank or unadjusted
 * settings; a caller that must know of a failed read calls BuildCookieSettings.
 */
#include "gate/cookiesettings.h"

#include "gate/settingscache.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "input/configreader.h"
#include "input/webconfig.h"

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

// From a blank aggregate this gives a value that converts to 0, false or "", so the getters need
// no check of their own.
CJuxValue Field(const JuxLib::CJuxObject& attribute, const JuxLib::CJuxAggregate& aggregate) {
  return aggregate.GetAttributeValue(attribute, 0);
}

// What `object`'s override action answers; blank when it fails.
JuxLib::CJuxAggregate ReadOverrides(const CJuxValue& object) {
  const auto target = CJuxObject::FromValue(object);
  CJuxValue answer;
  CJuxValue* arguments[] = {&answer};
  // The action runs in a new transaction, not in one of the caller's.
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  JuxLib::CJuxAggregate overrides;
  if (SUCCEEDED(
          target.CallActionEx(transaction, *JuxRef_GetCookieOverrides(), 1, 0b1, arguments))) {
    overrides = JuxLib::CJuxAggregate::FromValue(answer);
  }
  return overrides;
}

}  // namespace

std::int64_t CookieSettings::GetSameSiteMode() const {
  return Field(*JuxRef_cookiesamesite(), aggregate_).ToInteger();
}

std::int64_t CookieSettings::GetLifetimeMinutes() const {
  return Field(*JuxRef_cookielifetime(), aggregate_).ToInteger();
}

std::int64_t CookieSettings::GetSessionMinutes() const {
  return Field(*JuxRef_cookiesessionminutes(), aggregate_).ToInteger();
}

bool CookieSettings::IsSecure() const {
  return Field(*JuxRef_cookiesecure(), aggregate_).ToBoolean();
}

std::string CookieSettings::GetCipherKey() const {
  return std::string(JuxLib::CJuxString::ToAnsiStr(Field(*JuxRef_cookiekey(), aggregate_)).View());
}

CookieSettings CookieSettings::WithoutKey() const {
  CookieSettings copy(*this);
  if (copy.aggregate_.HasAttributeValue(*JuxRef_cookiekey()) &&
      FAILED(copy.aggregate_.SetAttributeValue(*JuxRef_cookiekey(), CJuxValue(), 0))) {
    // Blank settings rather than the copy, which may still hold the key.
    return CookieSettings();
  }
  return copy;
}

void CookieSettings::ApplyOverrides(const JuxLib::CJuxAggregate& overrides) {
  if (JuxLib::IsEmptyValue(overrides)) return;
  // The settings an object may adjust for itself, in the order they are read.
  const CJuxObject* const overridable[] = {JuxRef_cookiesamesite(), JuxRef_cookielifetime(),
                                           JuxRef_cookiesessionminutes()};
  for (const CJuxObject* attribute : overridable) {
    const CJuxValue value = overrides.GetAttributeValue(*attribute, 0);
    // Zero counts as "not overridden": with 30 minutes configured, a lifetime of 0 leaves 30, so
    // an override cannot switch the expiry off.
    if (value.ToBoolean()) {
      DropResult("overriding a cookie setting",
                 aggregate_.SetAttributeValue(*attribute, value.Scalar(), 0));
    }
  }
}

HRESULT BuildCookieSettings(CookieSettings& settings) {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  CJuxValue value;
  const HRESULT result = ReadConfigValue(transaction, *JuxRef_DefaultWebConfiguration(),
                                         *JuxRef_cookiesettings(), value);
  // Assigned on failure too, so settings the caller held before do not outlive a failed read.
  settings = CookieSettings(SUCCEEDED(result) ? JuxLib::CJuxAggregate::FromValue(value)
                                              : JuxLib::CJuxAggregate());
  return result;
}

CookieSettings GetCookieSettings() {
  // A function-local static: built once, at the first call, and shared by all later ones.
  // BuildCookieSettings runs when the cache holds no settings yet.
  static SettingsCache<CookieSettings> cache("GetCookieSettings");
  CookieSettings settings;
  DropResult("reading the cookie settings", cache.Get(settings, BuildCookieSettings));
  return settings;
}

CookieSettings GetEffectiveCookieSettings(const CJuxValue& object, bool uncached) {
  CookieSettings settings;
  if (uncached) {
    DropResult("reading the cookie settings", BuildCookieSettings(settings));
  } else {
    // Returned by value, so the overrides applied below do not reach the cached settings.
    settings = GetCookieSettings();
  }
  // For a blank object the override action is not called at all.
  if (!JuxLib::IsEmptyValue(object)) settings.ApplyOverrides(ReadOverrides(object));
  return settings;
}

bool IsCookieSettingsUncached(const JuxLib::CJuxTransaction& transaction) {
  return JuxRef_SettingsCacheSwitch()
      ->GetAttributeValue(transaction, *JuxRef_cookiesuncached())
      .ToBoolean();
}

CookieSettings GetTransactionCookieSettings(const JuxLib::CJuxTransaction& transaction,
                                            const CJuxValue& object) {
  return GetEffectiveCookieSettings(object, IsCookieSettingsUncached(transaction));
}
