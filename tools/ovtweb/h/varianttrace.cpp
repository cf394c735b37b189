#include "h/varianttrace.h"

#include "com/bstr.h"
#include "com/safearray.h"

#include <fmt/format.h>

#include <array>
#include <iterator>
#include <string_view>

namespace {

constexpr VARTYPE kBaseTypeMask = 0x0fff;

// VARENUM names by value; the gaps have no name.
constexpr std::array<std::string_view, 73> kTypeNames = [] {
  std::array<std::string_view, 73> names{};
  constexpr std::string_view kLow[] = {
      "VT_EMPTY", "VT_NULL", "VT_I2",       "VT_I4",    "VT_R4",   "VT_R8",      "VT_CY",
      "VT_DATE",  "VT_BSTR", "VT_DISPATCH", "VT_ERROR", "VT_BOOL", "VT_VARIANT", "VT_UNKNOWN"};
  constexpr std::string_view kMiddle[] = {"VT_I1",     "VT_UI1",         "VT_UI2",   "VT_UI4",
                                          "VT_I8",     "VT_UI8",         "VT_INT",   "VT_UINT",
                                          "VT_VOID",   "VT_HRESULT",     "VT_PTR",   "VT_SAFEARRAY",
                                          "VT_CARRAY", "VT_USERDEFINED", "VT_LPSTR", "VT_LPWSTR"};
  constexpr std::string_view kHigh[] = {
      "VT_FILETIME",      "VT_BLOB",        "VT_STREAM", "VT_STORAGE", "VT_STREAMED_OBJECT",
      "VT_STORED_OBJECT", "VT_BLOB_OBJECT", "VT_CF",     "VT_CLSID"};
  for (std::size_t i = 0; i < std::size(kLow); ++i) names[i] = kLow[i];
  for (std::size_t i = 0; i < std::size(kMiddle); ++i) names[16 + i] = kMiddle[i];
  for (std::size_t i = 0; i < std::size(kHigh); ++i) names[64 + i] = kHigh[i];
  return names;
}();

// The bounds of each dimension, first dimension first: "[0..3][1..2]".
void AppendSafeArrayText(std::string& text, const SAFEARRAY* array) {
  if (array == nullptr) return;
  for (USHORT dim = array->cDims; dim > 0; --dim) {
    const SAFEARRAYBOUND& bound = array->rgsabound[dim - 1];
    fmt::format_to(std::back_inserter(text), "[{}..{}]", bound.lLbound,
                   static_cast<long long>(bound.lLbound) + bound.cElements - 1);
  }
}

// The value of a variant that is neither a reference nor an array.
void AppendDirectValue(std::string& text, const VARIANT& variant) {
  auto out = std::back_inserter(text);
  switch (variant.vt & kBaseTypeMask) {
    case VT_I2:
    case VT_BOOL:
      fmt::format_to(out, ".{}", variant.iVal);
      break;
    case VT_I4:
      fmt::format_to(out, ".{}", variant.lVal);
      break;
    case VT_R4:
      fmt::format_to(out, ".{:f}", variant.fltVal);
      break;
    case VT_R8:
    case VT_DATE:
      fmt::format_to(out, ".{:f}", variant.dblVal);
      break;
    case VT_BSTR:
      fmt::format_to(out, ".{}", Utf8FromBstr(variant.bstrVal));
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      fmt::format_to(out, ".{}", static_cast<const void*>(variant.punkVal));
      break;
    default:
      break;
  }
}

// The referenced value of a by-reference variant, not an array.
void AppendReferencedValue(std::string& text, const VARIANT& variant) {
  auto out = std::back_inserter(text);
  if (variant.byref == nullptr) {
    text += ".nil";
    return;
  }
  switch (variant.vt & kBaseTypeMask) {
    case VT_I2:
    case VT_BOOL:
      fmt::format_to(out, ".{}", *variant.piVal);
      break;
    case VT_I4:
      fmt::format_to(out, ".{}", *variant.plVal);
      break;
    case VT_R4:
      fmt::format_to(out, ".{:f}", *variant.pfltVal);
      break;
    case VT_R8:
    case VT_DATE:
      fmt::format_to(out, ".{:f}", *variant.pdblVal);
      break;
    case VT_BSTR:
      fmt::format_to(out, ".{}", Utf8FromBstr(*variant.pbstrVal));
      break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      fmt::format_to(out, ".{}->{}", variant.byref, static_cast<const void*>(*variant.ppunkVal));
      break;
    case VT_VARIANT:
      fmt::format_to(out, "({})", VariantToTraceText(variant.pvarVal));
      break;
    default:
      break;
  }
}

}  // namespace

std::string VariantTypeName(VARTYPE type) {
  std::string name;
  if (type & VT_RESERVED) name += "VT_RESERVED.";
  if (type & VT_BYREF) name += "VT_BYREF.";
  if (type & VT_ARRAY) name += "VT_ARRAY.";
  const VARTYPE base = type & kBaseTypeMask;
  if (base < kTypeNames.size() && !kTypeNames[base].empty()) {
    name += kTypeNames[base];
  } else {
    name += fmt::format("VT_??? ({})", type);
  }
  return name;
}

std::string VariantToTraceText(const VARIANT* variant) {
  if (variant == nullptr) return "null";
  std::string text = VariantTypeName(variant->vt);
  const bool by_reference = (variant->vt & VT_BYREF) != 0;
  if (variant->vt & VT_ARRAY) {
    AppendSafeArrayText(
        text, by_reference ? (variant->pparray ? *variant->pparray : nullptr) : variant->parray);
  } else if (by_reference) {
    AppendReferencedValue(text, *variant);
  } else {
    AppendDirectValue(text, *variant);
  }
  return text;
}
