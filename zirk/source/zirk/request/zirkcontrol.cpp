#include "request/zirkcontrol.h"

#include "com/bstr.h"
#include "com/inplacebstr.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "input/hosttext.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"
#include "request/controldispatch.h"
#include "request/headertext.h"
#include "request/maxstackdepth.h"
#include "win/thread.h"
#include "wytgui/escape.h"
#include "wytgui/numbers.h"

#include <string>
#include <utility>

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// The callers' length hint of a server variable; 0 asks for the whole value.
constexpr ULONG kWholeValue = 0;

// The state-id error whose text and address the 428 answer carries.
constexpr const char* kStateMismatchError = "JUX.1.1001.1.439371";

std::string Narrow(BSTR text) { return Utf8FromBstr(text); }

// A text that is one decimal number as a whole, else 0.
std::int32_t WholeDecimal(std::string_view text) {
  std::int32_t number = 0;
  std::size_t stop = 0;
  if (WytGuiBase::Str2Long(text, number, &stop) != 0 || stop != text.size()) return 0;
  return number;
}

// A string value of a non-empty text, else the blank value.
CJuxValue StringOrBlank(const std::string& text) {
  return text.empty() ? CJuxValue() : JuxLib::CJuxString::FromCStr(text.c_str());
}

HRESULT CopyOut(const AnsiStr& text, BSTR* out) {
  *out = BstrFromUtf8(text.View());
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

CZIRKControl::CZIRKControl()
    : request_thread_(GetCurrentThreadId()),
      runtime_result_(JuxLib::CJuxRuntime::BootStatic()),
      max_step_depth_(static_cast<std::int32_t>(GetMaxStackDepth())) {}

CZIRKControl::~CZIRKControl() = default;

// ---- The request's life

void CZIRKControl::AttachRequest(IWSInOut* host) {
  if (host != input_.GetHost()) input_.SetHost(host);
  input_.SetGiven({}, nullptr, {}, CJuxValue());
  module_text_ = AnsiStr(kHostModule);
}

void CZIRKControl::Detach(ElementNode* receiver) {
  // A finished page of the control joins the receiver's page.
  if (ElementStack* stack = GetElementStack()) stack->HandOverRoot(receiver);
  input_.SetHost(nullptr);
  input_.SetGiven({}, nullptr, {}, CJuxValue());
  second_request_text_.Release();
  module_text_.Release();
  state_id_.Release();
  user_agent_.Release();
  upload_value_ = CJuxValue();
  host_record_ = nullptr;
  outer_.Reset();
}

RequestStatusRecord* CZIRKControl::GetHostLock() {
  if (host_record_ != nullptr) return host_record_;
  if (ComPtr<IWSRequestStatus> status = HostInterface<IWSRequestStatus>()) {
    status->GetStatusRecord(&host_record_);
  }
  return host_record_;
}

HRESULT CZIRKControl::GetResponse(AnsiStr* body, AnsiStr* content_type) {
  if (body == nullptr || content_type == nullptr) return E_POINTER;
  BufferAccess alternative = GetAlternativeBuffer();
  StrBuffer& used = alternative->GetLength() != 0 ? *alternative : response_;
  if (const HRESULT hr = used.GetString(body); FAILED(hr)) return hr;
  *content_type = content_type_;
  return S_OK;
}

CZIRKControl::BufferAccess CZIRKControl::Access(StrBuffer* buffer) {
  if (GetCurrentThreadId() == request_thread_) return BufferAccess(buffer, {});
  return BufferAccess(buffer, LockObject());
}

void CZIRKControl::SetRequestInput(const CJuxValue& body, const AnsiStr& query,
                                   const AnsiStr& module, const CJuxValue& import_check,
                                   const AnsiStr& content_type) {
  JuxLib::CJuxInterface given;
  ComPtr<ISequentialStream> stream;
  // A body that is no interface brings no stream.
  if (SUCCEEDED(given.Assign(body.GetScalarEx()))) {
    if (IUnknown* unknown = given.GetInterface()) {
      unknown->QueryInterface(ISequentialStream::kIid, stream.PutVoid());
    }
  }
  input_.SetGiven(query.View(), stream.Get(), content_type.View(), import_check);
  module_text_ = module;
  second_request_text_ = module;
}

CZIRKControl* CZIRKControl::GetOuterControl() const {
  return static_cast<CZIRKControl*>(outer_.Get());
}

HRESULT CZIRKControl::SetArgumentText(const AnsiStr& text) {
  argument_text_ = text;
  return S_OK;
}

HRESULT CZIRKControl::SetProfileObject(const CJuxValue& dispatcher) {
  dispatcher_ = dispatcher;
  return S_OK;
}

HRESULT CZIRKControl::SetTimeTravel(const CJuxValue& date, bool in_time_travel) {
  CZIRKControl& owner = RequestOwner();
  owner.time_travel_date_ = date;
  owner.time_travel_ = in_time_travel ? 1 : 0;
  return S_OK;
}

void CZIRKControl::EndTimeTravel() {
  DropResult("ending the time travel", SetTimeTravel(CJuxValue(), false));
}

void CZIRKControl::SetPostCommitUI(const CJuxValue& first, const CJuxValue& second) {
  post_commit_ui_[0] = first;
  post_commit_ui_[1] = second;
}

HRESULT CZIRKControl::SetClientDebug(const JuxLib::CJuxTransaction& transaction,
                                     std::string_view text) {
  if (text.empty()) {
    // A value in the engine component's state turns client debugging on.
    client_debug_ =
        JuxRef_TxVarEngine()->GetAttributeValueCount(transaction, *JuxRef_compstatus()) > 0;
    return S_OK;
  }
  const std::int32_t number = WholeDecimal(text);
  if (number == 1 || AnsiStr::Compare(text, "true", true) == 0) {
    client_debug_ = true;
  } else if (number == 0 || AnsiStr::Compare(text, "false", true) == 0) {
    client_debug_ = false;
  }
  return S_OK;
}

HRESULT CZIRKControl::GetUserAgent(AnsiStr* user_agent) {
  if (user_agent == nullptr) return E_POINTER;
  HRESULT hr = S_OK;
  if (user_agent_.IsEmpty()) {
    CJuxValue value;
    hr = GetServerVariableValue("HTTP_USER_AGENT", &value);
    user_agent_ = JuxLib::CJuxString::ToAnsiStr(value);
  }
  *user_agent = user_agent_;
  return hr;
}

// ---- IOVTZIRKControl

HRESULT CZIRKControl::GetServerVariable(BSTR variablename, BSTR* variablevalue) {
  if (variablename == nullptr || variablevalue == nullptr) return E_POINTER;
  return GetServerVariable(variablename, variablevalue, kWholeValue);
}

HRESULT CZIRKControl::GetFormVariable(BSTR variablename, BSTR* variablevalue) {
  return LookUpText(&CZIRKControl::GetFormValue, variablename, variablevalue);
}

HRESULT CZIRKControl::GetQueryStringVariable(BSTR variablename, BSTR* variablevalue) {
  return LookUpText(&CZIRKControl::GetQueryArgumentStatus, variablename, variablevalue);
}

HRESULT CZIRKControl::LookUpText(HRESULT (CZIRKControl::*lookup)(std::string_view, AnsiStr*),
                                 BSTR name, BSTR* value) {
  if (name == nullptr || value == nullptr) return E_POINTER;
  *value = nullptr;
  AnsiStr text;
  const HRESULT hr = (this->*lookup)(Narrow(name), &text);
  if (FAILED(hr)) return hr;
  return FAILED(CopyOut(text, value)) ? E_OUTOFMEMORY : hr;
}

HRESULT CZIRKControl::SetLogo(BSTR logocontent) { return SetLogoText(Narrow(logocontent).c_str()); }

HRESULT CZIRKControl::AddHeader(BSTR name, BSTR value) {
  if (name == nullptr || value == nullptr) return E_POINTER;
  return AddResponseHeader(Narrow(name).c_str(), Narrow(value).c_str());
}

HRESULT CZIRKControl::get_method(BSTR* value) { return HostText(&IWSInOut::GetMethod, value); }
HRESULT CZIRKControl::get_querystring(BSTR* value) {
  return HostText(&IWSInOut::GetQueryString, value);
}
HRESULT CZIRKControl::get_pathinfo(BSTR* value) { return HostText(&IWSInOut::GetPathInfo, value); }
HRESULT CZIRKControl::get_pathtranslated(BSTR* value) {
  return HostText(&IWSInOut::GetPathTranslated, value);
}
HRESULT CZIRKControl::get_contenttype(BSTR* value) {
  return HostText(&IWSInOut::GetContentType, value);
}

HRESULT CZIRKControl::get_status(LONG* value) {
  LONG code = 0;
  const HRESULT hr = GetStatus(&code);
  if (FAILED(hr)) return hr;
  if (value == nullptr) return E_POINTER;
  *value = code;
  return hr;
}

HRESULT CZIRKControl::put_status(LONG value) { return SetStatus(value); }

HRESULT CZIRKControl::HostText(HRESULT (IWSInOut::*get)(BSTR*), BSTR* value) {
  Bstr text;
  const HRESULT hr = (static_cast<IWSInOut*>(this)->*get)(text.Put());
  if (FAILED(hr)) return hr;
  if (value == nullptr) return E_POINTER;
  *value = text.Detach();
  return hr;
}

// ---- IDispatch

HRESULT CZIRKControl::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT CZIRKControl::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT CZIRKControl::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  return GetControlDispatchIds(names, count, ids);
}

