#include "com/variant.h"

#include "com/dispatch.h"
#include "com/safearray.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

namespace {

namespace chrono = std::chrono;

// Types whose payload is plain data, copied bit for bit.
bool IsPlainType(VARTYPE vt) {
  switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_ERROR:
    case VT_BOOL:
    case VT_DECIMAL:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
      return true;
    default:
      return false;
  }
}

bool IsObjectType(VARTYPE vt) { return vt == VT_DISPATCH || vt == VT_UNKNOWN; }

bool IsValidType(VARTYPE vt) {
  const VARTYPE base = vt & VT_TYPEMASK;
  const VARTYPE flags = vt & ~VT_TYPEMASK;
  if (flags & ~(VT_ARRAY | VT_BYREF)) return false;
  if (base == VT_EMPTY || base == VT_NULL) return flags == 0;
  if (base == VT_VARIANT) return flags != 0;
  return IsPlainType(base) || base == VT_BSTR || IsObjectType(base);
}

bool IsIntegerType(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
      return true;
    default:
      return false;
  }
}

bool IsConvertibleTarget(VARTYPE vt) {
  if (vt & VT_ARRAY) return IsValidType(vt) && !(vt & VT_BYREF);
  switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_BOOL:
    case VT_BSTR:
    case VT_ERROR:
    case VT_DISPATCH:
    case VT_UNKNOWN:
      return true;
    default:
      return IsIntegerType(vt);
  }
}

IUnknown* ObjectOf(const VARIANT& v) { return v.vt == VT_DISPATCH ? v.pdispVal : v.punkVal; }

// Copies `source` into `dest`, which owns nothing.
HRESULT CopyValue(const VARIANT& source, VARIANT* dest) {
  if (!IsValidType(source.vt)) return DISP_E_BADVARTYPE;
  VARIANT copy = source;
  if (source.vt & VT_BYREF) {
    // A reference owns nothing; the pointer is the value.
  } else if (source.vt & VT_ARRAY) {
    if (HRESULT hr = SafeArrayCopy(source.parray, &copy.parray); FAILED(hr)) return hr;
  } else if (source.vt == VT_BSTR && source.bstrVal) {
    copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<const char*>(source.bstrVal),
                                         SysStringByteLen(source.bstrVal));
    if (!copy.bstrVal) return E_OUTOFMEMORY;
  } else if (IsObjectType(source.vt) && ObjectOf(source)) {
    ObjectOf(source)->AddRef();
  }
  *dest = copy;
  return S_OK;
}

// Copies the value `ref` points to into `dest`, which owns nothing.
HRESULT CopyReferenced(const VARIANT& ref, VARIANT* dest) {
  if (!ref.byref) return E_INVALIDARG;
  const VARTYPE vt = ref.vt & ~VT_BYREF;
  if (vt == VT_VARIANT) {
    if (ref.pvarVal->vt & VT_BYREF) return E_INVALIDARG;
    return CopyValue(*ref.pvarVal, dest);
  }
  VARIANT shallow{};
  shallow.vt = vt;
  if (vt & VT_ARRAY) {
    shallow.parray = *ref.pparray;
  } else if (const UINT size = VarTypeSize(vt); size > 0 && size <= sizeof shallow.llVal) {
    std::memcpy(&shallow.llVal, ref.byref, size);
  } else {
    return DISP_E_BADVARTYPE;
  }
  return CopyValue(shallow, dest);
}

// ---- Text forms ----------------------------------------------------------

