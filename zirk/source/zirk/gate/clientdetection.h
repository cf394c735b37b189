// Client detection: which browser, platform or client application sends the
// request, told from its user agent by plain substring tests. Pages, style
// sheets and some security decisions depend on it; the kernel asks through
// two use cases.
//
// Every test ignores ASCII case unless it says otherwise. A user agent that
// cannot be read counts as empty: no test fails.
#pragma once

#include "com/hresult.h"
#include "h/mobileuseragent.h"
#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"
#include "wytgui/ansistr.h"

#include <array>
#include <string_view>

class APPControl;
class CZIRKControl;

// "msie" or "trident/".
bool IsInternetExplorer(std::string_view user_agent);
// "msie 7" without "trident/4.0", "trident/5.0" or "trident/6.0" (a later
// version in compatibility view).
bool IsInternetExplorer7(std::string_view user_agent);
// "iphone", "iemobile", or "android" together with "mobile".
bool IsMobilePhoneUserAgent(std::string_view user_agent);
// The maker's own client application: "Quorvane" or "Nimbrette", together
// with "Client".
bool IsNativeClientUserAgent(std::string_view user_agent);

struct ClientFlag {
  const char* name;
  bool value;
};
inline constexpr std::size_t kClientFlagCount = 24;
using ClientFlags = std::array<ClientFlag, kClientFlagCount>;

// The flags the kernel gets, in its dictionary's order: "IsIE", "IsIE6" to
// "IsIE11", "IsFirefox", "IsSafari", "IsChrome", "IsEdge", "IsWindows",
// "IsMAC", "IsiPad", "IsiPhone", "IsLinux", "IsAndroid", "IsMobilePhone",
// "IsMobileDevice", "IsQuorvaneMobileApp", "IsQuorvaneMobileAppOnTablet",
// "IsQuorvaneClient", "IsAlienEnvironment" (no user agent) and
// "IsMSTeamsClient", which is `teams_client` alone.
ClientFlags DetectClient(std::string_view user_agent, bool teams_client);

// The request's user agent (CZIRKControl::GetUserAgent of the adapter's main
// control), read inside the kernel's serial section "OVTZIRK@1.1001
// (SerialContext)"; E_POINTER when the adapter has no control.
[[nodiscard]] HRESULT GetUserAgentSerial(APPControl& adapter, WytGuiBase::AnsiStr* user_agent);

// A page load (no "xhr") whose user agent names neither "ms-office" nor
// "Microsoft Office" (both with case); also true when the user agent cannot
// be read. False for every other request kind.
bool IsNotOfficeUserAgent(CZIRKControl& control);

// Use cases for the request running on the calling thread:
//   OVTZIRKGetUserAgent  1 out: the user agent (string JUX.1.1.1.11);
//                        2 out: the client flags (dictionary JUX.1.1.1.5438),
//                        "IsMSTeamsClient" from a non-empty request argument
//                        "mosk_msteamsclient". Without a running request
//                        the user agent is empty.
//   OVTZIRKGetDevice     1 out: the device kind (JUX.1.1001.1.156364),
//                        2 mobile for a user agent IsMobileUserAgent accepts,
//                        else 1 desktop; blank without a running request.
// A running request that gives no control answers "cannot access control"
// and sets nothing.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetUserAgent(JuxLib::CJuxObject* object,
                                                 JuxLib::CJuxTransaction* transaction,
                                                 JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetDevice(JuxLib::CJuxObject* object,
                                              JuxLib::CJuxTransaction* transaction,
                                              JuxLib::CJuxMethod* method);