HRESULT CZIRKControl::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                             VARIANT* result, EXCEPINFO*, UINT* argument_error) {
  return InvokeControl(*this, member, flags, params, result, argument_error);
}

// ---- The control's own operations

HRESULT CZIRKControl::GetIECB(IECB** ecb) {
  if (ecb == nullptr) return E_POINTER;
  *ecb = this;
  (*ecb)->AddRef();
  return S_OK;
}

HRESULT CZIRKControl::AnswerStateMismatch(bool with_detail, const CJuxValue& state_id) {
  HRESULT hr = SetStatus(428);
  if (FAILED(hr)) return hr;
  if (with_detail) {
    const JuxLib::CJuxObject error = JuxLib::CJuxRuntime::GetObjectA(kStateMismatchError, true);
    const HRESULT code = JuxLib::CJuxResult().SetError(error);
    const std::string text = JuxLib::CJuxResult::GetResultString(code).GetChars();
    hr = AddResponseHeader("X-OVT-ERRORDETAIL", WytGuiBase::EscapeURL(text).c_str());
    if (FAILED(hr)) return hr;
    hr = AddResponseHeader("X-OVT-ERRORID", WytGuiBase::EscapeURL(kStateMismatchError).c_str());
    if (FAILED(hr)) return hr;
  }
  const std::string id = JuxLib::CJuxString::GetChars(state_id);
  return AddResponseHeader("X-OVT-ACTIVESTATEID", WytGuiBase::EscapeURL(id).c_str());
}