// The text with surrounding white space removed; nothing when it holds
// characters outside ASCII, which no number, boolean or date uses.
std::optional<std::string> AsciiTrimmed(BSTR text) {
  std::u16string_view view = BstrView(text);
  constexpr std::u16string_view kSpace = u" \t\r\n";
  const auto first = view.find_first_not_of(kSpace);
  if (first == std::u16string_view::npos) return std::string();
  view = view.substr(first, view.find_last_not_of(kSpace) - first + 1);
  std::string ascii;
  ascii.reserve(view.size());
  for (char16_t c : view) {
    if (c > 0x7F) return std::nullopt;
    ascii += static_cast<char>(c);
  }
  return ascii;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `word` is lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

// Reads "[+|-]digits[,digits...][.digits][e[+|-]digits]". Integers are
// exact to 64 bits; a value beyond the double range reads as infinity.
std::optional<long double> ParseNumber(std::string_view s) {
  std::string plain;  // the number as from_chars reads it
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  bool digits = false;
  for (; i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && digits)); ++i) {
    if (s[i] != ',') plain += s[i], digits = true;
  }
  bool integral = true;
  if (i < s.size() && s[i] == '.') {
    plain += '.';
    for (++i; i < s.size() && IsDigit(s[i]); ++i) plain += s[i], digits = true, integral = false;
  }
  if (!digits) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    plain += 'e';
    if (++i < s.size() && (s[i] == '+' || s[i] == '-')) plain += s[i++];
    const std::size_t exponent = i;
    for (; i < s.size() && IsDigit(s[i]); ++i) plain += s[i];
    if (i == exponent) return std::nullopt;
    integral = false;
  }
  if (i != s.size()) return std::nullopt;
  const char* begin = plain.data();
  const char* end = begin + plain.size();
  const long double sign = negative ? -1.0L : 1.0L;
  if (std::uint64_t magnitude;
      integral && std::from_chars(begin, end, magnitude).ec == std::errc{}) {
    return sign * static_cast<long double>(magnitude);
  }
  double value = 0;
  const auto result = std::from_chars(begin, end, value);
  if (result.ec == std::errc::result_out_of_range) return sign * HUGE_VALL;
  if (result.ec != std::errc{}) return std::nullopt;
  return sign * value;
}

std::string FormatReal(double value, int digits) {
  if (value == 0) return "0";  // also for -0
  return fmt::format("{:.{}G}", value, digits);
}

// Dates: days since 1899-12-30; the fraction is the time of day, counted
// away from zero for days before the epoch.
constexpr chrono::sys_days kDateEpoch{chrono::year{1899} / 12 / 30};
constexpr double kMinDate = -657434.0;  // 0100-01-01
constexpr double kEndDate = 2958466.0;  // 10000-01-01
constexpr int kSecondsPerDay = 86400;

bool IsDateInRange(long double date) { return date >= kMinDate && date < kEndDate; }

double MakeDate(chrono::sys_days day, int seconds) {
  const auto days = static_cast<double>((day - kDateEpoch).count());
  const double fraction = static_cast<double>(seconds) / kSecondsPerDay;
  return days < 0 ? days - fraction : days + fraction;
}

std::string FormatDate(double date) {
  const double whole = std::trunc(date);
  auto day = kDateEpoch + chrono::days{static_cast<long>(whole)};
  auto seconds = std::llround(std::fabs(date - whole) * kSecondsPerDay);
  if (seconds == kSecondsPerDay) day += chrono::days{1}, seconds = 0;
  const chrono::year_month_day ymd{day};
  std::string text;
  if (day != kDateEpoch) {
    text = fmt::format("{}/{}/{}", static_cast<unsigned>(ymd.month()),
                       static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()));
    if (seconds == 0) return text;
    text += ' ';
  }
  const auto hour = seconds / 3600;
  fmt::format_to(std::back_inserter(text), "{}:{:02}:{:02} {}", hour % 12 == 0 ? 12 : hour % 12,
                 seconds / 60 % 60, seconds % 60, hour < 12 ? "AM" : "PM");
  return text;
}

// Reads the date and time forms of the header.
class DateScanner {
 public:
  explicit DateScanner(std::string_view text) : text_(text) {}

  std::optional<double> Read() {
    chrono::sys_days day = kDateEpoch;
    const bool has_day = ReadDay(&day);
    if (has_day && !AtEnd() && !Skip(' ') && !Skip('T')) return std::nullopt;
    while (Skip(' ')) {
    }
    int seconds = 0;
    if ((!has_day || !AtEnd()) && !ReadTime(&seconds)) return std::nullopt;
    if (!AtEnd()) return std::nullopt;
    return MakeDate(day, seconds);
  }

