/*
 * Carries late-bound calls from COM into kernel members. Invoke empties the thread's error
 * information, checks the arguments, wraps them in a DispatchCall and lets the derived class run
 * the member. A member reports a kernel failure by storing it in that call with Fail; Invoke then
 * turns the stored code into DISP_E_EXCEPTION with source and text. Standard exceptions from a
 * member are caught in Invoke and become failure codes.
 */
#include "juxlib/kerneldispatch.h"

#include "h/juxvaluearray.h"
#include "juxlib/result.h"
#include "juxlib/valueconvert.h"
#include "wytgui/ansistr.h"

#include <exception>
#include <new>
#include <string>

namespace JuxLib {
namespace {

constexpr HRESULT DISP_E_NONAMEDARGS = MakeHResult(0x80020007);

// The thread's error information: `description` from kDispatchSource.
void SetThreadErrorInfo(const std::string& description) {
  ComPtr<ICreateErrorInfo> create;
  // Failing here leaves the thread without error information, as Invoke has emptied it before; the
  // call's own answer is not affected.
  if (FAILED(CreateErrorInfo(create.Put()))) return;
  Bstr source(kDispatchSource);
  Bstr text(description);
  create->SetGUID(IID_IDispatch);
  create->SetSource(source.Get());
  create->SetDescription(text.Get());
  ComPtr<IErrorInfo> info;
  if (SUCCEEDED(create.As(&info))) SetErrorInfo(0, info.Get());
}

HRESULT ReportFailure(HRESULT failure, EXCEPINFO* exception) {
  // Fetched once, so that EXCEPINFO and the thread's error information carry the same text.
  const std::string description = CJuxResult::GetResultString(failure).GetChars();
  if (exception != nullptr) {
    *exception = EXCEPINFO{};
    exception->scode = failure;
    // By COM's rules the caller frees these strings.
    exception->bstrSource = BstrFromUtf8(kDispatchSource);
    exception->bstrDescription = BstrFromUtf8(description);
  }
  SetThreadErrorInfo(description);
  return DISP_E_EXCEPTION;
}

HRESULT CheckArguments(WORD flags, const DISPPARAMS& params) {
  if (params.cArgs > 0 && params.rgvarg == nullptr) return E_INVALIDARG;
  if (params.cNamedArgs > 0 && params.rgdispidNamedArgs == nullptr) return E_INVALIDARG;
  if (params.cArgs > kMaxDispatchArguments) return DISP_E_BADPARAMCOUNT;
  if ((flags & DISPATCH_PROPERTYPUT) != 0) {
    const bool named = params.cNamedArgs == 1 && params.rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
    return params.cArgs == 1 && (params.cNamedArgs == 0 || named) ? S_OK : DISP_E_BADPARAMCOUNT;
  }
  return params.cNamedArgs == 0 ? S_OK : DISP_E_NONAMEDARGS;
}

}  // namespace

bool IsMemberName(std::string_view name, std::string_view member) {
  return WytGuiBase::AnsiStr::Compare(name, member, true) == 0;
}

bool DispatchCall::IsOmitted(UINT index) const {
  const VARIANT& argument = GetArgument(index);
  return argument.vt == VT_ERROR && argument.scode == DISP_E_PARAMNOTFOUND;
}

bool DispatchCall::IsByReference(UINT index) const {
  const VARIANT& argument = GetArgument(index);
  return argument.vt == (VT_BYREF | VT_VARIANT) && argument.pvarVal != nullptr;
}

HRESULT DispatchCall::ReadArgument(UINT index, CJuxValue& value) {
  const HRESULT result = value.Init(GetArgument(index), true);
  // COM counts positions in the reversed array: with three arguments, the first one in call order
  // is position 2.
  if (FAILED(result) && argument_error_ != nullptr) *argument_error_ = params_.cArgs - 1 - index;
  return result;
}

HRESULT DispatchCall::ReadPutList(CJuxValue& list) {
  CJuxValue value;
  if (const HRESULT result = ReadArgument(0, value); FAILED(result)) return result;
  CJuxValueArray elements;
  // A null value means a put of nothing and gives an empty list. A failed read above returns with
  // list untouched.
  const HRESULT result = IsNullValue(value) ? S_OK : elements.Assign(value);
  list = std::move(elements);
  return result;
}

HRESULT DispatchCall::WriteBack(UINT index, const CJuxValue& value) const {
  // Precondition: IsByReference holds for index, which is what makes pvarVal a target to write to.
  return value.CopyTo(GetArgument(index).pvarVal);
}

HRESULT DispatchCall::Return(const CJuxValue& value) const {
  return result_ != nullptr ? value.CopyTo(result_) : S_OK;
}

HRESULT DispatchCall::ReturnRead(const CJuxValue& list, bool multiple) {
  // A read that failed holds no array but its failure code, which Fail stores for Invoke.
  if (!list.IsArray()) return Fail(list.GetResult());
  return Return(multiple ? list : GetListElement(list, 0));
}

HRESULT KernelDispatch::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT KernelDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT KernelDispatch::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (names == nullptr || ids == nullptr || count == 0 || names[0] == nullptr) return E_INVALIDARG;
  // Further names get DISPID_UNKNOWN up front, so their ids are set even when the lookup below
  // fails.
  for (UINT i = 1; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  try {
    ids[0] = FindMember(Utf16ToUtf8(names[0]));
  } catch (const std::bad_alloc&) {
    ids[0] = DISPID_UNKNOWN;
    return E_OUTOFMEMORY;
  }
  // With more than one name the answer is DISP_E_UNKNOWNNAME even if ids[0] holds a found member.
  return ids[0] != DISPID_UNKNOWN && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT KernelDispatch::Invoke(DISPID member, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                               VARIANT* result, EXCEPINFO* exception, UINT* argument_error) {
  SetErrorInfo(0, nullptr);
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (params == nullptr) return E_INVALIDARG;
  if (const HRESULT checked = CheckArguments(flags, *params); FAILED(checked)) return checked;
  DispatchCall call(flags, *params, result, argument_error);
  HRESULT answer;
  try {
    answer = InvokeMember(member, call);
  } catch (const std::bad_alloc&) {
    // Returned directly: the two exception paths fill neither EXCEPINFO nor the thread's error
    // information.
    return E_OUTOFMEMORY;
  } catch (const std::exception&) {
    return E_FAIL;
  }
  // A stored failure outranks what the member returned; without one, an answer such as
  // DISP_E_MEMBERNOTFOUND goes to the caller unchanged.
  return FAILED(call.GetFailure()) ? ReportFailure(call.GetFailure(), exception) : answer;
}

HRESULT KernelDispatch::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == IID_IDispatch ? S_OK : S_FALSE;
}

}  // namespace JuxLib
