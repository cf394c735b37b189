// The security headers of page loads: "Content-Security-Policy", its
// report-only form "Content-Security-Policy-Report-Only" and
// "X-XSS-Protection", computed from the web configuration once per process
// (again on the next request when a policy could not be read).
//
// The policies are kept per content-security type (enumeration
// JUX.1.1001.1.439313); a request's type is "CSPTYPE_DEFAULT" unless its
// friendly-URL settings name another.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/result.h"
#include "juxlib/transaction.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

class CZIRKControl;

inline constexpr std::string_view kCspHeader = "Content-Security-Policy";
inline constexpr std::string_view kCspReportOnlyHeader = "Content-Security-Policy-Report-Only";
inline constexpr std::string_view kXssProtectionHeader = "X-XSS-Protection";
inline constexpr std::string_view kCspTypeDefault = "CSPTYPE_DEFAULT";
inline constexpr std::string_view kCspTypeFriendlyUrl = "CSPTYPE_FURL";

// Header values by header name and, for the policies, content-security type
// (key "name:type"). Keys compare byte for byte.
class HttpHeaderCache {
 public:
  void Store(std::string_view name, std::string_view type, std::string value);
  // The value under the name alone when `type` is empty, else under
  // "name:type"; none when nothing is stored there.
  std::optional<std::string_view> Lookup(std::string_view name, std::string_view type = {}) const;

 private:
  static std::string Key(std::string_view name, std::string_view type);

  std::map<std::string, std::string, std::less<>> values_;
};

// A copy of the process-wide cache, built on first use and kept once every
// policy was read; after a failed build it is empty and the next call
// builds again.
HttpHeaderCache GetHTTPHeader();

// Reads the configuration into a new cache: X-XSS-Protection
// (JUX.1.1001.1.439107) and, for each content-security type, the enforced
// and report-only policies that the kernel action JUX.1.1001.1.156528
// computes. Failed reads leave their keys out. Answers the first failed
// policy read, or 0; X-XSS-Protection counts as unset when its read fails.
[[nodiscard]] HRESULT ReadHttpHeaderSettings(HttpHeaderCache& cache);

// Adds the non-empty headers for the request's content-security type and
// sets the control's Internet Explorer mode (an Internet Explorer user
// agent, mode JUX.1.1001.1.156329 on and `application` not excepted by an
// active entry of JUX.1.1001.1.156331). Never fails: answers 0.
[[nodiscard]] HRESULT WriteSecurityHeaders(const JuxLib::CJuxTransaction& transaction,
                                           JuxLib::CJuxResult& result, CZIRKControl& control,
                                           const JuxLib::CJuxObject& user,
                                           const JuxLib::CJuxObject& configuration,
                                           const JuxLib::CJuxValue& friendly_url_settings,
                                           const JuxLib::CJuxValue& application);
// The same with the given cache.
[[nodiscard]] HRESULT WriteSecurityHeaders(const HttpHeaderCache& cache,
                                           const JuxLib::CJuxTransaction& transaction,
                                           CZIRKControl& control,
                                           const JuxLib::CJuxObject& configuration,
                                           const JuxLib::CJuxValue& friendly_url_settings,
                                           const JuxLib::CJuxValue& application);