 private:
  bool AtEnd() const { return pos_ == text_.size(); }
  bool Skip(char c) { return !AtEnd() && text_[pos_] == c && ++pos_; }
  bool Number(int* value) {
    const std::size_t start = pos_;
    for (*value = 0; !AtEnd() && IsDigit(text_[pos_]) && pos_ - start < 6; ++pos_) {
      *value = *value * 10 + (text_[pos_] - '0');
    }
    return pos_ > start;
  }
  bool Word(std::string_view word) {
    if (!EqualsIgnoringCase(text_.substr(pos_, word.size()), word)) return false;
    pos_ += word.size();
    return true;
  }

  // "YYYY-MM-DD" or "M/D/YYYY".
  bool ReadDay(chrono::sys_days* day) {
    int a, b, c;
    std::optional<chrono::year_month_day> ymd;
    if (Number(&a) && Skip('-') && Number(&b) && Skip('-') && Number(&c)) {
      ymd = chrono::year{a} / b / c;
    } else if (pos_ = 0; Number(&a) && Skip('/') && Number(&b) && Skip('/') && Number(&c)) {
      ymd = chrono::year{c} / a / b;
    }
    if (!ymd || !ymd->ok() || ymd->year() < chrono::year{100}) {
      pos_ = 0;
      return false;
    }
    *day = chrono::sys_days{*ymd};
    return true;
  }

