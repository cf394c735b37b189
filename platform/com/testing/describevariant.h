// Test support: a VARIANT as short text ("I4:42", "BSTR:abc", "NULL") and
// a failure as its message, so tables of expected outcomes read plainly.
#pragma once

#include "com/variant.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>

inline std::string Describe(const VARIANT& v) {
  switch (v.vt) {
    case VT_EMPTY:
      return "EMPTY";
    case VT_NULL:
      return "NULL";
    case VT_UI1:
      return fmt::format("UI1:{}", v.bVal);
    case VT_I2:
      return fmt::format("I2:{}", v.iVal);
    case VT_I4:
      return fmt::format("I4:{}", v.lVal);
    case VT_UI4:
      return fmt::format("UI4:{}", v.ulVal);
    case VT_I8:
      return fmt::format("I8:{}", v.llVal);
    case VT_R4:
      return fmt::format("R4:{}", v.fltVal);
    case VT_R8:
      return fmt::format("R8:{}", v.dblVal);
    case VT_DATE:
      return fmt::format("DATE:{}", v.date);
    case VT_BOOL:
      return fmt::format("BOOL:{}", v.boolVal);
    case VT_BSTR:
      return "BSTR:" + Utf8FromBstr(v.bstrVal);
    case VT_ERROR:
      return fmt::format("ERROR:{:08X}", static_cast<std::uint32_t>(v.scode));
    default:
      return fmt::format("VT:{:#x}", v.vt);
  }
}

inline std::string Failure(HRESULT hr) { return "failed: " + HResultMessage(hr); }

// The value on success, else the failure.
inline std::string Outcome(HRESULT hr, const VARIANT& v) {
  return FAILED(hr) ? Failure(hr) : Describe(v);
}

// A VARIANT of integer type `vt` holding `value`.
inline Variant Integer(VARTYPE vt, std::int64_t value) {
  VARIANT v{};
  v.vt = vt;
  v.llVal = value;  // the narrower members read the low bytes
  return Variant::Take(&v);
}

inline Variant Date(double date) {
  VARIANT v{};
  v.vt = VT_DATE;
  v.date = date;
  return Variant::Take(&v);
}
