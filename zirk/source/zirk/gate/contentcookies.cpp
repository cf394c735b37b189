/*
 * Parses the content-switch setting, works out the value that each of two cookies should carry and
 * leaves the writing to WriteSetCookie. The switch check compares the expected value with the one
 * the browser sent and writes on a difference. The container check compares no values: the switch
 * and the mere presence of the cookie decide. No state is kept here between calls.
 */
#include "gate/contentcookies.h"

#include "gate/requestcookie.h"
#include "gate/setcookie.h"
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/userobjectaction.h"
#include "input/configreader.h"
#include "input/definedattribute.h"
#include "input/hosttext.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "request/zirkcontrol.h"
#include "wytgui/numbers.h"
#include "wytsec/digest.h"
#include "wytsec/secencoding.h"

namespace {

using JuxLib::CJuxValue;

constexpr std::string_view kUserAddressSource = "USERADDRESS";
constexpr const char* kContainerCookie = "WSCONTAINER";
constexpr std::uint32_t kContainerLifetime = 360;

// The value the browser sends for cookie `name`, looked for in the whole
// cookie header; false when it sends none or the header cannot be read.
bool ReadBrowserCookie(CZIRKControl& control, std::string_view name, std::string& value) {
  std::string cookies;
  if (FAILED(ReadServerVariable(control, "HTTP_COOKIE", cookies))) return false;
  return FindCookieValue(cookies, name, value);
}

// The digest of this server's address and port; the failed read of either.
HRESULT ReadServerIdentity(CZIRKControl& control, std::string& digest) {
  // `digest` is set only after both reads succeed, so on failure the caller's string stays as it
  // was.
  std::string address;
  std::string port;
  HRESULT result = ReadServerVariable(control, "LOCAL_ADDR", address);
  if (SUCCEEDED(result)) result = ReadServerVariable(control, "SERVER_PORT", port);
  if (SUCCEEDED(result)) digest = ServerIdentityDigest(address, port);
  return result;
}

// The container switch of the user environment, else what the user's model
// answers; blank when neither holds one.
CJuxValue ReadContainerSwitch(const JuxLib::CJuxTransaction& transaction) {
  CJuxValue value = ReadDefinedAttribute(
      transaction, JuxLib::CJuxRuntime::GetCurrentUserEnvironment(), *JuxRef_envcontainer());
  if (JuxLib::IsEmptyValue(value)) {
    // Nothing of the first read is handed to the model or returned when the model is not asked.
    value = CJuxValue();
    // A user whose model names no value object answers none.
    if (JuxLib::HasImplementation(JuxLib::CJuxRuntime::GetCurrentUser(), transaction,
                                  JuxId_GetUserValueObject)) {
      // A failed call does not fail the request; `value` goes back as the call left it.
      DropResult("asking the user's model for the container switch",
                 CallUserObjectAction(transaction, value, *JuxRef_ContainerReference()));
    }
  }
  return value;
}

}  // namespace

ContentSwitchSetting ParseContentSwitchSetting(std::string_view text) {
  ContentSwitchSetting setting;
  const std::size_t equals = text.find('=');
  if (equals != std::string_view::npos) {
    // The search begins at "=", so a cookie that is itself named "USERADDRESS" does not match. It
    // is a case-sensitive substring search: "lb=byUSERADDRESS" counts, "lb=useraddress" does not.
    setting.by_user_address = text.find(kUserAddressSource, equals) != std::string_view::npos;
    // Cutting the source off before "+" is looked for makes "lb=USERADDRESS+60" keep 360 minutes,
    // while "lb+60=USERADDRESS" leaves "lb+60" and so gives 60.
    text = text.substr(0, equals);
  }
  const std::size_t plus = text.find('+');
  if (plus != std::string_view::npos) {
    if (WytGuiBase::Str2UInt(text.substr(plus + 1), setting.lifetime_minutes) != 0) {
      // Overwrites whatever the failed conversion left in the field; the default of 360 applies
      // only without a "+".
      setting.lifetime_minutes = 0;
    }
    text = text.substr(0, plus);
  }
  setting.name = text;
  return setting;
}

std::string ServerIdentityDigest(std::string_view local_address, std::string_view server_port) {
  std::string identity(local_address);
  if (!server_port.empty()) identity.append("-").append(server_port);
  return WytOssSec::CreateDigest(identity, WytOssSec::kDigestSha512,
                                 WytOssSec::kSecEncodingBase64Url);
}

HRESULT CheckContentSwitchCookie(const JuxLib::CJuxTransaction& transaction, CZIRKControl& control,
                                 JuxLib::CJuxObject configuration, const JuxLib::CJuxObject& user) {
  CJuxValue configured;
  HRESULT result =
      ReadConfigValue(transaction, configuration, *JuxRef_contentswitchcookie(), configured);
  configuration.Release();
  if (FAILED(result)) {
    SendEngineError<kEventZirkRequest>(
        "CheckContentSwitchCookie: Cannot read contentswitchcookie from default configuration");
    return result;
  }
  const WytGuiBase::AnsiStr text = JuxLib::CJuxString::ToAnsiStr(configured);
  // A blank setting switches the cookie off; `result` is a success code here.
  if (text.IsEmpty()) return result;
  const ContentSwitchSetting setting = ParseContentSwitchSetting(text.View());
  std::string sent;
  // The answer is not tested, because the comparison below covers a missing cookie: an empty
  // `sent` differs from any non-empty expected value.
  ReadBrowserCookie(control, setting.name, sent);
  std::string expected;
  if (setting.by_user_address) {
    expected = JuxLib::CJuxString::ToAnsiStr(user.GetAddress()).View();
  } else {
    result = ReadServerIdentity(control, expected);
  }
  // The failure test matters before the write: after a failed identity read `expected` is still
  // empty and must not reach the browser.
  if (FAILED(result) || sent == expected) return result;
  return WriteSetCookie(transaction, control, user, setting.lifetime_minutes, setting.name,
                        expected);
}

HRESULT CheckContainerCookie(const JuxLib::CJuxTransaction& transaction, CZIRKControl& control,
                             const JuxLib::CJuxObject& user) {
  const CJuxValue in_container = ReadContainerSwitch(transaction);
  if (JuxLib::IsEmptyValue(in_container)) return S_OK;
  const char* value = "1";
  // When the switch is on, "1" is written whatever the browser sent. When it is off, only the
  // presence of the cookie counts, not its value.
  if (!in_container.ToBoolean()) {
    std::string sent;
    if (!ReadBrowserCookie(control, kContainerCookie, sent)) return S_OK;
    value = "0";
  }
  return WriteSetCookie(transaction, control, user, kContainerLifetime, kContainerCookie, value);
}