  // "h:mm[:ss][ AM|PM]".
  bool ReadTime(int* seconds) {
    int hour, minute, second = 0;
    if (!Number(&hour) || !Skip(':') || !Number(&minute)) return false;
    if (Skip(':') && !Number(&second)) return false;
    while (Skip(' ')) {
    }
    const bool am = Word("am");
    const bool pm = !am && Word("pm");
    if (am || pm) {
      if (hour < 1 || hour > 12) return false;
      hour = hour % 12 + (pm ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59) return false;
    *seconds = (hour * 60 + minute) * 60 + second;
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// ---- Conversion ----------------------------------------------------------

// Reads a text as a number; nothing when it is none.
using TextReader = std::optional<long double> (*)(std::string_view);

std::optional<long double> ReadBoolean(std::string_view text) {
  if (EqualsIgnoringCase(text, "true")) return 1;
  if (EqualsIgnoringCase(text, "false")) return 0;
  return ParseNumber(text);
}

std::optional<long double> ReadDate(std::string_view text) { return DateScanner(text).Read(); }

// The numeric value of a scalar that is not an object, an error or null;
// text is read with `read_text`.
HRESULT ReadNumber(const VARIANT& v, long double* out, TextReader read_text = ParseNumber) {
  switch (v.vt) {
    case VT_EMPTY:
      *out = 0;
      break;
    case VT_BOOL:
      *out = v.boolVal;
      break;
    case VT_I1:
      *out = static_cast<signed char>(v.cVal);
      break;
    case VT_UI1:
      *out = v.bVal;
      break;
    case VT_I2:
      *out = v.iVal;
      break;
    case VT_UI2:
      *out = v.uiVal;
      break;
    case VT_I4:
      *out = v.lVal;
      break;
    case VT_UI4:
      *out = v.ulVal;
      break;
    case VT_I8:
      *out = v.llVal;
      break;
    case VT_UI8:
      *out = v.ullVal;
      break;
    case VT_INT:
      *out = v.intVal;
      break;
    case VT_UINT:
      *out = v.uintVal;
      break;
    case VT_R4:
      *out = v.fltVal;
      break;
    case VT_R8:
      *out = v.dblVal;
      break;
    case VT_DATE:
      *out = v.date;
      break;
    case VT_BSTR: {
      const auto text = AsciiTrimmed(v.bstrVal);
      const auto number = text ? read_text(*text) : std::nullopt;
      if (!number) return DISP_E_TYPEMISMATCH;
      *out = *number;
      break;
    }
    case VT_CY:
    case VT_DECIMAL:
      return DISP_E_BADVARTYPE;
    default:
      return DISP_E_TYPEMISMATCH;
  }
  return S_OK;
}

long double RoundHalfEven(long double x) {
  const long double below = std::floor(x);
  const long double fraction = x - below;
  if (fraction != 0.5L) return fraction < 0.5L ? below : below + 1;
  return std::fmod(below, 2.0L) == 0 ? below : below + 1;
}

template <class T>
HRESULT StoreInteger(long double x, T* out) {
  static_assert(std::numeric_limits<long double>::digits >= 64,
                "long double holds every 64-bit integer");
  const long double rounded = RoundHalfEven(x);
  if (!(rounded >= std::numeric_limits<T>::min() && rounded <= std::numeric_limits<T>::max())) {
    return DISP_E_OVERFLOW;
  }
  *out = static_cast<T>(rounded);
  return S_OK;
}

HRESULT ToInteger(const VARIANT& from, VARTYPE vt, VARIANT* out) {
  long double x;
  if (HRESULT hr = ReadNumber(from, &x); FAILED(hr)) return hr;
  HRESULT hr = E_UNEXPECTED;
  switch (vt) {
    case VT_I1:
      hr = StoreInteger(x, reinterpret_cast<signed char*>(&out->cVal));
      break;
    case VT_UI1:
      hr = StoreInteger(x, &out->bVal);
      break;
    case VT_I2:
      hr = StoreInteger(x, &out->iVal);
      break;
    case VT_UI2:
      hr = StoreInteger(x, &out->uiVal);
      break;
    case VT_I4:
      hr = StoreInteger(x, &out->lVal);
      break;
    case VT_UI4:
      hr = StoreInteger(x, &out->ulVal);
      break;
    case VT_I8:
      hr = StoreInteger(x, &out->llVal);
      break;
    case VT_UI8:
      hr = StoreInteger(x, &out->ullVal);
      break;
    case VT_INT:
      hr = StoreInteger(x, &out->intVal);
      break;
    case VT_UINT:
      hr = StoreInteger(x, &out->uintVal);
      break;
  }
  if (SUCCEEDED(hr)) out->vt = vt;
  return hr;
}

HRESULT ToReal(const VARIANT& from, VARTYPE vt, VARIANT* out) {
  long double x;
  if (HRESULT hr = ReadNumber(from, &x); FAILED(hr)) return hr;
  if (vt == VT_R4) {
    out->fltVal = static_cast<float>(x);
    if (std::isinf(out->fltVal)) return DISP_E_OVERFLOW;
  } else {
    out->dblVal = static_cast<double>(x);
    if (std::isinf(out->dblVal)) return DISP_E_OVERFLOW;
  }
  out->vt = vt;
  return S_OK;
}

HRESULT ToBool(const VARIANT& from, VARIANT* out) {
  long double x;
  if (HRESULT hr = ReadNumber(from, &x, ReadBoolean); FAILED(hr)) return hr;
  out->boolVal = x != 0 ? VARIANT_TRUE : VARIANT_FALSE;
  out->vt = VT_BOOL;
  return S_OK;
}

HRESULT ToDate(const VARIANT& from, VARIANT* out) {
  long double x;
  if (HRESULT hr = ReadNumber(from, &x, ReadDate); FAILED(hr)) return hr;
  if (!IsDateInRange(x)) return DISP_E_OVERFLOW;
  out->date = static_cast<double>(x);
  out->vt = VT_DATE;
  return S_OK;
}

HRESULT ToText(const VARIANT& from, USHORT flags, VARIANT* out) {
  std::string text;
  switch (from.vt) {
    case VT_EMPTY:
      break;
    case VT_BOOL:
      if (flags & (VARIANT_ALPHABOOL | VARIANT_LOCALBOOL)) {
        text = from.boolVal ? "True" : "False";
      } else {
        text = fmt::format("{}", from.boolVal);
      }
      break;
    case VT_R4:
      text = FormatReal(from.fltVal, 7);
      break;
    case VT_R8:
      text = FormatReal(from.dblVal, 15);
      break;
    case VT_DATE:
      if (!IsDateInRange(from.date)) return DISP_E_OVERFLOW;
      text = FormatDate(from.date);
      break;
    default: {
      long double x;
      if (HRESULT hr = ReadNumber(from, &x); FAILED(hr)) return hr;
      text = fmt::format("{:.0f}", x);  // an integer, exact
    }
  }
  out->bstrVal = BstrFromUtf8(text);
  if (!out->bstrVal) return E_OUTOFMEMORY;
  out->vt = VT_BSTR;
  return S_OK;
}

HRESULT ToObject(const VARIANT& from, VARTYPE vt, VARIANT* out) {
  if (!IsObjectType(from.vt)) return DISP_E_TYPEMISMATCH;
  void* object = nullptr;
  if (IUnknown* source = ObjectOf(from)) {
    if (HRESULT hr =
            source->QueryInterface(vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &object);
        FAILED(hr))
      return hr;
  }
  if (vt == VT_DISPATCH) {
    out->pdispVal = static_cast<IDispatch*>(object);
  } else {
    out->punkVal = static_cast<IUnknown*>(object);
  }
  out->vt = vt;
  return S_OK;
}

HRESULT ConvertError(const VARIANT& from, VARTYPE vt, VARIANT* out) {
  if (vt == VT_ERROR && from.vt == VT_I4) {
    out->scode = from.lVal;
  } else if (vt == VT_I4 && from.vt == VT_ERROR) {
    out->lVal = from.scode;
  } else {
    return DISP_E_TYPEMISMATCH;
  }
  out->vt = vt;
  return S_OK;
}

// Converts a value that is not by reference into `out`, which is empty.
HRESULT Convert(const VARIANT& from, LCID lcid, USHORT flags, VARTYPE vt, VARIANT* out);

HRESULT ConvertDefaultValue(const VARIANT& from, LCID lcid, USHORT flags, VARTYPE vt,
                            VARIANT* out) {
  if (flags & VARIANT_NOVALUEPROP) return DISP_E_TYPEMISMATCH;
  Variant value;
  if (FAILED(DispatchDefaultValue(from.pdispVal, lcid, value.Put()))) return DISP_E_TYPEMISMATCH;
  if (IsObjectType(value.Type()) || (value.Type() & VT_BYREF)) return DISP_E_TYPEMISMATCH;
  return Convert(*value, lcid, flags, vt, out);
}

HRESULT Convert(const VARIANT& from, LCID lcid, USHORT flags, VARTYPE vt, VARIANT* out) {
  if (from.vt == vt) return CopyValue(from, out);
  if ((vt | from.vt) & VT_ARRAY) return DISP_E_TYPEMISMATCH;
  if (vt == VT_EMPTY) return from.vt == VT_NULL ? DISP_E_TYPEMISMATCH : S_OK;
  if (vt == VT_NULL || from.vt == VT_NULL) return DISP_E_TYPEMISMATCH;
  if (IsObjectType(vt)) return ToObject(from, vt, out);
  if (from.vt == VT_DISPATCH) return ConvertDefaultValue(from, lcid, flags, vt, out);
  if (from.vt == VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
  if (vt == VT_ERROR || from.vt == VT_ERROR) return ConvertError(from, vt, out);
  switch (vt) {
    case VT_BSTR:
      return ToText(from, flags, out);
    case VT_BOOL:
      return ToBool(from, out);
    case VT_DATE:
      return ToDate(from, out);
    case VT_R4:
    case VT_R8:
      return ToReal(from, vt, out);
    default:
      return ToInteger(from, vt, out);
  }
}

}  // namespace

void VariantInit(VARIANT* v) { *v = VARIANT{}; }

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_INVALIDARG;
  if (!IsValidType(v->vt)) return DISP_E_BADVARTYPE;
  if (v->vt & VT_BYREF) {
    // References own nothing.
  } else if (v->vt & VT_ARRAY) {
    if (HRESULT hr = SafeArrayDestroy(v->parray); FAILED(hr)) return hr;
  } else if (v->vt == VT_BSTR) {
    SysFreeString(v->bstrVal);
  } else if (IsObjectType(v->vt) && ObjectOf(*v)) {
    ObjectOf(*v)->Release();
  }
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* source) {
  if (!dest || !source) return E_INVALIDARG;
  if (dest == source) return IsValidType(source->vt) ? S_OK : DISP_E_BADVARTYPE;
  if (!IsValidType(source->vt)) return DISP_E_BADVARTYPE;
  if (HRESULT hr = VariantClear(dest); FAILED(hr)) return hr;
  return CopyValue(*source, dest);
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* source) {
  if (!dest || !source) return E_INVALIDARG;
  if (!(source->vt & VT_BYREF)) return VariantCopy(dest, source);
  if (!IsValidType(source->vt)) return DISP_E_BADVARTYPE;
  Variant value;
  if (HRESULT hr = CopyReferenced(*source, value.Get()); FAILED(hr)) return hr;
  if (HRESULT hr = VariantClear(dest); FAILED(hr)) return hr;
  *dest = value.Detach();
  return S_OK;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, USHORT flags, VARTYPE vt) {
  return VariantChangeTypeEx(dest, source, LOCALE_USER_DEFAULT, flags, vt);
}

HRESULT VariantChangeTypeEx(VARIANT* dest, const VARIANT* source, LCID lcid, USHORT flags,
                            VARTYPE vt) {
  if (!dest || !source) return E_INVALIDARG;
  if (!IsValidType(source->vt) || !IsConvertibleTarget(vt)) return DISP_E_BADVARTYPE;
  Variant value;
  Variant referenced;
  const VARIANT* from = source;
  if (source->vt & VT_BYREF) {
    if (HRESULT hr = CopyReferenced(*source, referenced.Get()); FAILED(hr)) return hr;
    from = referenced.Get();
  }
  if (HRESULT hr = Convert(*from, lcid, flags, vt, value.Get()); FAILED(hr)) return hr;
  if (HRESULT hr = VariantClear(dest); FAILED(hr)) return hr;
  *dest = value.Detach();
  return S_OK;
}

UINT VarTypeSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1:
      return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
      return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_DATE:
    case VT_CY:
      return 8;
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_UNKNOWN:
      return sizeof(void*);
    case VT_VARIANT:
      return sizeof(VARIANT);
    default:
      return 0;
  }
}

