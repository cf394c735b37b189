/*
 * Turns a failed token operation into telemetry, an event log entry and the result the use case
 * returns. The error object is read from the failed result first, and it then decides whether the
 * log entry is written and which error is answered. Complaints without a kernel error take the
 * same path.
 */
#include "public/tokenerror.h"

#include "h/droppedresult.h"
#include "h/engineeventlog.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;

constexpr DWORD kTokenEvent = 2;
constexpr std::string_view kTokenEventText = "Token validation failed";
constexpr DWORD kTokenEventType = 0;
constexpr DWORD kTokenEventCategory = 5;

HRESULT TokenInvalid() { return JuxLib::CJuxRuntime::SetError(*JuxRef_ErrTokenInvalid(), ""); }

void WriteEventEntry(std::string_view function, const CJuxObject& user, const CJuxObject& error,
                     const std::string& message) {
  JuxLib::CJuxDictionary record = JuxLib::CJuxRuntime::CreateDictionary();
  HRESULT hr = record.SetEntryValue("error", CJuxString::FromCStr(message.c_str()));
  // Each entry is set only while the earlier ones succeeded. A failure here is dropped and the
  // event is still reported with what the record holds, so trouble in logging never replaces the
  // operation's own result.
  if (SUCCEEDED(hr) && JuxLib::HasValue(error)) {
    hr = record.SetEntryValue("errormessage", error.GetReference(false));
  }
  if (SUCCEEDED(hr) && JuxLib::HasValue(user)) hr = record.SetEntryValue("user", user.GetAddress());
  if (SUCCEEDED(hr) && !function.empty()) {
    hr = record.SetEntryValue("function", CJuxString::FromCStr(std::string(function).c_str()));
  }
  DropResult("recording a failed token operation", hr);
  DropResult("reporting a failed token operation",
             JuxLib::CJuxRuntime::ReportEventA(kEngineEventSource, kEngineEventComponent,
                                               kTokenEvent, kTokenEventText, record,
                                               kTokenEventType, kTokenEventCategory));
}

}  // namespace

HRESULT ReportTokenError(std::string_view function, const CJuxObject& user, HRESULT failed,
                         std::string message) {
  // Taken at once: the calls below change the thread's kernel error.
  const CJuxObject error = CJuxObject::FromValue(JuxLib::CJuxResult::GetError(failed));
  if (message.empty()) {
    message = CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(failed));
  }
  SendEngineError<kEventAuthenticationToken>(message.c_str());
  // Must stand before the log entry is written, as an unknown session is to leave none.
  if (JuxLib::HasValue(error) && error == *JuxRef_ErrSessionUnknown()) return TokenInvalid();
  WriteEventEntry(function, user, error, message);
  if (!JuxLib::HasValue(error)) return TokenInvalid();
  // The failed result stands as it came, its error object with it.
  return failed;
}

HRESULT ReportTokenComplaint(std::string_view function, std::string message) {
  // S_OK carries no error object, so the report ends in the token error and never reaches the line
  // that returns the failed result; a complaint therefore cannot come back as success.
  return ReportTokenError(function, CJuxObject(), S_OK, std::move(message));
}
