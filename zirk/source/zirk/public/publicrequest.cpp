#include "public/publicrequest.h"

#include "com/bstr.h"
#include "gate/clientdetection.h"
#include "gate/protectedcookie.h"
#include "gate/publicpassword.h"
#include "gate/requestgate.h"
#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/engineeventlog.h"
#include "h/juxrefs.h"
#include "host/answerhold.h"
#include "input/hosttext.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "public/publicanswer.h"
#include "public/publicbasepath.h"
#include "public/publicchannel.h"
#include "public/publicrefusal.h"
#include "public/publicui.h"
#include "public/publicurl.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "resources/languages/languagecache.h"
#include "resources/languages/localecache.h"
#include "resources/themes/themechoice.h"
#include "steps/state/engstate.h"
#include "wytgui/random.h"

#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

constexpr std::string_view kSessionCookie = "ovt-public-session";
constexpr std::string_view kEventText = "Could not process public request";
constexpr DWORD kUnknownTokenEvent = 101;
constexpr DWORD kUnknownTokenKind = 2;
constexpr DWORD kRefusalEvent = 102;
constexpr DWORD kRefusalKind = 0;
constexpr DWORD kEventCategory = 5;
constexpr DWORD kMinRefusalWait = 100;
constexpr DWORD kMaxRefusalWait = 499;

// A failed kernel call as it was answered: its result, the error object
// and text behind it (taken at once, before other calls change them).
struct Refusal {
  HRESULT result = S_OK;
  CJuxObject error;
  WytGuiBase::AnsiStr text;

  static Refusal Of(HRESULT result) {
    return {result, CJuxObject::FromValue(JuxLib::CJuxResult::GetError(result)),
            JuxLib::CJuxString::ToAnsiStr(JuxLib::CJuxResult::GetResultString(result))};
  }
  bool Is(const JuxLib::CJuxObjectCache* error_object) const {
    return JuxLib::HasValue(error) && error == *error_object;
  }
};

// The language and the locale that Accept-Language asks for.
HRESULT SetSessionLanguage(HRESULT runtime, const CJuxObject& object,
                           const CJuxTransaction& transaction, IWSInOut& channel) {
  std::string accepted;
  if (FAILED(ReadServerVariable(channel, "HTTP_ACCEPT_LANGUAGE", accepted))) return S_OK;
  if (const CJuxObject language = GetLanguage(runtime, transaction, accepted);
      JuxLib::HasValue(language)) {
    if (const HRESULT hr = ObjectCallAction_SetLanguage(object, transaction, language);
        FAILED(hr)) {
      return hr;
    }
  }
  if (const CJuxObject locale = GetLocale().Find(accepted); JuxLib::HasValue(locale)) {
    return ObjectCallAction_SetLocale(object, transaction, locale);
  }
  return S_OK;
}

WytGuiBase::DateTime ReferenceTime(const CJuxObject& object) {
  WytGuiBase::DateTime now;
  JuxLib::CJuxDateTime::Unpack(JuxLib::CJuxRuntime::GetCurrentDateTime(object), now);
  return now;
}

JuxLib::CJuxDictionary Dictionary() { return JuxLib::CJuxRuntime::CreateDictionary(); }

HRESULT SetEntry(JuxLib::CJuxDictionary& dictionary, const char* key, const CJuxValue& value) {
  JuxLib::CJuxValueArray list;
  if (const HRESULT hr = list.Append(value); FAILED(hr)) return hr;
  return dictionary.SetEntry(key, list);
}

HRESULT CallPublicTokenAction(const CJuxObject& object, const CJuxTransaction& transaction,
                              const std::string& token_value, const std::string& password,
                              const CJuxObject& method, JuxLib::CJuxDictionary& dictionary) {
  CJuxValue parameters = dictionary;
  return ObjectCallAction_CheckPublicToken(
      object, transaction, JuxLib::CJuxString::FromCStr(token_value.c_str()),
      JuxLib::CJuxString::FromCStr(password.c_str()), method, parameters);
}

// What the request brings of an earlier visit, and the password.
struct Visit {
  bool session = false;
  std::string password;
  bool password_from_cookie = false;
};

Visit ReadVisit(const CJuxTransaction& transaction, IWSInOut& channel,
                const WytGuiBase::DateTime& now) {
  Visit visit;
  ProtectedCookieReader cookies(transaction, channel, now);
  visit.session = !cookies.Read(kSessionCookie).empty();
  visit.password = ReadPublicPassword(channel, cookies, visit.password_from_cookie);
  return visit;
}

