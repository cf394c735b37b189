// The kernel's IDispatch objects: the common part of the COM classes that
// show kernel values (valuedispatch.h), the runtime and transactions
// (juxinterface.h) to late-bound callers such as the step language.
//
// Names. GetIDsOfNames takes IID_NULL and one name; further names would be
// argument names, which no member has (DISP_E_UNKNOWNNAME). Each class maps
// the name to one of its members, or answers DISPID_UNKNOWN with
// DISP_E_UNKNOWNNAME. Ids count from 1; a member keeps its id for the
// object's life.
//
// Calls. Invoke (IID_NULL, else DISP_E_UNKNOWNINTERFACE) checks the call
// before the member runs: at most kMaxDispatchArguments arguments, else
// DISP_E_BADPARAMCOUNT; a property put has exactly one argument, unnamed or
// named DISPID_PROPERTYPUT, else DISP_E_BADPARAMCOUNT; other calls take no
// named arguments (DISP_E_NONAMEDARGS). An id the object never gave, and a
// member asked for a kind of call it does not answer, is
// DISP_E_MEMBERNOTFOUND. Arguments arrive in reverse order; VT_ERROR
// DISP_E_PARAMNOTFOUND stands for an omitted one; an argument the kernel
// cannot take (CJuxValue::Init) fails the call with that failure and its
// position in `argumentError`. Members run in the calling thread's kernel
// transaction (CJuxRuntime::GetThreadTransaction).
//
// Failures. A kernel failure while a member runs (a refused read or write,
// a failed action) answers DISP_E_EXCEPTION. EXCEPINFO, when given, gets
// the failure as scode, kDispatchSource as source and the kernel's text of
// the failure (CJuxResult::GetResultString) as description; the same
// source and text become the thread's error information (SetErrorInfo).
// Every call first empties the thread's error information, so a caller never
// reads an older one. ISupportErrorInfo answers S_OK for IDispatch.
#pragma once

#include "com/comobject.h"
#include "com/dispatch.h"
#include "com/errorinfo.h"
#include "h/juxvalue.h"

#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace JuxLib {

inline constexpr UINT kMaxDispatchArguments = 32;
inline constexpr std::string_view kDispatchSource = "JuxLib";

// The private interface of the objects that stand for kernel values:
// CJuxValue::Init takes the kernel value back through it.
struct IJuxKernelValue : IUnknown {
  static constexpr IID kIid = MakeGuid("5C0F2B8E-3A61-4D7E-9B42-7E1D0A6C93F4");
  // A copy of the value the object stands for.
  virtual HRESULT GetKernelValue(CJuxValue* value) = 0;

 protected:
  ~IJuxKernelValue() = default;
};

// ASCII letters in any case; other bytes exactly.
bool IsMemberName(std::string_view name, std::string_view member);

// One Invoke as a member sees it, after the checks above.
class DispatchCall {
 public:
  DispatchCall(WORD flags, const DISPPARAMS& params, VARIANT* result, UINT* argument_error)
      : flags_(flags), params_(params), result_(result), argument_error_(argument_error) {}

  bool IsGet() const { return (flags_ & DISPATCH_PROPERTYGET) != 0; }
  bool IsPut() const { return (flags_ & DISPATCH_PROPERTYPUT) != 0; }
  bool IsMethod() const { return (flags_ & DISPATCH_METHOD) != 0; }
  UINT GetCount() const { return params_.cArgs; }

  // Argument `index` in call order (0 is the first).
  VARIANT& GetArgument(UINT index) const { return params_.rgvarg[params_.cArgs - 1 - index]; }
  bool IsOmitted(UINT index) const;
  // VT_BYREF|VT_VARIANT with a target: the callee may write it.
  bool IsByReference(UINT index) const;
  // The kernel value of argument `index` (SAFEARRAYs as lists).
  HRESULT ReadArgument(UINT index, CJuxValue& value);
  // The put's value as a list: a list as it is, a scalar as one element, no
  // value as none.
  HRESULT ReadPutList(CJuxValue& list);
  // Writes `value` through by-reference argument `index`.
  HRESULT WriteBack(UINT index, const CJuxValue& value) const;

  // Writes `value` as the call's result; nothing without a result slot.
  HRESULT Return(const CJuxValue& value) const;
  // The values a read found: the list for a multi-valued member, else its
  // first element. A read that failed fails the call.
  HRESULT ReturnRead(const CJuxValue& list, bool multiple);
  // Ends the member with a kernel failure: DISP_E_EXCEPTION.
  HRESULT Fail(HRESULT failure) {
    failure_ = failure;
    return DISP_E_EXCEPTION;
  }
  HRESULT GetFailure() const { return failure_; }

 private:
  WORD flags_;
  const DISPPARAMS& params_;
  VARIANT* result_;
  UINT* argument_error_;
  HRESULT failure_ = S_OK;
};

class KernelDispatch : public ComObjectRoot, public IDispatch, public ISupportErrorInfo {
 public:
  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
  HRESULT Invoke(DISPID member, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                 VARIANT* result, EXCEPINFO* exception, UINT* argument_error) override;
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 protected:
  KernelDispatch() = default;
  ~KernelDispatch() = default;

  // The id of the member `name`; DISPID_UNKNOWN when there is none.
  virtual DISPID FindMember(std::string_view name) = 0;
  // Runs a member; DISP_E_MEMBERNOTFOUND for an id it does not know.
  virtual HRESULT InvokeMember(DISPID id, DispatchCall& call) = 0;
};

// Makes a ComObject<T> from `arguments` and hands out its IDispatch.
template <class T, class... Arguments>
HRESULT CreateDispatch(ComPtr<IDispatch>& dispatch, Arguments&&... arguments) {
  ComPtr<ComObject<T>> object = ComObject<T>::Create(std::forward<Arguments>(arguments)...);
  if (!object) return E_OUTOFMEMORY;
  dispatch = ComPtr<IDispatch>(object.Get());
  return S_OK;
}

// The members an object met so far, by id.
template <class Member>
class MemberTable {
 public:
  // The id of `member`, given now when it is new.
  DISPID Add(const Member& member) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < members_.size(); ++i) {
      if (members_[i] == member) return static_cast<DISPID>(i + 1);
    }
    members_.push_back(member);
    return static_cast<DISPID>(members_.size());
  }
  std::optional<Member> Find(DISPID id) const {
    std::lock_guard lock(mutex_);
    if (id < 1 || static_cast<std::size_t>(id) > members_.size()) return std::nullopt;
    return members_[static_cast<std::size_t>(id) - 1];
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Member> members_;
};

}  // namespace JuxLib
