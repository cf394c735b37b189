/*
 * Applies what the request says about its session to the user, the control and the thread, one
 * step after another. Each step reads a query argument or header, resolves its text, calls the
 * matching action and stores a failure in the road's result, which stops the steps behind it.
 * Texts that were taken are added to the road's argument text, so that the URLs of the page repeat
 * them.
 */
#include "entry/requestroad/requestsession.h"

#include "entry/requestroad/argumentorheader.h"
#include "entry/requestroad/argumenttext.h"
#include "entry/requestroad/requestroad.h"
#include "gate/contentcookies.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "request/zirkcontrol.h"
#include "wytgui/ansichar.h"
#include "wytgui/datetime.h"
#include "wytgui/numbers.h"

#include <algorithm>
#include <cstdio>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// "." is the blank value; any other text must name an object.
HRESULT ResolveSessionObject(const AnsiStr& text, CJuxValue& value) {
  if (text.View() == ".") {
    value = CJuxValue();
    return S_OK;
  }
  const CJuxObject object = JuxLib::CJuxRuntime::GetObject(text.GetChars(), true);
  // The object's own failure code is preferred; E_INVALIDARG stands for a text that gave no object
  // without saying why.
  if (!IsValidObject(object)) return FAILED(object.GetResult()) ? object.GetResult() : E_INVALIDARG;
  value = object;
  return S_OK;
}

// With no "cx" in the request the user's own context text is appended in its place.
void AppendContext(RequestRoad& road) {
  AnsiStr cx;
  road.Carry(road.control.GetQueryArgumentStatus("cx", &cx));
  AppendArgument(road.argument_text, "cx",
                 cx.IsEmpty() ? std::string_view(UserContextText(road.user)) : cx.View());
}

// "xx" and "ux": the value found goes to the user's `action`.
template <JuxLib::CJuxResult (*kAction)(const CJuxObject&, const JuxLib::CJuxTransaction&,
                                        const CJuxValue&)>
void SetSessionObject(RequestRoad& road, std::string_view name, const char* header,
                      const char* failure) {
  AnsiStr text;
  // Any result but S_OK ends the step here, with the session object and the road's result left as
  // they were.
  if (GetArgumentOrHeader(road.control, name, header, text, &road.argument_text) != S_OK) return;
  CJuxValue value;
  road.result = ResolveSessionObject(text, value);
  if (!road.Good()) return;
  road.result = kAction(road.user, road.transaction, value);
  if (!road.Good()) SendEngineError<kEventZirkRequest>(failure);
}

// "yyyy-mm-ddThh:mm:ss", the seconds optional.
bool ParseIsoDateTime(std::string_view text, WytGuiBase::DateTime& value) {
  // sscanf needs a terminated string, which a view does not promise.
  const std::string copy(text);
  int consumed = 0;
  WytGuiBase::DateTime read;
  // The first %n notes the length up to the minutes, the second overwrites it once seconds were
  // read. "2024-05-06T07:08" gives 5 fields and 16 characters, with ":09" added 6 fields and 19.
  // "2024-05-06T07:08:xx" also stops at 5 fields and 16 characters, but is 19 long and so is
  // refused.
  const int fields =
      std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d%n:%2d%n", &read.year, &read.month, &read.day,
                  &read.hour, &read.minute, &consumed, &read.second, &consumed);
  if (fields < 5 || static_cast<std::size_t>(consumed) != copy.size()) return false;
  // The field widths alone would let a month 99 through. The caller's value is written only after
  // this check.
  if (!WytGuiBase::IsValidDateTime(read)) return false;
  value = read;
  return true;
}

void SetPointInTime(RequestRoad& road) {
  AnsiStr tt;
  road.Carry(road.control.GetQueryArgumentStatus("tt", &tt));
  // An empty "tt" leaves the control's time travel untouched. A text that is neither "." nor a
  // date sets nothing either and is not an error.
  if (tt.IsEmpty()) return;
  AppendArgument(road.argument_text, "tt", tt.View());
  if (tt.View() == ".") {
    const JuxLib::CJuxDateTime now = JuxLib::CJuxRuntime::GetCurrentDateTime(CJuxValue());
    road.Carry(
        road.control.SetTimeTravel(JuxLib::HasValue(now) ? CJuxValue(now) : CJuxValue(), false));
    return;
  }
  WytGuiBase::DateTime date;
  if (ParseIsoDateTime(tt.View(), date)) {
    road.Carry(road.control.SetTimeTravel(JuxLib::CJuxDateTime::FromDateTime(date), true));
  }
}

