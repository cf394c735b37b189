// Test double of a late-bound object: named properties that can be read and
// written, and methods whose behaviour a test gives. With a "length" property
// and the properties "0", "1", ... it is a script array.
#pragma once

#include "com/bstr.h"
#include "com/comobject.h"
#include "com/dispatch.h"
#include "com/errorinfo.h"
#include "com/variant.h"
#include "juxlib/juxruntime.h"
#include "juxlib/transaction.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class TestScriptObject : public ComObjectRoot, public IDispatch, public ISupportErrorInfo {
 public:
  using Interfaces = ComInterfaces<IDispatch, ISupportErrorInfo>;
  // A method: its arguments in written order (by-reference ones as the
  // reference), its result and its exception record.
  using Method = std::function<HRESULT(std::vector<VARIANT*>& arguments, VARIANT* result,
                                       EXCEPINFO* exception)>;

  static ComPtr<ComObject<TestScriptObject>> Create() {
    return ComObject<TestScriptObject>::Create();
  }
  // A script array holding copies of `elements`.
  static ComPtr<ComObject<TestScriptObject>> Array(const std::vector<Variant*>& elements) {
    auto object = Create();
    object->Set("length", Variant::I4(static_cast<LONG>(elements.size())));
    for (std::size_t i = 0; i < elements.size(); ++i) {
      Variant copy;
      copy.CopyFrom(*elements[i]->Get());
      object->Set(std::to_string(i), std::move(copy));
    }
    return object;
  }

  void Set(const std::string& name, Variant value) { Member(name).value = std::move(value); }
  const VARIANT& Get(const std::string& name) { return *Member(name).value.Get(); }
  bool Has(const std::string& name) const { return Find(name) >= 0; }
  void SetMethod(const std::string& name, Method method) {
    Member(name).method = std::move(method);
  }
  // Whether failures of IDispatch carry error information.
  void SupportErrorInfo(bool on) { supports_error_info_ = on; }

  // The thread's transaction during the last Invoke.
  JuxLib::CJuxTransaction last_transaction;
  int invokes = 0;

  HRESULT GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (count != 1) return E_INVALIDARG;
    int id = Find(Utf16ToUtf8(names[0]));
    ids[0] = id >= 0 ? id + 1 : DISPID_UNKNOWN;
    return id >= 0 ? S_OK : DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT*) override {
    if (member < 1 || static_cast<std::size_t>(member) > members_.size()) {
      return DISP_E_MEMBERNOTFOUND;
    }
    ++invokes;
    last_transaction = JuxLib::CJuxRuntime::GetThreadTransaction();
    Entry& entry = members_[static_cast<std::size_t>(member - 1)];
    if (flags == DISPATCH_PROPERTYPUT) {
      if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
      return entry.value.CopyFrom(params->rgvarg[0]);
    }
    if (flags == DISPATCH_PROPERTYGET) {
      if (entry.method) return DISP_E_MEMBERNOTFOUND;
      return result ? VariantCopy(result, entry.value.Get()) : E_POINTER;
    }
    if (!entry.method) return DISP_E_MEMBERNOTFOUND;
    std::vector<VARIANT*> arguments;
    for (UINT i = params->cArgs; i > 0; --i) arguments.push_back(&params->rgvarg[i - 1]);
    return entry.method(arguments, result, exception);
  }
  HRESULT InterfaceSupportsErrorInfo(REFIID iid) override {
    return supports_error_info_ && iid == IID_IDispatch ? S_OK : S_FALSE;
  }

 private:
  struct Entry {
    std::string name;
    Variant value;
    Method method;
  };

  int Find(const std::string& name) const {
    for (std::size_t i = 0; i < members_.size(); ++i) {
      if (members_[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }
  Entry& Member(const std::string& name) {
    int id = Find(name);
    if (id >= 0) return members_[static_cast<std::size_t>(id)];
    members_.push_back(Entry{name, Variant(), Method()});
    return members_.back();
  }

  std::vector<Entry> members_;
  bool supports_error_info_ = false;
};

// A VT_DISPATCH value holding one reference to `object`.
inline Variant DispatchValue(IDispatch* object) {
  VARIANT value;
  value.vt = VT_DISPATCH;
  value.pdispVal = object;
  object->AddRef();
  return Variant::Take(&value);
}