HRESULT CZIRKControl::Redirect(BSTR url) { return SetLocationHeader(Narrow(url).c_str()); }

// ---- IServiceProvider

HRESULT CZIRKControl::QueryService(REFGUID service, REFIID riid, void** ppv) {
  if (ppv != nullptr) *ppv = nullptr;
  ComPtr<IServiceProvider> provider = HostInterface<IServiceProvider>();
  if (!provider) return E_NOTIMPL;
  return provider->QueryService(service, riid, ppv);
}

// ---- IECBAccessService and IWSAccess

HRESULT CZIRKControl::CallHostECB(IUnknown* argument) {
  ComPtr<IECB> ecb = HostInterface<IECB>();
  if (!ecb) return E_NOTIMPL;
  return ecb->Reserved23(argument);
}

HRESULT CZIRKControl::GetServerVariableValue(const char* name, CJuxValue* value) {
  if (name == nullptr || value == nullptr) return E_POINTER;
  std::string text;
  const HRESULT hr = ReadServerVariable(*this, name, text);
  *value = StringOrBlank(text);
  return hr;
}

HRESULT CZIRKControl::SetLogoText(const char* text) {
  logo_text_ = AnsiStr(text);
  return S_OK;
}

HRESULT CZIRKControl::SetLocationHeader(const char* url) {
  // A URL that cannot stand in a header leaves the status alone too.
  if (url == nullptr || !IsHeaderText(url)) return E_INVALIDARG;
  if (HRESULT hr = SetStatus(302); FAILED(hr)) return hr;
  return AddResponseHeader("Location", url);
}

HRESULT CZIRKControl::AddResponseHeader(const char* name, const char* value) {
  IWSInOut* host = input_.GetHost();
  if (host == nullptr) return E_UNEXPECTED;
  if (name == nullptr || value == nullptr) return E_POINTER;
  if (!IsHeaderName(name) || !IsHeaderText(value)) return E_INVALIDARG;
  return host->AddHeader(Bstr(std::string_view(name)).Get(), Bstr(std::string_view(value)).Get());
}

