#include "request/appcontrol.h"

#include "h/engineerror.h"
#include "juxlib/lock.h"
#include "request/serialcontext.h"
#include "wytgui/trace.h"

using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

HRESULT CannotAccessControl() { return ReportEngineErrorText("cannot access control"); }

}  // namespace

HRESULT APPControl::Attach(IUnknown* object) {
  if (object == nullptr) {
    Unbind();
    return S_OK;
  }
  if (static_cast<IUnknown*>(access_.Get()) != object) {
    ComPtr<IOVTZIRKControlAccess> access;
    object->QueryInterface(IOVTZIRKControlAccess::kIid, access.PutVoid());
    access_ = std::move(access);
  }
  if (!access_) {
    Unbind();
    return CannotAccessControl();
  }
  CZIRKControl* control = nullptr;
  const HRESULT hr = access_->GetControl(&control);
  control_ = control;
  child_ = nullptr;
  if (control != nullptr && control->GetOuterControl() != nullptr) {
    child_ = control;
    control_ = control->GetOuterControl();
  }
  stack_ = control_ != nullptr ? control_->GetElementStack() : nullptr;
  return hr;
}

HRESULT APPControl::AttachValue(const CJuxValue& value) {
  JuxLib::CJuxInterface request;
  if (FAILED(request.Assign(value.GetScalarEx())) || request.GetInterface() == nullptr) {
    Unbind();
    return CannotAccessControl();
  }
  return Attach(request.GetInterface());
}

void APPControl::Unbind() {
  access_.Reset();
  control_ = nullptr;
  child_ = nullptr;
  stack_ = nullptr;
}

CZIRKControl* APPControl::MainControl(const char* trace_line) const {
  if (child_ != nullptr) {
    WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 1, "zirkcontrol", __LINE__, "%s", trace_line);
  }
  return control_;
}

HRESULT APPControl::GetIECB(IECB** ecb) {
  if (control_ == nullptr) return E_POINTER;
  return control_->GetIECB(ecb);
}

HRESULT APPControl::CallHostIECB(IUnknown* argument) {
  if (control_ == nullptr) return E_POINTER;
  const JuxLib::JuxSection serial(kSerialContext);
  return control_->CallHostECB(argument);
}

CZIRKControl::BufferAccess APPControl::GetStrBuffer() {
  CZIRKControl* control = MainControl("APPControl::GetStrBuffer: unexpected threaded access");
  return control != nullptr ? control->GetResponseBuffer()
                            : CZIRKControl::BufferAccess(nullptr, {});
}

CZIRKControl::BufferAccess APPControl::GetDscBuffer() {
  CZIRKControl* control = MainControl("APPControl::GetDscBuffer: unexpected threaded access");
  return control != nullptr ? control->GetDescriptionBuffer()
                            : CZIRKControl::BufferAccess(nullptr, {});
}

HRESULT APPControl::GetResponse(AnsiStr* body, AnsiStr* content_type) {
  CZIRKControl* control = MainControl("APPControl::GetResponse: unexpected threaded access @2");
  if (control == nullptr) return E_POINTER;
  return control->GetResponse(body, content_type);
}

AnsiStr APPControl::TakeClientScript() {
  CZIRKControl* control = DataControl();
  return control != nullptr ? std::move(control->ClientScript()) : AnsiStr();
}

AnsiStr APPControl::TakeQueuedEvents() {
  CZIRKControl* control = DataControl();
  return control != nullptr ? std::move(control->QueuedEventsText()) : AnsiStr();
}

HRESULT APPControl::GetQueuedEvents(CJuxValue* names, CJuxValue* values, CJuxValue* flags) {
  CZIRKControl* control = DataControl();
  if (control == nullptr) return E_POINTER;
  const auto copy = [](CJuxValue* target, const CJuxValue& source) {
    if (target != nullptr && target != &source) *target = source;
  };
  copy(names, control->QueuedEventNames());
  copy(values, control->QueuedEventValues());
  copy(flags, control->QueuedEventFlags());
  return S_OK;
}

HRESULT APPControl::MarkScriptWithoutRefresh() {
  CZIRKControl* control = DataControl();
  if (control == nullptr) return E_POINTER;
  control->ScriptWithoutRefresh() = JuxLib::CJuxBoolean::FromBool(true);
  return S_OK;
}

HRESULT APPControl::MarkActionWithoutRefresh() {
  CZIRKControl* control = DataControl();
  if (control == nullptr) return E_POINTER;
  control->ActionWithoutRefresh() = JuxLib::CJuxBoolean::FromBool(true);
  return S_OK;
}

HRESULT APPControl::SetContentType(const AnsiStr& text) {
  CZIRKControl* control = DataControl();
  if (control == nullptr) return E_POINTER;
  control->SetContentType(text);
  return S_OK;
}

HRESULT APPControl::SetPostCommitUI(const CJuxValue& first, const CJuxValue& second) {
  CZIRKControl* control = DataControl();
  if (control == nullptr) return E_POINTER;
  control->SetPostCommitUI(first, second);
  return S_OK;
}

HRESULT APPControl::GetQueryValue(std::string_view name, AnsiStr* value) {
  CZIRKControl* control = DataControl();
  if (control == nullptr || value == nullptr) return E_POINTER;
  return control->GetQueryArgumentStatus(name, value);
}
