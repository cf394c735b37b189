/*
 * Turns the finished road into what the client gets. A good result, or the end of an application,
 * sends the prepared response; any other failure, including one met while preparing or sending
 * that response, becomes the host's error answer. A closed connection is the one send failure
 * without an error answer, as nobody is left to read it; the backup made for the lost page is then
 * cleaned up instead.
 */
#include "entry/requestroad/requestanswer.h"

#include "appstate/stateserver.h"
#include "appstate/stateserviceconfig.h"
#include "entry/requestroad/requestroad.h"
#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "input/configreader.h"
#include "juxlib/result.h"
#include "request/httpstatus.h"
#include "request/zirkcontrol.h"

#include <string>
#include <string_view>
#include <vector>

using JuxLib::CJuxTransaction;
using WytGuiBase::AnsiStr;

namespace {

// The client closed the connection before the answer was written.
constexpr HRESULT kClientClosed = HRESULT_FROM_WIN32(0x2746);

// A limit that cannot be read or is not set lets the body through; only a readable limit that the
// body exceeds gives an error.
HRESULT CheckResponseLimit(RequestRoad& road, const AnsiStr& body) {
  JuxLib::CJuxValue limit;
  if (FAILED(
          ReadConfigValue(road.transaction, road.configuration, *JuxRef_responselimit(), limit)) ||
      !JuxLib::HasValue(limit) || FitsResponseLimit(body.GetLength(), limit.ToInteger())) {
    return S_OK;
  }
  JuxLib::CJuxResult result;
  return result.SetError(*JuxRef_ErrAnswerTooLarge(), {""});
}

// The service's entries that hold the request's backup for the page.
void RemoveStoredBackups(RequestRoad& road) {
  const std::vector<std::string>& keys = road.control.GetStoredBackups();
  if (keys.empty()) return;
  StateServiceSettings settings;
  DropResult("reading the state service settings",
             GetStateServiceSettings(&road.control, road.transaction, settings));
  // When the settings cannot be read, the result is dropped and this flag alone decides whether
  // the service is asked.
  if (!settings.use) return;
  ZirkStateServer server("ProcessRequest DropUndeliveredBackup", road.transaction);
  for (const std::string& key : keys) {
    bool key_not_found = false;
    DropResult("removing an undelivered backup",
               server.Delete(settings.address, key, StateAttempts::kRetries, key_not_found));
  }
}

// The backup that the page that never arrived would have held goes: the
// request's copy (when it holds changes after its '#') is restored into a
// fresh transaction and abandoned, and the service keeps no entry of it.
// The kernel's backup is the whole text, the changes follow its '#'.
void DropUndeliveredBackup(RequestRoad& road) {
  const std::string_view text = road.control.GetBackupText().View();
  const std::size_t mark = text.find('#');
  // Without a '#', or with nothing after it, there are no changes to abandon and only the
  // service's entries are removed.
  if (mark != std::string_view::npos && mark + 1 < text.size()) {
    // The restore goes into a transaction of its own, so the abort does not touch the one the
    // request runs in.
    CJuxTransaction fresh(CJuxTransaction::kCreateNew);
    if (SUCCEEDED(fresh.Restore(text, 0))) {
      DropResult("abandoning an undelivered backup", fresh.Abort());
    }
  }
  RemoveStoredBackups(road);
}

// Body, status line and size are settled before anything goes to the host, so a failure there can
// still be answered with an error in place of the page.
HRESULT WriteResponse(RequestRoad& road) {
  CZIRKControl& control = road.control;
  AnsiStr body;
  AnsiStr content_type;
  HRESULT hr = control.GetResponse(&body, &content_type);
  if (FAILED(hr)) {
    SendEngineError<kEventZirkRequest>("ProcessRequest: cannot read string response");
    return hr;
  }
  AnsiStr status_line;
  hr = GetHttpStatusText(&control, &status_line);
  if (FAILED(hr)) {
    SendEngineError<kEventZirkRequest>("ProcessRequest: cannot read status");
    return hr;
  }
  if (hr = CheckResponseLimit(road, body); FAILED(hr)) return hr;
  if (hr = control.AddResponseHeader("Cache-Control", "no-store"); FAILED(hr)) return hr;
  hr = control.SendResponse(Bstr(content_type.View()).Get(), Bstr(status_line.View()).Get(),
                            body.GetChars(), body.GetLength());
  if (hr == kClientClosed) DropUndeliveredBackup(road);
  return hr;
}

bool IsServerFault(HRESULT result) {
  return JuxLib::CJuxResult::GetError(result) == *JuxRef_ErrServerFault();
}

HRESULT WriteErrorAnswer(RequestRoad& road, HRESULT failure) {
  // Both read the thread's kernel error, which reading the title replaces.
  const std::string_view status =
      IsServerFault(failure) ? "500 Internal Server Error" : "400 Bad Request";
  const JuxLib::CJuxString text = JuxLib::CJuxResult::GetResultString(failure);
  const JuxLib::CJuxString title =
      JuxRef_StrBadRequest()->GetStr(road.transaction, *JuxRef_stringtexts());
  return road.control.SendError(Bstr(std::string_view(title.GetChars())).Get(),
                                Bstr(std::string_view(text.GetChars())).Get(), Bstr(status).Get(),
                                TRUE);
}

bool IsEndOfApplication(HRESULT result) {
  return JuxLib::CJuxResult::GetError(result) == *JuxRef_ErrEndOfApplication();
}

}  // namespace

bool FitsResponseLimit(std::uint64_t length, std::int64_t limit_mib) {
  if (limit_mib <= 0) return true;
  // Larger limits count as no limit, because their byte count would not fit 63 bits. Below that
  // the shift is exact: a limit of 1 allows 1048576 bytes and refuses 1048577.
  constexpr std::int64_t kMaxMib = INT64_MAX >> 20;
  return limit_mib > kMaxMib || length <= (static_cast<std::uint64_t>(limit_mib) << 20);
}

HRESULT AnswerRequest(RequestRoad& road) {
  HRESULT result = road.result;
  if (SUCCEEDED(result) || IsEndOfApplication(result)) {
    // The result of writing replaces the road's own, so an application's end with a written page
    // returns success, and a failed write is what the error answer reports.
    result = WriteResponse(road);
    if (SUCCEEDED(result) || result == kClientClosed) return result;
  }
  return WriteErrorAnswer(road, result);
}
