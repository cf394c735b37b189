/*
 * Converts VARIANTs to kernel values and back. Init and CopyTo are the entry points; behind them
 * ValueOfVariant and VariantOfValue each switch on the source's type and recurse through the
 * SAFEARRAY helpers for nested lists, which is why both are declared ahead. Both directions try a
 * shortcut for plain words first. Results are built in a local and handed over at the end, and
 * failures travel up as HRESULTs.
 */
#include "juxlib/variantvalue.h"

#include "com/safearray.h"
#include "com/variant.h"
#include "h/juxvaluearray.h"
#include "h/plainword.h"
#include "juxlib/valueconvert.h"
#include "juxlib/valuedispatch.h"
#include "wytgui/datetime.h"

#include <cmath>
#include <limits>
#include <memory>

namespace JuxLib {
namespace {

constexpr WytGuiBase::DateTime kDateEpoch{1899, 12, 30, 0, 0, 0};
constexpr std::int64_t kSecondsPerDay = 86400;
// Whole days of VT_DATE beyond which no kernel year lies (years 1 to 4095).
constexpr double kDateDayLimit = 1'000'000;

HRESULT ValueOfVariant(const VARIANT& variant, bool lists, CJuxValue& out);
HRESULT VariantOfValue(const CJuxValue& value, VARIANT& out);

// Splits the date into whole days and a time of day that counts forward. For -1.25 the whole part
// is -1, giving 1899-12-29, and the rest is 0.25 * 86400 = 21600 seconds, giving 06:00.
HRESULT DateTimeOfDate(DATE date, CJuxValue& out) {
  const double whole = std::trunc(date);
  // Written as a negation so that NaN, which compares false, is refused too. The limit also keeps
  // the cast to int64 below in range.
  if (!(std::fabs(whole) < kDateDayLimit)) return OLE_E_CANTCONVERT;
  WytGuiBase::DateTime date_time = kDateEpoch;
  WytGuiBase::AddDays(date_time, static_cast<std::int64_t>(whole));
  // Rounded, because a binary fraction seldom hits a whole second exactly.
  WytGuiBase::AddSeconds(date_time, std::llround(std::fabs(date - whole) * kSecondsPerDay));
  out = CJuxDateTime::FromDateTime(date_time);
  // Dates within the day limit can still be outside the kernel's years; that failure shows in the
  // value's own status.
  return out.GetResult();
}

// The reverse of DateTimeOfDate. Days are counted from midnight to midnight so that the division
// is exact: 1899-12-29 06:00 gives day -1 and fraction 0.25, hence -1.25. Dividing the full -64800
// seconds would truncate to day 0.
DATE DateOfDateTime(const CJuxValue& value) {
  WytGuiBase::DateTime date_time;
  CJuxDateTime::Unpack(value, date_time);
  WytGuiBase::DateTime midnight = date_time;
  midnight.hour = midnight.minute = midnight.second = 0;
  const auto days =
      static_cast<double>(WytGuiBase::CountSeconds(kDateEpoch, midnight) / kSecondsPerDay);
  const double fraction =
      static_cast<double>(WytGuiBase::CountSeconds(midnight, date_time)) / kSecondsPerDay;
  return days < 0 ? days - fraction : days + fraction;
}

HRESULT InterfaceValue(IUnknown* object, CJuxValue& out) {
  // Null leaves `out` alone, which callers pass in blank. Objects that stand for a kernel value
  // are tried first, so such a value comes back as itself and not as an interface.
  if (object == nullptr || GetDispatchedValue(object, out)) return S_OK;
  out = CJuxInterface::FromPointer(object);
  return S_OK;
}

// Element `index` of a one-dimensional array as a VARIANT of its own.
HRESULT ReadElement(SAFEARRAY* array, VARTYPE element_type, LONG index, Variant& element) {
  VARIANT* slot = element.Put();
  if (element_type == VT_VARIANT) return SafeArrayGetElement(array, &index, slot);
  // The raw element lands in the VARIANT's data union. The type is set only after success, so a
  // failed read never labels data that is not there.
  const HRESULT result = SafeArrayGetElement(array, &index, &slot->llVal);
  if (SUCCEEDED(result)) slot->vt = element_type;
  return result;
}

// A null array gives an empty list. `out` is assigned only after the last element, so a failure
// halfway leaves it untouched.
HRESULT ListOfSafeArray(SAFEARRAY* array, VARTYPE element_type, CJuxValue& out) {
  CJuxValueArray list;
  if (array != nullptr) {
    if (SafeArrayGetDim(array) != 1) return DISP_E_TYPEMISMATCH;
    LONG lower = 0;
    LONG upper = -1;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    // Both bounds are inclusive and the lower one need not be 0: bounds 1 to 2 fill list positions
    // 0 and 1.
    for (LONG index = lower; index <= upper; ++index) {
      Variant element;
      CJuxValue item;
      HRESULT result = ReadElement(array, element_type, index, element);
      // Passes true for nested arrays, since this point is reached only when lists are allowed.
      if (SUCCEEDED(result)) result = ValueOfVariant(*element, true, item);
      if (SUCCEEDED(result)) result = list.Append(item);
      if (FAILED(result)) return result;
    }
  }
  out = std::move(list);
  return S_OK;
}

HRESULT ValueOfReference(const VARIANT& variant, bool lists, CJuxValue& out) {
  Variant target;
  const HRESULT result = VariantCopyInd(target.Get(), &variant);
  // `target` holds the copy until the value has been taken from it.
  return FAILED(result) ? result : ValueOfVariant(*target, lists, out);
}

HRESULT Integer(std::int64_t number, CJuxValue& out) {
  out = CJuxInteger::FromInt64(number);
  return S_OK;
}

HRESULT Float(double number, CJuxValue& out) {
  StoreFloat(out, number);
  return S_OK;
}

HRESULT ValueOfVariant(const VARIANT& variant, bool lists, CJuxValue& out) {
  // The flag bits are tested before the switch, whose cases match bare types only. VT_BYREF goes
  // first: with both flags set, the union holds a pointer to the array pointer, not the array.
  if ((variant.vt & VT_BYREF) != 0) return ValueOfReference(variant, lists, out);
  if ((variant.vt & VT_ARRAY) != 0) {
    return lists ? ListOfSafeArray(variant.parray, variant.vt & VT_TYPEMASK, out)
                 : DISP_E_TYPEMISMATCH;
  }
  switch (variant.vt) {
    case VT_EMPTY:
    case VT_NULL:
      out = CJuxValue();
      return S_OK;
    case VT_I1:
      return Integer(variant.cVal, out);
    case VT_I2:
      return Integer(variant.iVal, out);
    case VT_I4:
      return Integer(variant.lVal, out);
    case VT_INT:
      return Integer(variant.intVal, out);
    case VT_I8:
      return Integer(variant.llVal, out);
    case VT_UI1:
      return Integer(variant.bVal, out);
    case VT_UI2:
      return Integer(variant.uiVal, out);
    case VT_UI4:
      return Integer(variant.ulVal, out);
    case VT_UINT:
      return Integer(variant.uintVal, out);
    case VT_UI8:
      // The largest value taken is 2^63 - 1; anything above would turn negative in the cast.
      if (variant.ullVal > static_cast<ULONGLONG>(std::numeric_limits<std::int64_t>::max())) {
        return DISP_E_OVERFLOW;
      }
      return Integer(static_cast<std::int64_t>(variant.ullVal), out);
    case VT_R4:
      return Float(variant.fltVal, out);
    case VT_R8:
      return Float(variant.dblVal, out);
    case VT_BOOL:
      out = CJuxBoolean::FromBool(variant.boolVal != VARIANT_FALSE);
      return S_OK;
    case VT_BSTR:
      out = CJuxString::FromCStr(Utf8FromBstr(variant.bstrVal).c_str());
      return S_OK;
    case VT_DATE:
      return DateTimeOfDate(variant.date, out);
    case VT_ERROR:
      // Reading an error code is itself a success: S_OK is returned although the value now carries
      // a failure.
      out = CJuxValue();
      SetStatusValue(out, variant.scode);
      return S_OK;
    case VT_DISPATCH:
      return InterfaceValue(variant.pdispVal, out);
    case VT_UNKNOWN:
      return InterfaceValue(variant.punkVal, out);
    default:
      return DISP_E_BADVARTYPE;
  }
}

struct SafeArrayDeleter {
  void operator()(SAFEARRAY* array) const { SafeArrayDestroy(array); }
};

HRESULT SafeArrayOfList(const CJuxValue& list, VARIANT& out) {
  const std::uint32_t count = list.GetValueCount();
  // The new vector's elements start as VT_EMPTY, which VariantOfValue requires, so they are filled
  // in place. Until release() the pointer frees the array, with the elements converted so far, on
  // each early return.
  std::unique_ptr<SAFEARRAY, SafeArrayDeleter> array(SafeArrayCreateVector(VT_VARIANT, 0, count));
  if (!array) return E_OUTOFMEMORY;
  void* data = nullptr;
  if (const HRESULT result = SafeArrayAccessData(array.get(), &data); FAILED(result)) return result;
  auto* elements = static_cast<VARIANT*>(data);
  const CJuxValue* values = CJuxValueArray::GetData(list);
  HRESULT result = S_OK;
  for (std::uint32_t i = 0; i < count && SUCCEEDED(result); ++i) {
    result = VariantOfValue(values[i], elements[i]);
  }
  // Must come before the failure return, because SafeArrayDestroy refuses an array that is still
  // locked.
  SafeArrayUnaccessData(array.get());
  if (FAILED(result)) return result;
  out.vt = VT_ARRAY | VT_VARIANT;
  out.parray = array.release();
  return S_OK;
}

HRESULT InterfaceVariant(IUnknown* object, VARIANT& out) {
  IDispatch* dispatch = nullptr;
  // A successful QueryInterface already adds the reference that the VARIANT will own; the
  // VT_UNKNOWN path below has to add its own.
  if (SUCCEEDED(object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) {
    out.vt = VT_DISPATCH;
    out.pdispVal = dispatch;
    return S_OK;
  }
  object->AddRef();
  out.vt = VT_UNKNOWN;
  out.punkVal = object;
  return S_OK;
}

HRESULT DispatchVariant(const CJuxValue& value, VARIANT& out) {
  ComPtr<IDispatch> dispatch;
  if (const HRESULT result = CreateValueDispatch(value, dispatch); FAILED(result)) return result;
  out.vt = VT_DISPATCH;
  // Detach passes the reference to the VARIANT, so the ComPtr does not release it.
  out.pdispVal = dispatch.Detach();
  return S_OK;
}

// `out` is VT_EMPTY on entry and stays so on failure.
HRESULT VariantOfValue(const CJuxValue& value, VARIANT& out) {
  if (PlainVariantOfWord(value, out)) return S_OK;
  if (value.IsArray()) return SafeArrayOfList(value, out);
  const HRESULT status = value.GetResult();
  // Success without a write: `out` is already VT_EMPTY.
  if (status == OLE_E_BLANK) return S_OK;
  switch (value.GetTag()) {
    case JuxTag::kStatus:
      out.vt = VT_ERROR;
      out.scode = status;
      return S_OK;
    case JuxTag::kString: {
      BSTR text = BstrFromUtf8(CJuxString::GetChars(value));
      if (text == nullptr) return E_OUTOFMEMORY;
      out.vt = VT_BSTR;
      out.bstrVal = text;
      return S_OK;
    }
    case JuxTag::kInteger:
    case JuxTag::kEnum:
      out.vt = VT_I8;
      out.llVal = value.ToInteger();
      return S_OK;
    case JuxTag::kFloat:
      out.vt = VT_R8;
      out.dblVal = ReadFloat(value);
      return S_OK;
    case JuxTag::kBoolean:
      out.vt = VT_BOOL;
      out.boolVal = value.ToBoolean() ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    case JuxTag::kDateTime:
      out.vt = VT_DATE;
      out.date = DateOfDateTime(value);
      return S_OK;
    case JuxTag::kInterface:
      return InterfaceVariant(static_cast<IUnknown*>(value.GetPointer()), out);
    case JuxTag::kObject:
    case JuxTag::kAggregate:
    case JuxTag::kDictionary:
    case JuxTag::kContent:
      return DispatchVariant(value, out);
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

}  // namespace

HRESULT CJuxValue::Init(const VARIANT& variant, bool list_from_safe_array) {
  // A word of 0 means the shortcut does not apply and the full conversion runs.
  if (const std::uint64_t word = PlainWordOfVariant(variant)) {
    *this = Adopt(word);
    return S_OK;
  }
  CJuxValue value;
  const HRESULT result = ValueOfVariant(variant, list_from_safe_array, value);
  // The failure is both stored and returned, so the former value is replaced either way.
  if (FAILED(result)) SetStatusValue(value, result);
  *this = std::move(value);
  return result;
}

HRESULT CJuxValue::CopyTo(VARIANT* variant) const {
  if (variant == nullptr) return E_POINTER;
  // A plain VARIANT, not a Variant: most values are numbers and texts read
  // into an empty target, which need no call to clear either.
  VARIANT copy{};
  // Returns before the target is touched, which keeps it intact on failure.
  if (const HRESULT result = VariantOfValue(*this, copy); FAILED(result)) return result;
  // The old content is cleared only now that the copy exists. The assignment below is bitwise and
  // moves ownership to the target, so `copy` must not be cleared after it.
  if (variant->vt != VT_EMPTY) {
    if (const HRESULT cleared = VariantClear(variant); FAILED(cleared)) {
      DropResult("dropping an unused copy", VariantClear(&copy));
      return cleared;
    }
  }
  *variant = copy;
  return S_OK;
}

}  // namespace JuxLib
