// The operations of the engine service object that read the effective
// request: its values, its resource addresses and its theme. Fields that
// other threads of the request may change are read under the request's
// serial context.
#include "entry/engineservices/engineviewservice.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/lock.h"
#include "request/appcontrol.h"
#include "request/serialcontext.h"
#include "resources/dispatchers/resourceurl.h"
#include "resources/dispatchers/tmpdirectory.h"
#include "resources/themes/themescache.h"
#include "viewcache/viewprocesscontext.h"
#include "wytgui/numbers.h"

#include <string>
#include <vector>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using WytGuiBase::AnsiStr;

namespace {

// A string value of a non-empty text, else the blank value.
CJuxValue TextOrBlank(const AnsiStr& text) {
  return text.IsEmpty() ? CJuxValue() : JuxLib::CJuxString::FromAnsiStr(text);
}

// The cached themes the user of `transaction` may read, in cache order.
std::vector<const ThemeEntry*> ReadableThemes(const JuxLib::CJuxTransaction& transaction) {
  // The result points at the cache's own entries and doesn't copy them, so a pointer is good only
  // while the cache keeps its entries in place. SetTheme and GetThemes use the list at once and
  // don't store it.
  std::vector<const ThemeEntry*> readable;
  for (const ThemeEntry& entry : GetThemesCache().GetEntries()) {
    if (entry.theme.CheckAccess(transaction, *JuxRef_AccessRead()).ToBoolean()) {
      readable.push_back(&entry);
    }
  }
  return readable;
}

}  // namespace

// ---- Request values

template <class T, class Read>
HRESULT CEngineViewService::FromRequest(T* out, T none, Read read) const {
  // The order of the checks decides the error: an unbound service answers E_UNEXPECTED even when
  // `out` is null too. A bound context without a request is no error; the caller gets `none` and
  // S_OK. No lock is taken here, so a `read` that needs the serial context must take it itself.
  if (context_ == nullptr) return E_UNEXPECTED;
  if (out == nullptr) return E_POINTER;
  const CZIRKControl* request = Request();
  *out = request != nullptr ? read(*request) : none;
  return S_OK;
}

// T is deduced from both the pointer and the fallback, so the two types must agree exactly: 0u
// fits std::uint32_t, where a plain 0 would deduce int and not compile.
HRESULT CEngineViewService::GetRequestNumber(std::uint32_t* number) {
  return FromRequest(number, 0u, [](const CZIRKControl& request) { return request.GetFx(); });
}

HRESULT CEngineViewService::GetRequestValueNumber(std::int32_t* number) {
  return FromRequest(number, 0, [](const CZIRKControl& request) {
    return static_cast<std::int32_t>(request.ServiceValues().setting_values[0].ToInteger());
  });
}

HRESULT CEngineViewService::GetRequestFlag(std::uint8_t* flag) {
  return FromRequest(flag, std::uint8_t{0},
                     [](const CZIRKControl& request) { return request.ServiceValues().flag; });
}

HRESULT CEngineViewService::GetStateServiceSettings(std::uint8_t* use, CJuxValue* state_validity,
                                                    CJuxValue* transaction_validity) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (use == nullptr || state_validity == nullptr || transaction_validity == nullptr) {
    return E_POINTER;
  }
  CZIRKControl* request = Request();
  // A missing request is no error here, and the three outputs keep what the caller put in them. A
  // caller must set its defaults before the call, since S_OK doesn't show that they were written.
  if (request == nullptr) return S_OK;
  const CZIRKControl::StateServiceRecord& settings = request->StateService();
  *use = settings.use ? 1 : 0;
  *state_validity = settings.state_validity;
  *transaction_validity = settings.transaction_validity;
  return S_OK;
}

HRESULT CEngineViewService::GetClientDebug(std::uint8_t* on) {
  return FromRequest(on, std::uint8_t{0}, [](const CZIRKControl& request) {
    return static_cast<std::uint8_t>(request.IsClientDebug() ? 1 : 0);
  });
}

HRESULT CEngineViewService::GetRequestText(AnsiStr* text) {
  return FromRequest(text, AnsiStr(),
                     [](const CZIRKControl& request) { return request.ServiceValues().text; });
}

HRESULT CEngineViewService::GetSecurityFlag(std::uint8_t* flag) {
  return FromRequest(flag, std::uint8_t{0}, [](const CZIRKControl& request) {
    return static_cast<std::uint8_t>(request.IsInternetExplorerMode() ? 1 : 0);
  });
}

HRESULT CEngineViewService::GetRequestFlagAndValue(std::uint8_t* flag, CJuxValue* value) {
  if (context_ == nullptr) return E_UNEXPECTED;
  CZIRKControl* request = Request();
  // A missing request is E_POINTER here, while GetRequestFlag answers 0 and S_OK for the same
  // flag.
  if (request == nullptr || flag == nullptr || value == nullptr) return E_POINTER;
  *flag = request->ServiceValues().flag;
  *value = request->ServiceValues().flag_value;
  return S_OK;
}

