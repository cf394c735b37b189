#include "gate/setcookie.h"

#include "gate/cookiesettings.h"
#include "h/droppedresult.h"
#include "juxlib/juxruntime.h"
#include "request/zirkcontrol.h"
#include "wytgui/datetime.h"

namespace {

// Clients that show the pages inside a frame of a foreign site.
constexpr std::string_view kFramedClientToken = "OVTAdobeCCExtension";
constexpr std::int64_t kSameSiteNone = 1;

constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kSecondsPerQuarterHour = 15 * kSecondsPerMinute;

// The universal time of a kernel date-time, whose zone byte holds its
// offset in quarter hours (bit 6: west of Greenwich).
WytGuiBase::DateTime UniversalTime(const JuxLib::CJuxValue& date_time) {
  WytGuiBase::DateTime universal;
  JuxLib::CJuxDateTime::Unpack(date_time, universal);
  const std::uint8_t zone = JuxLib::PackedDateTime::FromNumber(date_time.GetPackedDateTime()).zone;
  const std::int64_t offset = (zone & 0x3f) * kSecondsPerQuarterHour;
  WytGuiBase::AddSeconds(universal, (zone & 0x40) != 0 ? offset : -offset);
  return universal;
}

// The Expires date, `minutes` from the kernel's now; the kernel's failure
// when it cannot tell the time.
HRESULT ExpiryText(const JuxLib::CJuxValue& settings_object, std::int64_t minutes,
                   std::string& text) {
  const JuxLib::CJuxDateTime now = JuxLib::CJuxRuntime::GetCurrentDateTime(settings_object);
  if (FAILED(now.GetResult())) return now.GetResult();
  WytGuiBase::DateTime expiry = UniversalTime(now);
  WytGuiBase::AddSeconds(expiry, minutes * kSecondsPerMinute);
  text = WytGuiBase::UniversalDateTime2RFC1123Str(expiry);
  return S_OK;
}

}  // namespace

std::string SameSiteAttribute(std::int64_t mode) {
  switch (mode) {
    case 0:
      return {};
    case 1:
      return "; SameSite=None";
    case 2:
      return "; SameSite=Lax";
    default:
      return "; SameSite=Strict";
  }
}

std::string CookieSecurityAttributes(bool secure, std::int64_t same_site_mode) {
  return (secure ? "; Secure" : "") + SameSiteAttribute(same_site_mode) + "; HttpOnly";
}

HRESULT WriteSetCookie(const JuxLib::CJuxTransaction& transaction, CZIRKControl& control,
                       const JuxLib::CJuxValue& settings_object, std::int64_t minutes,
                       std::string_view name, std::string_view value) {
  std::string expiry;
  if (HRESULT result = ExpiryText(settings_object, minutes, expiry); FAILED(result)) return result;
  std::string header = std::string(name) + "=" + std::string(value);
  if (!expiry.empty()) header += "; Expires=" + expiry;
  header += "; Path=/";
  const CookieSettings settings = GetTransactionCookieSettings(transaction, settings_object);
  WytGuiBase::AnsiStr user_agent;
  // An unreadable user agent is no framed client.
  DropResult("reading the user agent", control.GetUserAgent(&user_agent));
  const bool framed = user_agent.View().find(kFramedClientToken) != std::string_view::npos;
  header += CookieSecurityAttributes(settings.IsSecure(),
                                     framed ? kSameSiteNone : settings.GetSameSiteMode());
  return control.AddResponseHeader("Set-Cookie", header.c_str());
}