HRESULT CZIRKControl::GetFormValue(const char* name, CJuxValue* value) {
  if (name == nullptr || value == nullptr) return E_POINTER;
  AnsiStr text;
  const HRESULT hr = GetFormValue(name, &text);
  *value = StringOrBlank(std::string(text.View()));
  return hr;
}

HRESULT CZIRKControl::GetFormValueAgain(const char* name, CJuxValue* value) {
  return GetFormValue(name, value);
}

HRESULT CZIRKControl::GetFormDictionary(CJuxValue* dictionary) {
  if (dictionary == nullptr) return E_POINTER;
  if (const HRESULT hr = LoadPostedForm(CJuxValue()); FAILED(hr)) return hr;
  JuxLib::CJuxDictionary created = JuxLib::CJuxRuntime::CreateDictionary();
  if (HRESULT copied = GetRequestInput().GetFormList().CopyToDictionary(created); FAILED(copied))
    return copied;
  *dictionary = std::move(created);
  return S_OK;
}

// ---- IOVTZIRKControlAccess

HRESULT CZIRKControl::GetControl(CZIRKControl** control) {
  if (control == nullptr) return E_POINTER;
  *control = this;
  return S_OK;
}

HRESULT CZIRKControl::CreateControl(IOVTZIRKControlAccess** child) {
  if (child == nullptr) return E_POINTER;
  *child = nullptr;
  ComPtr<ComObject<CZIRKControl>> created = ComObject<CZIRKControl>::Create();
  if (!created) return E_OUTOFMEMORY;
  created->outer_ = ComPtr<IOVTZIRKControl>(this);
  created->response_kind_ = kNoOutput;
  created->module_text_ = AnsiStr(kHostModule);
  *child = static_cast<IOVTZIRKControlAccess*>(created.Detach());
  return S_OK;
}

HRESULT CZIRKControl::DetachRequest(ElementNode* receiver) {
  Detach(receiver);
  return S_OK;
}

// ---- Request arguments (parsed once, on the request's own control)

CZIRKControl& CZIRKControl::RequestOwner() {
  CZIRKControl* outer = GetOuterControl();
  return outer != nullptr ? *outer : *this;
}

HRESULT CZIRKControl::LoadPostedForm(const CJuxValue& import_check) {
  RequestInput& input = GetRequestInput();
  return JuxLib::HasValue(import_check) ? input.LoadForm(import_check) : input.LoadForm();
}

HRESULT CZIRKControl::GetQueryArgumentStatus(std::string_view name, AnsiStr* value) {
  return GetRequestInput().GetQueryArgumentStatus(name, *value);
}

HRESULT CZIRKControl::GetFormValue(std::string_view name, AnsiStr* value) {
  return GetRequestInput().GetFormValue(name, *value);
}

// ---- Forwarding

template <class I>
ComPtr<I> CZIRKControl::HostInterface() const {
  ComPtr<I> found;
  if (IWSInOut* host = input_.GetHost()) host->QueryInterface(I::kIid, found.PutVoid());
  return found;
}

template <class... Params, class... Args>
HRESULT CZIRKControl::ToHost(HRESULT (IWSInOut::*op)(Params...), Args... args) {
  IWSInOut* host = input_.GetHost();
  if (host == nullptr) return E_UNEXPECTED;
  return (host->*op)(args...);
}

template <class... Params, class... Args>
HRESULT CZIRKControl::ToHostECB(HRESULT (IECB::*op)(Params...), Args... args) {
  ComPtr<IECB> ecb = HostInterface<IECB>();
  if (!ecb) return E_NOTIMPL;
  return (ecb.Get()->*op)(args...);
}

template <class... Params, class... Args>
HRESULT CZIRKControl::ToHostInternal(HRESULT (IWSInOutInternal::*op)(Params...), Args... args) {
  ComPtr<IWSInOutInternal> internal = HostInterface<IWSInOutInternal>();
  if (!internal) return E_NOTIMPL;
  return (internal.Get()->*op)(args...);
}