HRESULT CEngineViewService::GetHostChannel(IUnknown** channel) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (channel == nullptr || Adapter() == nullptr) return E_POINTER;
  // `ecb` starts null and is stored whatever GetIECB answers, so a failed call still overwrites
  // the caller's pointer. The separate variable is needed because an IECB** doesn't convert to an
  // IUnknown**.
  IECB* ecb = nullptr;
  const HRESULT got = Adapter()->GetIECB(&ecb);
  *channel = ecb;
  return got;
}

HRESULT CEngineViewService::CallHostExtension(IUnknown* argument) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (Adapter() == nullptr) return E_POINTER;
  return Adapter()->CallHostIECB(argument);
}

HRESULT CEngineViewService::GetRequestObject(CJuxValue* request_value) {
  if (context_ == nullptr) return E_UNEXPECTED;
  CZIRKControl* request = Request();
  if (request == nullptr || request_value == nullptr) return E_POINTER;
  *request_value = JuxLib::CJuxInterface::FromPointer(request->AsUnknown());
  return request_value->GetResult();
}

HRESULT CEngineViewService::GetDispatcher(CJuxValue* dispatcher) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (dispatcher == nullptr) return E_POINTER;
  // Without a request the blank value is stored and its own result answered, unlike
  // GetRequestObject, which fails with E_POINTER.
  CZIRKControl* request = Request();
  *dispatcher = request != nullptr ? request->GetProfileObject() : CJuxValue();
  return dispatcher->GetResult();
}

HRESULT CEngineViewService::GetDispatcherStartURL(CJuxValue* url) {
  if (context_ == nullptr) return E_UNEXPECTED;
  CZIRKControl* request = Request();
  if (request == nullptr || url == nullptr) return E_POINTER;
  AnsiStr link;
  {
    // The section covers just the reading of the link; the text is put together from the local
    // afterwards, without holding up other threads.
    const JuxLib::JuxSection serial(kSerialContext);
    link = request->ServiceValues().link_address;
  }
  std::string text(link.View());
  // A link of /app/start and an address of 1A2B give /app/start?dx=1A2B. The question mark is
  // added without a look at the link, so the link is expected to carry no query of its own.
  text += "?dx=";
  const auto dispatcher = JuxLib::CJuxObject::FromValue(request->GetProfileObject());
  text += JuxLib::CJuxString::ToAnsiStr(dispatcher.GetAddress()).View();
  *url = TextOrBlank(AnsiStr(text));
  return S_OK;
}

HRESULT CEngineViewService::GetRequestArguments(CJuxValue* arguments) {
  if (context_ == nullptr) return E_UNEXPECTED;
  CZIRKControl* request = Request();
  if (request == nullptr || arguments == nullptr) return E_POINTER;
  std::string text;
  {
    const JuxLib::JuxSection serial(kSerialContext);
    // The text must be copied into the string while the lock is held, since a view taken out of
    // the section could change under the reader.
    text = request->GetArgumentText().View();
  }
  // Added whatever stands before it: a=1 becomes a=1&sp=1, and empty arguments become &sp=1. The
  // answer is blank only when the arguments are empty and the flag is off.
  if (request->IsSpFlag()) text += "&sp=1";
  *arguments = TextOrBlank(AnsiStr(text));
  return S_OK;
}

HRESULT CEngineViewService::GetLogo(AnsiStr* logo) {
  if (context_ == nullptr) return E_UNEXPECTED;
  CZIRKControl* request = Request();
  if (request == nullptr || logo == nullptr) return E_POINTER;
  *logo = request->GetLogoText();
  return S_OK;
}

HRESULT CEngineViewService::SetLogo(const char* logo) {
  if (context_ == nullptr) return E_UNEXPECTED;
  CZIRKControl* request = Request();
  if (request == nullptr) return E_POINTER;
  return request->SetLogoText(logo);
}

HRESULT CEngineViewService::GetUserAgentInfo(CJuxValue* user_agent) {
  if (context_ == nullptr) return E_UNEXPECTED;
  CZIRKControl* request = Request();
  if (request == nullptr || user_agent == nullptr) return E_POINTER;
  AnsiStr text;
  // Declared outside the section to outlive it. The value is stored even when this is a failure,
  // so the caller must check the HRESULT and not the value alone.
  HRESULT answer;
  {
    const JuxLib::JuxSection serial(kSerialContext);
    answer = request->GetUserAgent(&text);
  }
  *user_agent = TextOrBlank(text);
  return answer;
}