void SetRole(RequestRoad& road) {
  AnsiStr gx, px, sx;
  road.Carry(GetArgumentOrHeader(road.control, "gx", "HTTP_X_OVT_GX", gx));
  road.Carry(GetArgumentOrHeader(road.control, "px", "HTTP_X_OVT_PX", px));
  road.Carry(GetArgumentOrHeader(road.control, "sx", "HTTP_X_OVT_SX", sx));
  if (!road.Good()) return;
  if (AnsiStr::Compare(gx.View(), "all", true) == 0) {
    road.all_roles = true;
    return;
  }
  // A substitute "sx" alone changes no role; it counts only beside a group or a position.
  if (gx.IsEmpty() && px.IsEmpty()) return;
  CJuxValue group, position, substitute;
  road.result = ResolveSessionObject(gx, group);
  if (road.Good()) road.result = ResolveSessionObject(px, position);
  // An absent "sx" leaves the substitute blank instead of being resolved.
  if (road.Good() && !sx.IsEmpty()) road.result = ResolveSessionObject(sx, substitute);
  if (!road.Good()) return;
  road.result = ObjectCallAction_SetRole(road.user, road.transaction, group, position, substitute);
  if (!road.Good()) {
    // A unit the role does not hold leaves the user's role as it was.
    if (IsValidObject(substitute) &&
        JuxLib::CJuxResult::GetError(road.result) == *JuxRef_ErrNotHeld()) {
      // The refusal is excused only when a valid substitute was named. The result turns good again
      // so that the later steps run, and the return keeps the refused role out of the argument
      // text.
      road.result = S_OK;
      return;
    }
    SendEngineError<kEventZirkRequest>("ProcessRequest: Cannot set user role");
    return;
  }
  AppendArgument(road.argument_text, "gx", gx.View());
  AppendArgument(road.argument_text, "px", px.View());
  AppendArgument(road.argument_text, "sx", sx.View());
}

void SetTimeZone(RequestRoad& road) {
  const AnsiStr tz = ReadShortHeader(road.control, "HTTP_X_OVT_TZ");
  // A missing or unreadable header leaves the thread's bias as it is and does not touch the road's
  // result.
  if (const std::optional<std::int32_t> bias = ParseTimeZoneBias(tz.View())) {
    JuxLib::CJuxRuntime::SetThreadTimeZoneBias(*bias);
  }
}

}  // namespace

// The number must fill the whole text: "60" gives 60, "900" is clamped to 840, and "60x" or an
// empty text gives none.
std::optional<std::int32_t> ParseTimeZoneBias(std::string_view text) {
  std::int32_t value = 0;
  std::size_t stop = 0;
  if (text.empty() || WytGuiBase::Str2Long(text, value, &stop) != 0 || stop != text.size()) {
    return std::nullopt;
  }
  return std::clamp(value, JuxLib::CJuxRuntime::kMinTimeZoneBias,
                    JuxLib::CJuxRuntime::kMaxTimeZoneBias);
}

void SetUpSession(RequestRoad& road) {
  if (road.Good()) AppendContext(road);
  if (road.Good()) {
    SetSessionObject<ObjectCallAction_SetTenant>(road, "xx", "HTTP_X_OVT_XX",
                                                 "ProcessRequest: Cannot set tenant");
  }
  if (road.Good()) {
    SetSessionObject<ObjectCallAction_SetEnvironment>(
        road, "ux", "HTTP_X_OVT_UX", "ProcessRequest: Cannot set user environment");
  }
  if (road.Good()) SetPointInTime(road);
  if (road.Good()) SetRole(road);
  if (road.Good()) SetTimeZone(road);
  // The cookie check may assign its result directly, since the result is known to be good at this
  // point.
  if (road.Good()) road.result = CheckContainerCookie(road.transaction, road.control, road.user);
}