// The first check and, when it passes, the cookies it earns.
HRESULT CheckFirst(const CJuxObject& object, const CJuxTransaction& transaction, IWSInOut& channel,
                   const PublicUrl& url, const Visit& visit, const WytGuiBase::DateTime& now) {
  const bool posted = !visit.password.empty() && !visit.password_from_cookie;
  if (visit.session && !posted) return S_OK;
  JuxLib::CJuxDictionary check = Dictionary();
  HRESULT hr = SetEntry(check, "token", JuxLib::CJuxString::FromCStr(url.TokenValue().c_str()));
  if (SUCCEEDED(hr)) {
    hr = CallPublicTokenAction(object, transaction, url.TokenValue(), visit.password,
                               visit.session ? *JuxRef_HiddenControl() : *JuxRef_PublicTokenCheck(),
                               check);
  }
  if (FAILED(hr)) return hr;
  const std::string path = url.CookiePath();
  if (!visit.session)
    WritePublicPasswordCookie(transaction, channel, path, now, kSessionCookie, "1");
  if (posted) {
    WritePublicPasswordCookie(transaction, channel, path, now, kPublicPasswordCookie,
                              visit.password);
  }
  return S_OK;
}

HRESULT CallPage(const CJuxObject& object, const CJuxTransaction& transaction, const PublicUrl& url,
                 const Visit& visit, const CJuxValue& control, bool show_feedback) {
  JuxLib::CJuxDictionary page = Dictionary();
  HRESULT hr = SetEntry(page, "context", control);
  if (SUCCEEDED(hr) && !url.further_segment) {
    hr = SetEntry(page, "basepath", JuxLib::CJuxString::FromCStr(url.base_path.c_str()));
    if (SUCCEEDED(hr)) {
      hr = SetEntry(page, "tokenpath", JuxLib::CJuxString::FromCStr(url.TokenPath().c_str()));
    }
    if (SUCCEEDED(hr)) {
      hr = SetEntry(page, "showfeedbackbranch", JuxLib::CJuxBoolean::FromBool(show_feedback));
    }
  }
  if (FAILED(hr)) return hr;
  return CallPublicTokenAction(
      object, transaction, url.TokenValue(), visit.password,
      url.further_segment ? *JuxRef_PublicSegmentMethod() : *JuxRef_PublicPageMethod(), page);
}

void ReportRefusal(const Refusal& refusal, std::string_view path) {
  if (refusal.Is(JuxRef_ErrNotPermitted()) || refusal.Is(JuxRef_ErrShareExpired()) ||
      refusal.Is(JuxRef_ErrPasswordRequired())) {
    return;
  }
  JuxLib::CJuxDictionary record = Dictionary();
  HRESULT hr = record.SetEntryValue("error", JuxLib::CJuxString::FromAnsiStr(refusal.text));
  if (SUCCEEDED(hr) && JuxLib::HasValue(refusal.error)) {
    hr = record.SetEntryValue("errormessage", refusal.error.GetReference(false));
  }
  if (SUCCEEDED(hr) && !path.empty()) {
    hr = record.SetEntryValue("path", JuxLib::CJuxString::FromCStr(MaskPublicToken(path).c_str()));
  }
  DropResult("recording the refusal of a public request", hr);
  const bool unknown = refusal.Is(JuxRef_ErrShareUnknown());
  JuxLib::CJuxRuntime::ReportEventA(
      kEngineEventSource, kEngineEventComponent, unknown ? kUnknownTokenEvent : kRefusalEvent,
      kEventText, record, unknown ? kUnknownTokenKind : kRefusalKind, kEventCategory);
}

// The host sends the answer to a refused password only after a while; the
// connection waits, no thread does. A channel without the hold answers at
// once.
void HoldRefusedPassword(IWSInOut& channel) {
  ComPtr<IAnswerHold> hold;
  if (FAILED(channel.QueryInterface(IAnswerHold::kIid, hold.PutVoid()))) return;
  DropResult(
      "holding the answer to a refused password",
      hold->HoldAnswer(WytGuiBase::GetPseudoRandomNumberEx(kMinRefusalWait, kMaxRefusalWait)));
}

struct RefusalContext {
  const CJuxObject& object;
  const CJuxTransaction& transaction;
  IWSInOut& channel;
  CZIRKControl& control;
  const CJuxValue& control_value;
  const PublicUrl& url;
  const Visit& visit;
  bool show_feedback;
};