Variant& Variant::operator=(Variant&& o) noexcept {
  if (this != &o) {
    VariantClear(&v_);
    v_ = o.Detach();
  }
  return *this;
}

namespace {

template <class T>
Variant Holding(VARTYPE vt, T VARIANT::*member, T value) {
  VARIANT v{};
  v.vt = vt;
  v.*member = value;
  return Variant::Take(&v);
}

}  // namespace

Variant Variant::I4(LONG value) { return Holding(VT_I4, &VARIANT::lVal, value); }
Variant Variant::I8(LONGLONG value) { return Holding(VT_I8, &VARIANT::llVal, value); }
Variant Variant::R8(double value) { return Holding(VT_R8, &VARIANT::dblVal, value); }
Variant Variant::Bool(bool value) {
  return Holding(VT_BOOL, &VARIANT::boolVal, value ? VARIANT_TRUE : VARIANT_FALSE);
}
Variant Variant::Null() { return Holding(VT_NULL, &VARIANT::llVal, LONGLONG{0}); }
Variant Variant::Error(SCODE code) { return Holding(VT_ERROR, &VARIANT::scode, code); }
Variant Variant::Text(std::string_view utf8) {
  return Holding(VT_BSTR, &VARIANT::bstrVal, BstrFromUtf8(utf8));
}
Variant Variant::Text(std::u16string_view text) {
  return Holding(VT_BSTR, &VARIANT::bstrVal,
                 SysAllocStringLen(text.data(), static_cast<UINT>(text.size())));
}

Variant Variant::Take(VARIANT* v) {
  Variant r;
  r.v_ = *v;
  VariantInit(v);
  return r;
}

VARIANT* Variant::Put() {
  // A value that cannot be cleared (a locked array) is abandoned, not freed
  // under its users.
  VariantClear(&v_);
  VariantInit(&v_);
  return &v_;
}

VARIANT Variant::Detach() {
  VARIANT r = v_;
  VariantInit(&v_);
  return r;
}
