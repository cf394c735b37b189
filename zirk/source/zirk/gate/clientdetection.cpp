#include "gate/clientdetection.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/lock.h"
#include "request/appcontrol.h"
#include "request/serialcontext.h"
#include "request/zirkcontrol.h"
#include "steps/state/runningrequest.h"
#include "wytgui/ansichar.h"

#include <algorithm>
#include <initializer_list>
#include <string>

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using WytGuiBase::AnsiStr;

namespace {

constexpr std::int64_t kDesktopDevice = 1;
constexpr std::int64_t kMobileDevice = 2;

// A user agent in lower case, for the tests that ignore case.
class LowerText {
 public:
  explicit LowerText(std::string_view text) : text_(text) {
    std::ranges::transform(text_, text_.begin(), WytGuiBase::AnsiChar::ToLower);
  }

  bool Has(std::string_view lower) const { return text_.find(lower) != std::string::npos; }
  bool HasAny(std::initializer_list<std::string_view> lower) const {
    return std::ranges::any_of(lower, [this](std::string_view part) { return Has(part); });
  }

 private:
  std::string text_;
};

bool IsIE(const LowerText& agent) { return agent.HasAny({"msie", "trident/"}); }

// Internet Explorer 8 to 10 in compatibility view still say "MSIE 6" or 7.
bool HasCompatibilityTrident(const LowerText& agent) {
  return agent.HasAny({"trident/4.0", "trident/5.0", "trident/6.0"});
}

bool IsIE7(const LowerText& agent) {
  return agent.Has("msie 7") && !HasCompatibilityTrident(agent);
}

bool IsMobilePhone(const LowerText& agent) {
  return agent.HasAny({"iphone", "iemobile"}) || (agent.Has("android") && agent.Has("mobile"));
}

bool IsNativeClient(const LowerText& agent) {
  return agent.HasAny({"quorvane", "nimbrette"}) && agent.Has("client");
}

}  // namespace

bool IsInternetExplorer(std::string_view user_agent) { return IsIE(LowerText(user_agent)); }
bool IsInternetExplorer7(std::string_view user_agent) { return IsIE7(LowerText(user_agent)); }
bool IsMobilePhoneUserAgent(std::string_view user_agent) {
  return IsMobilePhone(LowerText(user_agent));
}
bool IsNativeClientUserAgent(std::string_view user_agent) {
  return IsNativeClient(LowerText(user_agent));
}

ClientFlags DetectClient(std::string_view user_agent, bool teams_client) {
  const LowerText agent(user_agent);
  const bool edge = agent.HasAny({"edge", "edg/"});
  const bool native = IsNativeClient(agent);
  return {{
      {"IsIE", IsIE(agent)},
      {"IsIE6", agent.Has("msie 6") && !HasCompatibilityTrident(agent)},
      {"IsIE7", IsIE7(agent)},
      {"IsIE8", agent.HasAny({"msie 8", "trident/4.0"})},
      {"IsIE9", agent.HasAny({"msie 9", "trident/5.0"})},
      {"IsIE10", agent.Has("trident/6.0")},
      {"IsIE11", agent.Has("trident/7.0")},
      {"IsFirefox", agent.Has("firefox")},
      {"IsSafari", agent.Has("safari") && !agent.Has("chrome")},
      {"IsChrome", agent.Has("chrome") && !edge},
      {"IsEdge", edge},
      {"IsWindows", agent.Has("windows")},
      {"IsMAC", agent.Has("macintosh")},
      {"IsiPad", agent.Has("ipad")},
      {"IsiPhone", agent.Has("iphone")},
      {"IsLinux", agent.HasAny({"linux", "android"})},
      {"IsAndroid", agent.Has("android")},
      {"IsMobilePhone", IsMobilePhone(agent)},
      {"IsMobileDevice", IsMobileUserAgent(user_agent)},
      {"IsQuorvaneMobileApp", native},
      {"IsQuorvaneMobileAppOnTablet",
       native && (agent.Has("ipad") || (agent.Has("android") && agent.Has("tablet")))},
      {"IsQuorvaneClient", native},
      {"IsAlienEnvironment", user_agent.empty()},
      {"IsMSTeamsClient", teams_client},
  }};
}

HRESULT GetUserAgentSerial(APPControl& adapter, AnsiStr* user_agent) {
  CZIRKControl* control = adapter.GetControl();
  if (control == nullptr) return E_POINTER;
  const JuxLib::JuxSection serial(kSerialContext);
  return control->GetUserAgent(user_agent);
}

bool IsNotOfficeUserAgent(CZIRKControl& control) {
  if (control.GetResponseKind() != CZIRKControl::kPageLoad) return false;
  AnsiStr user_agent;
  if (FAILED(control.GetUserAgent(&user_agent))) return true;
  const std::string_view text = user_agent.View();
  return text.find("ms-office") == std::string_view::npos &&
         text.find("Microsoft Office") == std::string_view::npos;
}

OVT_EXPORT HRESULT OVTZIRKGetUserAgent(CJuxObject*, CJuxTransaction*, CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  APPControl adapter;
  if (const HRESULT hr = AttachRunningRequest(adapter); FAILED(hr)) return hr;
  AnsiStr user_agent;
  AnsiStr teams_client;
  if (adapter.GetControl() != nullptr) {
    // Unreadable texts are empty: no user agent, no Teams client.
    DropResult("reading the user agent", GetUserAgentSerial(adapter, &user_agent));
    DropResult("reading the Teams client argument",
               adapter.GetQueryValue("mosk_msteamsclient", &teams_client));
  }
  JuxLib::CJuxDictionary flags = JuxLib::CJuxRuntime::CreateDictionary();
  for (const ClientFlag& flag : DetectClient(user_agent.View(), !teams_client.IsEmpty())) {
    if (const HRESULT set =
            flags.SetEntryValue(flag.name, JuxLib::CJuxBoolean::FromBool(flag.value));
        FAILED(set)) {
      return set;
    }
  }
  if (HRESULT hr = JuxLib::SetParameter(*method, 1, *JuxRef_String(),
                                        JuxLib::CJuxString::FromAnsiStr(user_agent));
      FAILED(hr))
    return hr;
  return JuxLib::SetParameter(*method, 2, *JuxRef_Dictionary(), flags);
}

OVT_EXPORT HRESULT OVTZIRKGetDevice(CJuxObject*, CJuxTransaction*, CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  APPControl adapter;
  if (const HRESULT hr = AttachRunningRequest(adapter); FAILED(hr)) return hr;
  if (adapter.GetControl() == nullptr) {
    JuxLib::SetParameter(*method, 1, *JuxRef_DeviceKind(), JuxLib::CJuxValue());
    return S_OK;
  }
  AnsiStr user_agent;
  // An unreadable user agent is a desktop's.
  DropResult("reading the user agent", GetUserAgentSerial(adapter, &user_agent));
  const std::int64_t kind = IsMobileUserAgent(user_agent.View()) ? kMobileDevice : kDesktopDevice;
  return JuxLib::SetParameter(*method, 1, *JuxRef_DeviceKind(), JuxLib::CJuxEnum::FromInt64(kind));
}
