// The two plain cookies that steer the infrastructure in front of the
// engine. The request gate runs CheckContentSwitchCookie and then
// CheckContainerCookie; each writes its cookie (WriteSetCookie) only when
// the browser does not already send the right value.
//
// Content switch: the configured text (JUX.1.1001.1.32539) names the cookie,
// optionally "+" and a lifetime in minutes (360 when not given), optionally
// "=" and "USERADDRESS". Its value lets a load balancer keep a browser on
// one server: a digest of the server's LOCAL_ADDR and SERVER_PORT, or with
// "USERADDRESS" the current user's object address.
//
// Container: "WSCONTAINER" is "1" while the user works inside a container;
// once that ends, "0" is written while the browser still sends the cookie.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>
#include <string>
#include <string_view>

class CZIRKControl;

// The parts of the content-switch setting.
struct ContentSwitchSetting {
  static constexpr std::uint32_t kDefaultLifetime = 360;

  std::string name;
  std::uint32_t lifetime_minutes = kDefaultLifetime;
  // The value is the user's address rather than the server digest.
  bool by_user_address = false;
};

// "name[+minutes][=source]": "USERADDRESS" counts only at or after the first
// "=", a lifetime only before it; a lifetime that is no number reads as 0.
ContentSwitchSetting ParseContentSwitchSetting(std::string_view text);

// The cookie value that identifies this server: a stable digest of
// "LOCAL_ADDR[-SERVER_PORT]".
std::string ServerIdentityDigest(std::string_view local_address, std::string_view server_port);

// Reads the setting from `configuration` in `transaction` and writes the
// cookie when the browser holds another value. Answers the failed read of
// the setting (also sent to telemetry), of LOCAL_ADDR or SERVER_PORT, or the
// result of writing the cookie; else S_OK.
[[nodiscard]] HRESULT CheckContentSwitchCookie(const JuxLib::CJuxTransaction& transaction,
                                               CZIRKControl& control,
                                               JuxLib::CJuxObject configuration,
                                               const JuxLib::CJuxObject& user);

// Writes "WSCONTAINER" (360 minutes) as the user environment's container
// switch asks; S_OK when there is nothing to write, else the writer's result.
[[nodiscard]] HRESULT CheckContainerCookie(const JuxLib::CJuxTransaction& transaction,
                                           CZIRKControl& control, const JuxLib::CJuxObject& user);
