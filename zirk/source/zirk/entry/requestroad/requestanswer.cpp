#include "entry/requestroad/requestanswer.h"

#include "entry/requestroad/requestroad.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "input/configreader.h"
#include "juxlib/result.h"
#include "request/httpstatus.h"
#include "request/zirkcontrol.h"

#include <string_view>

using JuxLib::CJuxTransaction;
using WytGuiBase::AnsiStr;

namespace {

// The client closed the connection before the answer was written.
constexpr HRESULT kClientClosed = HRESULT_FROM_WIN32(0x2746);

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

// The backup after the '#' of the control's backup text, which the page
// that never arrived would have held, is restored and abandoned.
void DropUndeliveredBackup(CZIRKControl& control) {
  const std::string_view text = control.GetBackupText().View();
  const std::size_t mark = text.find('#');
  if (mark == std::string_view::npos || mark + 1 >= text.size()) return;
  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  if (SUCCEEDED(fresh.Restore(text.substr(mark + 1), 0))) fresh.Abort();
}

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
  if (hr == kClientClosed) DropUndeliveredBackup(control);
  return hr;
}

HRESULT WriteErrorAnswer(RequestRoad& road, HRESULT failure) {
  const JuxLib::CJuxString text = JuxLib::CJuxResult::GetResultString(failure);
  const JuxLib::CJuxString title =
      JuxRef_StrBadRequest()->GetStr(road.transaction, *JuxRef_stringtexts());
  return road.control.SendError(Bstr(std::string_view(title.GetChars())).Get(),
                                Bstr(std::string_view(text.GetChars())).Get(),
                                Bstr(std::string_view("400 Bad Request")).Get(), TRUE);
}

bool IsEndOfApplication(HRESULT result) {
  return JuxLib::CJuxResult::GetError(result) == *JuxRef_ErrEndOfApplication();
}

}  // namespace

bool FitsResponseLimit(std::uint64_t length, std::int64_t limit_mib) {
  if (limit_mib <= 0) return true;
  constexpr std::int64_t kMaxMib = INT64_MAX >> 20;
  return limit_mib > kMaxMib || length <= (static_cast<std::uint64_t>(limit_mib) << 20);
}

HRESULT AnswerRequest(RequestRoad& road) {
  HRESULT result = road.result;
  if (SUCCEEDED(result) || IsEndOfApplication(result)) {
    result = WriteResponse(road);
    if (SUCCEEDED(result) || result == kClientClosed) return result;
  }
  return WriteErrorAnswer(road, result);
}