HRESULT CZIRKControl::Reserved1() { return ToHost(&IWSInOut::Reserved1); }
HRESULT CZIRKControl::WriteResponse(BSTR status_line, BSTR headers, BSTR body) {
  return ToHost(&IWSInOut::WriteResponse, status_line, headers, body);
}
HRESULT CZIRKControl::GetRequestStream(IUnknown** stream) {
  return ToHost(&IWSInOut::GetRequestStream, stream);
}
HRESULT CZIRKControl::Reserved4() { return ToHost(&IWSInOut::Reserved4); }
HRESULT CZIRKControl::Reserved5() { return ToHost(&IWSInOut::Reserved5); }
HRESULT CZIRKControl::SendResponse(BSTR content_type, BSTR status_line, const char* body,
                                   ULONG length) {
  return ToHost(&IWSInOut::SendResponse, content_type, status_line, body, length);
}
HRESULT CZIRKControl::SendError(BSTR title, BSTR text, BSTR status_line, BOOL escape) {
  return ToHost(&IWSInOut::SendError, title, text, status_line, escape);
}
HRESULT CZIRKControl::GetServerVariable(BSTR name, BSTR* value, ULONG max_length) {
  return ToHost(&IWSInOut::GetServerVariable, name, value, max_length);
}
HRESULT CZIRKControl::GetServerVariableUtf8(const char* name, BSTR* value) {
  if (name == nullptr || value == nullptr) return E_POINTER;
  *value = nullptr;
  if (ComPtr<IWSServerText> narrow = HostInterface<IWSServerText>()) {
    return narrow->GetServerVariableUtf8(name, value);
  }
  Bstr wide;
  HRESULT hr = GetServerVariable(InPlaceBstr(name).Get(), wide.Put(), kWholeValue);
  if (FAILED(hr) || wide.Get() == nullptr) return hr;
  *value = ByteBstrFromUtf8(wide.Utf8());
  return *value != nullptr ? hr : E_OUTOFMEMORY;
}
HRESULT CZIRKControl::Reserved10() { return ToHost(&IWSInOut::Reserved10); }
HRESULT CZIRKControl::GetContentType(BSTR* value) {
  return ToHost(&IWSInOut::GetContentType, value);
}
HRESULT CZIRKControl::Reserved12() { return ToHost(&IWSInOut::Reserved12); }
HRESULT CZIRKControl::GetQueryString(BSTR* value) {
  return ToHost(&IWSInOut::GetQueryString, value);
}
HRESULT CZIRKControl::GetMethod(BSTR* value) { return ToHost(&IWSInOut::GetMethod, value); }
HRESULT CZIRKControl::GetPathInfo(BSTR* value) { return ToHost(&IWSInOut::GetPathInfo, value); }
HRESULT CZIRKControl::GetPathTranslated(BSTR* value) {
  return ToHost(&IWSInOut::GetPathTranslated, value);
}
HRESULT CZIRKControl::GetStatus(LONG* code) { return ToHost(&IWSInOut::GetStatus, code); }
HRESULT CZIRKControl::SetStatus(LONG code) { return ToHost(&IWSInOut::SetStatus, code); }
HRESULT CZIRKControl::Reserved19() { return ToHost(&IWSInOut::Reserved19); }
HRESULT CZIRKControl::IsClientConnected(LONG* connected) {
  return ToHost(&IWSInOut::IsClientConnected, connected);
}
HRESULT CZIRKControl::Reserved21() { return ToHost(&IWSInOut::Reserved21); }
HRESULT CZIRKControl::Reserved22() { return ToHost(&IWSInOut::Reserved22); }
HRESULT CZIRKControl::Reserved23(IUnknown* argument) { return CallHostECB(argument); }
HRESULT CZIRKControl::Reserved24() { return ToHostECB(&IECB::Reserved24); }
HRESULT CZIRKControl::Reserved25() { return ToHostECB(&IECB::Reserved25); }

HRESULT CZIRKControl::ReservedInternal1() {
  return ToHostInternal(&IWSInOutInternal::ReservedInternal1);
}
HRESULT CZIRKControl::ReservedInternal2() {
  return ToHostInternal(&IWSInOutInternal::ReservedInternal2);
}
HRESULT CZIRKControl::GetRequestRefusals(WSTextList* reasons) {
  return ToHostInternal(&IWSInOutInternal::GetRequestRefusals, reasons);
}
HRESULT CZIRKControl::ReservedInternal4() {
  return ToHostInternal(&IWSInOutInternal::ReservedInternal4);
}
