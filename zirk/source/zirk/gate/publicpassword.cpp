/*
 * Takes the visitor's password from the posted form when the request announces one, and otherwise
 * from the protected cookie.
 */
#include "gate/publicpassword.h"

#include "h/droppedresult.h"
#include "input/hosttext.h"
#include "input/requestvaluelist.h"

namespace {

constexpr std::string_view kPasswordField = "f0_0";

// X-OVT-PUBLICAUTH holds a text that reads as true.
bool IsPasswordPosted(IWSInOut& channel) {
  std::string header;
  if (FAILED(ReadServerVariable(channel, "HTTP_X_OVT_PUBLICAUTH", header))) return false;
  JuxLib::CJuxBoolean posted;
  return SUCCEEDED(posted.Assign(JuxLib::CJuxString::FromCStr(header.c_str()))) &&
         posted.GetBooleanOr(false);
}

std::string ReadPostedPassword(IWSInOut& channel) {
  RequestValueList form;
  WytGuiBase::AnsiStr password;
  if (SUCCEEDED(form.LoadForm(&channel, nullptr, JuxLib::CJuxValue(), {}))) {
    DropResult("reading the posted password", form.Get(kPasswordField, password));
  }
  // Runs after a failed load as well, so files stored before the failure do not stay behind.
  form.RemoveUploads();
  return std::string(password.View());
}

}  // namespace

std::string ReadPublicPassword(IWSInOut& channel, ProtectedCookieReader& cookies,
                               bool& from_cookie) {
  from_cookie = false;
  std::string password;
  if (IsPasswordPosted(channel)) password = ReadPostedPassword(channel);
  // An empty posted password counts as none. The flag set below says that the cookie was asked,
  // not that it held a password.
  if (password.empty()) {
    password = cookies.Read(kPublicPasswordCookie);
    from_cookie = true;
  }
  return password;
}
