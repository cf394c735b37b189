/*
 * Keeps one error record per thread and provides the object that describes an error. A caller
 * fills the object through ICreateErrorInfo, queries it for IErrorInfo and hands that to
 * SetErrorInfo; GetErrorInfo on the same thread then takes it out. The object's fields are read
 * and written under its object lock, while the thread's slot needs none.
 */
#include "com/errorinfo.h"

#include "com/comobject.h"

#include <string_view>

namespace {

class ErrorInfo : public ComObjectRoot, public IErrorInfo, public ICreateErrorInfo {
 public:
  using Interfaces = ComInterfaces<IErrorInfo, ICreateErrorInfo>;

  HRESULT GetGUID(GUID* guid) override {
    if (!guid) return E_POINTER;
    auto lock = LockObject();
    *guid = guid_;
    return S_OK;
  }
  HRESULT GetSource(BSTR* source) override { return Give(source_, source); }
  HRESULT GetDescription(BSTR* description) override { return Give(description_, description); }
  HRESULT GetHelpFile(BSTR* help_file) override { return Give(help_file_, help_file); }
  HRESULT GetHelpContext(DWORD* help_context) override {
    if (!help_context) return E_POINTER;
    auto lock = LockObject();
    *help_context = help_context_;
    return S_OK;
  }

  HRESULT SetGUID(REFGUID guid) override {
    auto lock = LockObject();
    guid_ = guid;
    return S_OK;
  }
  HRESULT SetSource(LPOLESTR source) override { return Keep(source, &source_); }
  HRESULT SetDescription(LPOLESTR description) override { return Keep(description, &description_); }
  HRESULT SetHelpFile(LPOLESTR help_file) override { return Keep(help_file, &help_file_); }
  HRESULT SetHelpContext(DWORD help_context) override {
    auto lock = LockObject();
    help_context_ = help_context;
    return S_OK;
  }

 private:
  HRESULT Give(const Bstr& text, BSTR* out) {
    if (!out) return E_POINTER;
    auto lock = LockObject();
    *out = Bstr(text).Detach();
    // A text that was never set gives a null BSTR and S_OK; null counts as out of memory only when
    // there was a text to copy.
    return text.Get() && !*out ? E_OUTOFMEMORY : S_OK;
  }

  HRESULT Keep(LPOLESTR text, Bstr* slot) {
    // Copied before the lock is taken and the slot touched, so a failed allocation keeps the old
    // text. A null text clears the slot.
    Bstr copy = text ? Bstr(std::u16string_view(text)) : Bstr();
    if (text && !copy.Get()) return E_OUTOFMEMORY;
    auto lock = LockObject();
    *slot = std::move(copy);
    return S_OK;
  }

  GUID guid_ = GUID_NULL;
  Bstr source_;
  Bstr description_;
  Bstr help_file_;
  DWORD help_context_ = 0;
};

// The calling thread's error information.
thread_local ComPtr<IErrorInfo> thread_error_info;

}  // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** info) {
  if (!info) return E_INVALIDARG;
  *info = nullptr;
  // Made without a module lock, so a record left in a thread's slot does not count as a use of the
  // library.
  ComPtr<ComObjectNoLock<ErrorInfo>> object = ComObjectNoLock<ErrorInfo>::Create();
  if (!object) return E_OUTOFMEMORY;
  return object->QueryInterface(IID_ICreateErrorInfo, reinterpret_cast<void**>(info));
}

HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info) {
  if (reserved != 0) return E_INVALIDARG;
  // Adds a reference of its own and releases the record it replaces; a null `info` clears the
  // slot.
  thread_error_info = ComPtr<IErrorInfo>(info);
  return S_OK;
}

HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info) {
  if (reserved != 0 || !info) return E_INVALIDARG;
  *info = thread_error_info.Detach();
  // Detach moved the slot's reference to the caller, so a second call without a new SetErrorInfo
  // gives S_FALSE and null.
  return *info ? S_OK : S_FALSE;
}