HRESULT AnswerRefusal(const RefusalContext& context, const Refusal& refusal) {
  APPControl adapter;
  if (const HRESULT hr = adapter.AttachValue(context.control_value); FAILED(hr)) return hr;
  PublicUI page(context.transaction, &adapter, WytGuiBase::AnsiStr(context.url.base_path.c_str()),
                WytGuiBase::AnsiStr(context.url.TokenPath().c_str()), context.show_feedback);
  WytGuiBase::AnsiStr body;
  std::string_view status = "404 Not Found";
  HRESULT hr;
  if (refusal.Is(JuxRef_ErrPasswordRequired())) {
    status = IsNotOfficeUserAgent(context.control) ? "401 Unauthorized" : "200 OK";
    const bool given = !context.visit.password.empty();
    if (given) HoldRefusedPassword(context.channel);
    hr = WritePublicPasswordPage(page, given ? refusal.text : WytGuiBase::AnsiStr(), &body);
  } else {
    hr = WritePublicNotFoundPage(page, &body);
  }
  if (SUCCEEDED(hr)) hr = SendPublicAnswer(page, context.object, context.channel, status, body);
  return hr;
}

// Steps 4 to 6, with the request control attached to the channel.
HRESULT ProcessWithControl(HRESULT runtime, const CJuxObject& object,
                           const CJuxTransaction& transaction, IWSInOut& channel,
                           CZIRKControl& control, const CJuxValue& control_value,
                           const PublicUrl& url, const Visit& visit, const Refusal& first) {
  const EngineState state(runtime, transaction, control_value, CJuxObject(), "IIS", 0);
  DropResult("reading the client-debugging argument",
             ReadClientDebugArgument(transaction, control));
  DropResult("setting the public profile",
             control.SetProfileObject(control.IsClientDebug() ? *JuxRef_DebugDispatcher()
                                                              : *JuxRef_DefaultDispatcher()));
  // A theme the session may not use leaves the default look.
  DropResult("setting the public theme", SetTheme(control, transaction, *JuxRef_DefaultTheme()));
  DropResult("reading the request kind", control.ReadRequestFlags(nullptr));
  const bool show_feedback = UserEnvironmentGetBoolean_envnativeclient(transaction);

  Refusal refusal = first;
  if (SUCCEEDED(first.result)) {
    const HRESULT paged = CallPage(object, transaction, url, visit, control_value, show_feedback);
    if (SUCCEEDED(paged)) return paged;
    refusal = Refusal::Of(paged);
  }
  Bstr path;
  DropResult("reading the path of a refused request", channel.GetPathInfo(path.Put()));
  ReportRefusal(refusal, path.Utf8());
  return AnswerRefusal(
      {object, transaction, channel, control, control_value, url, visit, show_feedback}, refusal);
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKProcessPublicRequest(JuxLib::CJuxObject* object,
                                               JuxLib::CJuxTransaction* transaction,
                                               JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  ComPtr<IWSInOut> channel;
  CJuxValue host_value;
  if (const HRESULT hr = ReadPublicChannel(*method, channel, host_value); FAILED(hr)) return hr;
  const HRESULT runtime = JuxLib::CJuxRuntime::BootStatic();
  if (const HRESULT hr = SetSessionLanguage(runtime, *object, *transaction, *channel.Get());
      FAILED(hr)) {
    return hr;
  }
  Bstr path_info;
  if (FAILED(channel->GetPathInfo(path_info.Put())))
    return ReportEngineErrorText("Cannot parse URL");
  const PublicUrl url =
      ParsePublicUrl(path_info.Utf8(), GetPublicBasePath(*transaction, *object).View());
  const WytGuiBase::DateTime now = ReferenceTime(*object);
  const Visit visit = ReadVisit(*transaction, *channel.Get(), now);
  const Refusal first =
      Refusal::Of(CheckFirst(*object, *transaction, *channel.Get(), url, visit, now));

  ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create();
  if (!control) return E_OUTOFMEMORY;
  const CJuxValue control_value = JuxLib::CJuxInterface::FromPointer(control->AsUnknown());
  control->AttachRequest(channel.Get());
  const HRESULT result = ProcessWithControl(runtime, *object, *transaction, *channel.Get(),
                                            *control.Get(), control_value, url, visit, first);
  DropResult("detaching the request channel", control->DetachRequest(nullptr));
  return result;
}
