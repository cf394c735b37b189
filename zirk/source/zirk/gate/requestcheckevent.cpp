/*
 * Records a refused request in the event log: gaps in the caller's details are filled from the
 * request, the four texts go into a dictionary, and that is reported with a fixed type and
 * category.
 */
#include "gate/requestcheckevent.h"

#include "h/droppedresult.h"
#include "h/engineeventlog.h"
#include "input/hosttext.h"
#include "juxlib/juxruntime.h"

namespace {

constexpr DWORD kEventType = 1;
constexpr DWORD kEventCategory = 5;

void FillFromRequest(IWSInOut& request, const char* variable, std::string& text) {
  // A text given by the caller wins over the request's own. A failed read is not passed on, so the
  // event is still reported.
  if (text.empty())
    DropResult("reading a detail of the event", ReadServerVariable(request, variable, text));
}

void SetDetail(JuxLib::CJuxDictionary& details, const char* key, const std::string& text) {
  DropResult("recording a detail of the event",
             details.SetEntryValue(key, JuxLib::CJuxString::FromCStr(text.c_str())));
}

}  // namespace

// The details are taken by value, so filling the gaps does not change the caller's object.
void ReportRequestCheckEvent(IWSInOut& request, DWORD id, std::string_view message,
                             RequestCheckDetails details) {
  FillFromRequest(request, "HTTP_ORIGIN", details.origin);
  FillFromRequest(request, "QUERY_STRING", details.query);
  FillFromRequest(request, "HTTP_REFERER", details.referer);
  FillFromRequest(request, "HTTP_USER_AGENT", details.user_agent);
  JuxLib::CJuxDictionary record = JuxLib::CJuxRuntime::CreateDictionary();
  SetDetail(record, "query", details.query);
  SetDetail(record, "origin", details.origin);
  SetDetail(record, "referer", details.referer);
  SetDetail(record, "useragent", details.user_agent);
  JuxLib::CJuxRuntime::ReportEventA(kEngineEventSource, kEngineEventComponent, id, message, record,
                                    kEventType, kEventCategory);
}
