#include "gate/cookiesettings.h"

#include "input/configreader.h"
#include "gate/settingscache.h"
#include "input/webconfig.h"
#include "h/juxrefs.h"
#include "h/kernelobject.h"

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::MakeId;

constexpr JuxLib::ObjectId kCookieSettingsKey = MakeId(1001, 156187);
constexpr JuxLib::ObjectId kSameSiteMode = MakeId(1001, 439128);
constexpr JuxLib::ObjectId kLifetimeMinutes = MakeId(1001, 156162);
constexpr JuxLib::ObjectId kSessionMinutes = MakeId(1001, 156168);
constexpr JuxLib::ObjectId kCipherKey = MakeId(1001, 156284);
constexpr JuxLib::ObjectId kSecure = MakeId(1001, 156322);

constexpr JuxLib::ObjectId kOverrideAction = MakeId(1001, 439173);
constexpr JuxLib::ObjectId kUncachedHolder = MakeId(1, 10271);
constexpr JuxLib::ObjectId kUncachedSwitch = MakeId(1001, 439174);

template <JuxLib::ObjectId kAttribute>
CJuxValue Field(const JuxLib::CJuxAggregate& aggregate) {
  return aggregate.GetAttributeValue(CachedKernelObject<kAttribute>(), 0);
}

// What `object`'s override action answers; blank when it fails.
JuxLib::CJuxAggregate ReadOverrides(const CJuxValue& object) {
  CJuxObject target;
  target.Assign(object);
  CJuxValue answer;
  CJuxValue* arguments[] = {&answer};
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  JuxLib::CJuxAggregate overrides;
  if (SUCCEEDED(target.CallActionEx(transaction, CachedKernelObject<kOverrideAction>(), 1, 0b1,
                                    arguments))) {
    overrides.Assign(answer);
  }
  return overrides;
}

}  // namespace

std::int64_t CookieSettings::GetSameSiteMode() const {
  return Field<kSameSiteMode>(aggregate_).ToInteger();
}

std::int64_t CookieSettings::GetLifetimeMinutes() const {
  return Field<kLifetimeMinutes>(aggregate_).ToInteger();
}

std::int64_t CookieSettings::GetSessionMinutes() const {
  return Field<kSessionMinutes>(aggregate_).ToInteger();
}

bool CookieSettings::IsSecure() const { return Field<kSecure>(aggregate_).ToBoolean(); }

std::string CookieSettings::GetCipherKey() const {
  return std::string(JuxLib::CJuxString::ToAnsiStr(Field<kCipherKey>(aggregate_)).View());
}

CookieSettings CookieSettings::WithoutKey() const {
  CookieSettings copy(*this);
  if (copy.aggregate_.HasAttributeValue(CachedKernelObject<kCipherKey>())) {
    copy.aggregate_.SetAttributeValue(CachedKernelObject<kCipherKey>(), CJuxValue(), 0);
  }
  return copy;
}

void CookieSettings::ApplyOverrides(const JuxLib::CJuxAggregate& overrides) {
  if (JuxLib::IsEmptyValue(overrides)) return;
  // The settings an object may adjust for itself, in the order they are read.
  const CJuxObject* const overridable[] = {&CachedKernelObject<kSameSiteMode>(),
                                           &CachedKernelObject<kLifetimeMinutes>(),
                                           &CachedKernelObject<kSessionMinutes>()};
  for (const CJuxObject* attribute : overridable) {
    const CJuxValue value = overrides.GetAttributeValue(*attribute, 0);
    if (value.ToBoolean()) aggregate_.SetAttributeValue(*attribute, value.Scalar(), 0);
  }
}

HRESULT BuildCookieSettings(CookieSettings& settings) {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  CJuxValue value;
  const HRESULT result =
      ReadConfigValue(transaction, *JuxRef_DefaultWebConfiguration(),
                      CachedKernelObject<kCookieSettingsKey>(), value);
  JuxLib::CJuxAggregate aggregate;
  if (SUCCEEDED(result)) aggregate.Assign(value);
  settings = CookieSettings(aggregate);
  return result;
}

CookieSettings GetCookieSettings() {
  static SettingsCache<CookieSettings> cache("GetCookieSettings");
  CookieSettings settings;
  cache.Get(settings, BuildCookieSettings);
  return settings;
}

CookieSettings GetEffectiveCookieSettings(const CJuxValue& object, bool uncached) {
  CookieSettings settings;
  if (uncached) {
    BuildCookieSettings(settings);
  } else {
    settings = GetCookieSettings();
  }
  if (!JuxLib::IsEmptyValue(object)) settings.ApplyOverrides(ReadOverrides(object));
  return settings;
}

bool IsCookieSettingsUncached(const JuxLib::CJuxTransaction& transaction) {
  return CachedKernelObject<kUncachedHolder>()
      .GetAttributeValue(transaction, CachedKernelObject<kUncachedSwitch>())
      .ToBoolean();
}
