// Test support: calling IDispatch members by name, as a late-bound caller
// does (one name per lookup, arguments reversed, property puts named).
#pragma once

#include "com/comptr.h"
#include "com/dispatch.h"
#include "com/safearray.h"
#include "com/testing/describevariant.h"
#include "h/juxvalue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace JuxLib::Testing {

struct DispatchResult {
  HRESULT result = S_OK;
  Variant value;
  SCODE scode = 0;
  Bstr source;
  Bstr description;
  UINT argument_error = 0;
};

// The elements of a VT_ARRAY|VT_VARIANT, described; any other VARIANT as
// the one element.
inline std::vector<std::string> DescribeElements(const VARIANT& variant) {
  if (variant.vt != (VT_ARRAY | VT_VARIANT)) return {Describe(variant)};
  std::vector<std::string> described;
  LONG upper = -1;
  SafeArrayGetUBound(variant.parray, 1, &upper);
  for (LONG i = 0; i <= upper; ++i) {
    Variant element;
    SafeArrayGetElement(variant.parray, &i, element.Put());
    described.push_back(Describe(*element));
  }
  return described;
}

// The IDispatch that CopyTo makes of `value`; fails the test without one.
inline ComPtr<IDispatch> DispatchOf(const CJuxValue& value) {
  Variant variant;
  EXPECT_EQ(value.CopyTo(variant.Put()), S_OK);
  EXPECT_EQ(variant.Type(), VT_DISPATCH);
  return variant.Type() == VT_DISPATCH ? ComPtr<IDispatch>(variant.Get()->pdispVal) : nullptr;
}

inline HRESULT GetId(IDispatch* object, std::string_view name, DISPID& id) {
  std::u16string wide = Utf8ToUtf16(name);
  LPOLESTR names[] = {wide.data()};
  return object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id);
}

// Invokes `id` with `arguments` in call order; the VARIANTs stay the caller's.
inline DispatchResult Invoke(IDispatch* object, DISPID id, WORD flags,
                             std::vector<VARIANT> arguments = {}) {
  std::reverse(arguments.begin(), arguments.end());
  DISPID put = DISPID_PROPERTYPUT;
  const bool is_put = (flags & DISPATCH_PROPERTYPUT) != 0;
  DISPPARAMS params{arguments.data(), is_put ? &put : nullptr, static_cast<UINT>(arguments.size()),
                    is_put ? 1u : 0u};
  DispatchResult answer;
  EXCEPINFO exception{};
  answer.result = object->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, flags, &params,
                                 answer.value.Put(), &exception, &answer.argument_error);
  answer.scode = exception.scode;
  answer.source = Bstr::Adopt(exception.bstrSource);
  answer.description = Bstr::Adopt(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  return answer;
}

// By name; an unknown name answers the lookup's failure.
inline DispatchResult InvokeNamed(IDispatch* object, std::string_view name, WORD flags,
                                  std::vector<VARIANT> arguments = {}) {
  DISPID id = DISPID_UNKNOWN;
  if (const HRESULT found = GetId(object, name, id); FAILED(found)) {
    DispatchResult answer;
    answer.result = found;
    return answer;
  }
  return Invoke(object, id, flags, std::move(arguments));
}

inline DispatchResult GetProperty(IDispatch* object, std::string_view name) {
  return InvokeNamed(object, name, DISPATCH_PROPERTYGET);
}

inline DispatchResult PutProperty(IDispatch* object, std::string_view name, const VARIANT& value) {
  return InvokeNamed(object, name, DISPATCH_PROPERTYPUT, {value});
}

inline DispatchResult CallMethod(IDispatch* object, std::string_view name,
                                 std::vector<VARIANT> arguments = {}) {
  return InvokeNamed(object, name, DISPATCH_METHOD, std::move(arguments));
}

}  // namespace JuxLib::Testing