HRESULT CEngineViewService::HasDispatcherOption(std::int32_t number, CJuxValue* found) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (found == nullptr) return E_POINTER;
  *found = JuxLib::CJuxBoolean::FromBool(context_->HasDispatcherOption(number));
  return found->GetResult();
}

// ---- Resource addresses

HRESULT CEngineViewService::GetDispatcherResourceURL(CJuxValue* url, bool as_url) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (url == nullptr) return E_POINTER;
  // Stays blank, so the address is built without a name; GetThemeResourceURL passes the theme's
  // ident in the same place.
  CJuxValue name;
  BuildTmpResourceURL(Request(), context_->transaction, *url, false, as_url, name);
  return url->GetResult();
}

HRESULT CEngineViewService::GetDirectory(CJuxValue* directory) {
  // Needs no binding: the directory comes from a holder outside the context.
  if (directory == nullptr) return E_POINTER;
  *directory = JuxLib::CJuxString::FromCStr(GetTmpDirectoryHolder().Get().c_str());
  return S_OK;
}

// ---- Themes

HRESULT CEngineViewService::SetTheme(const CJuxValue& theme) {
  if (context_ == nullptr) return E_UNEXPECTED;
  CZIRKControl* request = Request();
  if (request == nullptr) return E_POINTER;
  // Held until the return, so the store can't overlap the read in GetTheme, which takes the same
  // section.
  const JuxLib::JuxSection serial(kSerialContext);
  // An empty theme is accepted but changes nothing, so this call can't clear the request's theme.
  if (JuxLib::IsEmptyValue(theme)) return S_OK;
  for (const ThemeEntry* entry : ReadableThemes(context_->transaction)) {
    if (entry->theme == theme.Scalar()) {
      request->StoreTheme(entry->theme);
      return S_OK;
    }
  }
  // A theme the cache lacks and one the user may not read end alike here, with the request's theme
  // unchanged.
  return E_FAIL;
}

HRESULT CEngineViewService::GetThemeName(AnsiStr* name, CJuxValue* theme) {
  if (context_ == nullptr) return E_UNEXPECTED;
  // `theme` is input as well as output: a value that isn't empty is looked up as given, and an
  // empty one is first filled by GetTheme. A caller that wants the request's theme must pass an
  // empty value.
  if (name == nullptr || theme == nullptr) return E_POINTER;
  // A request without a theme has no theme name.
  if (JuxLib::IsEmptyValue(*theme)) DropResult("reading the request's theme", GetTheme(theme));
  *name = AnsiStr();
  // A value that is no object, or an object the cache doesn't know, leaves the name empty and
  // still answers S_OK.
  if (theme->Scalar().GetTag() == JuxLib::JuxTag::kObject) {
    const auto object = JuxLib::CJuxObject::FromValue(theme->Scalar());
    if (const ThemeEntry* entry = GetThemesCache().Find(object)) *name = AnsiStr(entry->ident);
  }
  return S_OK;
}

HRESULT CEngineViewService::GetTheme(CJuxValue* theme) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (theme == nullptr) return E_POINTER;
  CZIRKControl* request = Request();
  const JuxLib::JuxSection serial(kSerialContext);
  *theme = request != nullptr ? request->GetTheme() : CJuxValue();
  return S_OK;
}

HRESULT CEngineViewService::GetThemes(CJuxValueArray* names, CJuxValueArray* themes) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (names == nullptr || themes == nullptr) return E_POINTER;
  names->Clear();
  themes->Clear();
  const std::vector<const ThemeEntry*> readable = ReadableThemes(context_->transaction);
  for (const ThemeEntry* entry : readable) {
    // Theme and name go in as a pair so that one index means the same theme in both arrays; a
    // theme without an ident gets a blank name to keep the places aligned. After a failed append
    // the arrays may differ in length.
    if (const HRESULT hr = themes->Append(entry->theme); FAILED(hr)) return hr;
    if (const HRESULT hr = names->Append(TextOrBlank(AnsiStr(entry->ident))); FAILED(hr)) return hr;
  }
  // Having no readable theme is reported with the same code as an unbound service; both arrays are
  // empty then.
  return readable.empty() ? E_UNEXPECTED : S_OK;
}

HRESULT CEngineViewService::GetThemeResourceURL(CJuxValue* url) {
  if (context_ == nullptr) return E_UNEXPECTED;
  if (url == nullptr) return E_POINTER;
  AnsiStr ident;
  CJuxValue theme;
  // `theme` is still blank, which makes GetThemeName read the request's theme. Without one the
  // ident stays empty, and the address is built with a blank name.
  if (const HRESULT named = GetThemeName(&ident, &theme); FAILED(named)) return named;
  CJuxValue name = TextOrBlank(ident);
  BuildTmpResourceURL(Request(), context_->transaction, *url, false, true, name);
  return S_OK;
}
