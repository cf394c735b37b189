/*
 * Routes a request to the health answer, the public use case or the signed-in use case, and turns
 * refusals and failures into short plain-text answers. The path decides first, then the
 * authenticator's outcome. A session is set on the runtime before either use case runs, so the
 * login calls must stay ahead of Run.
 */
#include "host/kernelhandler.h"

#include "com/comptr.h"
#include "host/answerhold.h"
#include "host/healthhandler.h"
#include "host/hostmodel.h"
#include "juxlib/juxruntime.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"

#include <string>
#include <string_view>

using JuxLib::CJuxRuntime;

namespace {

// With the closing slash, "/public" and "/publicity" do not match and go through sign-in.
constexpr std::string_view kPublicPrefix = "/public/";

std::string Path(IWSInOut& request) {
  Bstr path;
  request.GetPathInfo(path.Put());
  return path.Utf8();
}

// A short plain-text answer of the host's own.
void AnswerPlain(IWSInOut& request, std::string_view status_line, std::string_view text) {
  request.SendError(Bstr(std::string_view("ovthost")).Get(), Bstr(text).Get(),
                    Bstr(status_line).Get(), TRUE);
}

void AddHeader(IWSInOut& request, std::string_view name, std::string_view value) {
  request.AddHeader(Bstr(name).Get(), Bstr(value).Get());
}

// A request that does not offer IAnswerHold is answered without delay.
void Hold(IECB& request, std::chrono::milliseconds hold) {
  ComPtr<IAnswerHold> answer;
  if (SUCCEEDED(request.QueryInterface(IAnswerHold::kIid, answer.PutVoid()))) {
    answer->HoldAnswer(static_cast<ULONG>(hold.count()));
  }
}

// Runs `action` on the host's web object with the request as parameter 1.
HRESULT RunRequestAction(IECB* request, JuxLib::ObjectId action) {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const JuxLib::Store& store = JuxLib::Store::Get();
  JuxLib::CJuxValue host = JuxLib::CJuxInterface::FromPointer(request);
  // The array points at a local value, which lives until the call returns.
  JuxLib::CJuxValue* arguments[] = {&host};
  return store.MakeObject(HostModel::kWeb)
      .CallActionEx(transaction, store.MakeObject(action), 1, 0, arguments);
}

void Run(IECB* request, JuxLib::ObjectId action) {
  const HRESULT result = RunRequestAction(request, action);
  if (SUCCEEDED(result)) return;
  // Does nothing when the use case answered already.
  if (result == DISP_E_UNKNOWNNAME) {
    AnswerPlain(*request, "404 Not Found", "not found\n");
  } else {
    AnswerPlain(*request, "500 Internal Server Error", "the request failed\n");
  }
}

}  // namespace

void KernelHandler::Handle(IECB* request) {
  // Comes before BootStatic, so a health request is answered without touching the kernel or
  // signing in.
  if (IsHealthRequest(*request)) {
    HealthHandler().Handle(request);
    return;
  }
  CJuxRuntime::BootStatic();
  if (Path(*request).starts_with(kPublicPrefix)) {
    CJuxRuntime::LoginVisitor();
    Run(request, HostModel::kProcessPublicRequest);
    return;
  }
  const Authentication authentication = authenticator_.Authenticate(*request);
  // The hold has to be set before the switch, because the branches below send the answer.
  if (authentication.hold.count() > 0) Hold(*request, authentication.hold);
  switch (authentication.outcome) {
    case Authentication::Outcome::kChallenge:
      AddHeader(*request, "WWW-Authenticate", "Basic realm=\"ovt\", charset=\"UTF-8\"");
      AnswerPlain(*request, "401 Unauthorized", "sign in to go on\n");
      return;
    case Authentication::Outcome::kForbidden:
      AnswerPlain(*request, "403 Forbidden", "not served here\n");
      return;
    case Authentication::Outcome::kBusy:
      // Retry-After must be added before AnswerPlain, since headers are refused once an answer is
      // sent.
      AddHeader(*request, "Retry-After", std::to_string(authentication.retry_after.count()));
      AnswerPlain(*request, "503 Service Unavailable", "too many sign-ins at once, retry later\n");
      return;
    case Authentication::Outcome::kThrottled:
      AddHeader(*request, "Retry-After", std::to_string(authentication.retry_after.count()));
      AnswerPlain(*request, "429 Too Many Requests", "sign-in failed lately, retry later\n");
      return;
    case Authentication::Outcome::kUser:
      break;
  }
  // When the login fails the request ends here, so the use case does not run without its user.
  if (FAILED(CJuxRuntime::Login(JuxLib::Store::Get().MakeObject(authentication.user)))) {
    AnswerPlain(*request, "500 Internal Server Error", "the request failed\n");
    return;
  }
  Run(request, HostModel::kProcessRequest);
}
