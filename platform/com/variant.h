// VARIANT: the self-describing value of OLE Automation, with its type tags,
// lifetime functions and type conversion.
//
// Supported subset
//   Types: VT_EMPTY, VT_NULL, the integers VT_I1/I2/I4/I8, VT_UI1/UI2/UI4/UI8,
//   VT_INT/UINT, VT_R4, VT_R8, VT_DATE, VT_BOOL, VT_BSTR, VT_ERROR,
//   VT_DISPATCH, VT_UNKNOWN, VT_ARRAY of those and VT_VARIANT, and VT_BYREF
//   of all of them. VT_CY and VT_DECIMAL are carried (copied, cleared) but
//   never converted; VT_RECORD and the other tags are DISP_E_BADVARTYPE.
//
//   Every locale reads as en-US: "." decimals, "," thousands, month/day/year.
//
// Conversion rules (VariantChangeType)
//   - VT_EMPTY is 0, "" and False. VT_NULL converts to nothing but VT_NULL
//     (DISP_E_TYPEMISMATCH). Any value but VT_NULL and arrays converts to
//     VT_EMPTY (the value is dropped).
//   - Numbers to integers round half to even; a value outside the target's
//     range is DISP_E_OVERFLOW.
//   - VT_BOOL is -1 (True) or 0 as a number; as text "-1"/"0", or
//     "True"/"False" with VARIANT_ALPHABOOL or VARIANT_LOCALBOOL. Any
//     number other than 0 is True.
//   - Numbers to text: integers in decimal, VT_R8 with at most 15 and VT_R4
//     with at most 7 significant digits ("0.1", "1E+20", "1.5E-05").
//   - Text to numbers: surrounding white space, a leading sign, digits with
//     "," group separators, an optional "." fraction and "e" exponent
//     ("1,000.5", " -2e3 "); anything else is DISP_E_TYPEMISMATCH. No hex,
//     currency signs or parentheses.
//   - Text to VT_BOOL: "true"/"false" in any case, or any number.
//   - VT_DATE counts days since 1899-12-30, the time as the fraction. As
//     text: "M/D/YYYY h:mm:ss AM", the date alone at midnight and the time
//     alone on day 0. Text to VT_DATE reads that form (time and seconds
//     optional, 24-hour without AM/PM) and "YYYY-MM-DD[ HH:MM[:SS]]".
//   - VT_ERROR converts to and from VT_I4 only (the SCODE).
//   - An object (VT_DISPATCH) converts to a scalar through its default
//     member (DISPID_VALUE read as a property) unless VARIANT_NOVALUEPROP is
//     given; no default value, or another object, is DISP_E_TYPEMISMATCH.
//     VT_UNKNOWN and VT_DISPATCH convert into each other by QueryInterface
//     (a null pointer stays null); VT_UNKNOWN converts to nothing else.
//   - Arrays convert only to their own type (a copy).
//   - A VT_BYREF source is read through its pointer; targets cannot be
//     VT_BYREF.
#pragma once

#include "com/bstr.h"
#include "com/hresult.h"
#include "com/types.h"

#include <cstddef>
#include <string_view>

struct IUnknown;
struct IDispatch;
struct SAFEARRAY;

constexpr VARTYPE VT_EMPTY = 0;
constexpr VARTYPE VT_NULL = 1;
constexpr VARTYPE VT_I2 = 2;
constexpr VARTYPE VT_I4 = 3;
constexpr VARTYPE VT_R4 = 4;
constexpr VARTYPE VT_R8 = 5;
constexpr VARTYPE VT_CY = 6;
constexpr VARTYPE VT_DATE = 7;
constexpr VARTYPE VT_BSTR = 8;
constexpr VARTYPE VT_DISPATCH = 9;
constexpr VARTYPE VT_ERROR = 10;
constexpr VARTYPE VT_BOOL = 11;
constexpr VARTYPE VT_VARIANT = 12;
constexpr VARTYPE VT_UNKNOWN = 13;
constexpr VARTYPE VT_DECIMAL = 14;
constexpr VARTYPE VT_I1 = 16;
constexpr VARTYPE VT_UI1 = 17;
constexpr VARTYPE VT_UI2 = 18;
constexpr VARTYPE VT_UI4 = 19;
constexpr VARTYPE VT_I8 = 20;
constexpr VARTYPE VT_UI8 = 21;
constexpr VARTYPE VT_INT = 22;
constexpr VARTYPE VT_UINT = 23;
constexpr VARTYPE VT_ARRAY = 0x2000;
constexpr VARTYPE VT_BYREF = 0x4000;
constexpr VARTYPE VT_RESERVED = 0x8000;
constexpr VARTYPE VT_TYPEMASK = 0x0FFF;

// Flags of VariantChangeType.
constexpr USHORT VARIANT_NOVALUEPROP = 0x01;
constexpr USHORT VARIANT_ALPHABOOL = 0x02;
constexpr USHORT VARIANT_LOCALBOOL = 0x10;

// The Windows 64-bit layout: the type tag, three reserved words and a
// 16-byte payload (two pointers for records). The payload member to read
// follows the tag: VT_I4 -> lVal, VT_BSTR -> bstrVal, VT_BYREF|VT_I4 ->
// plVal, VT_BYREF|VT_VARIANT -> pvarVal, VT_ARRAY|... -> parray.
struct VARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONGLONG llVal;
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    float fltVal;
    double dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    DATE date;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    char cVal;
    USHORT uiVal;
    ULONG ulVal;
    ULONGLONG ullVal;
    INT intVal;
    UINT uintVal;
    BYTE* pbVal;
    SHORT* piVal;
    LONG* plVal;
    LONGLONG* pllVal;
    float* pfltVal;
    double* pdblVal;
    VARIANT_BOOL* pboolVal;
    SCODE* pscode;
    DATE* pdate;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    SAFEARRAY** pparray;
    VARIANT* pvarVal;
    void* byref;
    char* pcVal;
    USHORT* puiVal;
    ULONG* pulVal;
    ULONGLONG* pullVal;
    INT* pintVal;
    UINT* puintVal;
    struct {
      void* pvRecord;
      void* pRecInfo;
    } brecVal;
  };
};
using VARIANTARG = VARIANT;
using LPVARIANT = VARIANT*;

static_assert(sizeof(VARIANT) == 24, "VARIANT has the Windows 64-bit size");
static_assert(offsetof(VARIANT, llVal) == 8, "the payload follows the tag and reserved words");

// Sets the tag to VT_EMPTY without releasing anything (for fresh storage).
void VariantInit(VARIANT* v);

// Releases what the value owns (BSTR, interface reference, array) and
// leaves VT_EMPTY. By-reference values own nothing. A locked array fails
// with DISP_E_ARRAYISLOCKED and leaves the value as it was.
HRESULT VariantClear(VARIANT* v);

// Clears `dest`, then copies `source`: a new BSTR, an added interface
// reference, a deep array copy; by-reference values copy the pointer.
// Copying a value onto itself does nothing.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* source);

// As VariantCopy, but a by-reference source is copied as the value it
// points to. E_INVALIDARG for a reference to a by-reference VARIANT.
HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* source);

// Converts `source` to type `vt` into `dest` (which may be `source`),
// following the rules above. On failure `dest` is unchanged.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, USHORT flags, VARTYPE vt);
HRESULT VariantChangeTypeEx(VARIANT* dest, const VARIANT* source, LCID lcid, USHORT flags,
                            VARTYPE vt);

// Bytes one value of base type `vt` takes behind a pointer or in an array:
// sizeof(VARIANT) for VT_VARIANT, a pointer for VT_BSTR and interfaces,
// 0 for types without a fixed size.
UINT VarTypeSize(VARTYPE vt);

// Owns one VARIANT and clears it when it ends. Moves are bitwise; copies
// are explicit because they can fail.
class Variant {
 public:
  Variant() { VariantInit(&v_); }
  ~Variant() { VariantClear(&v_); }
  Variant(Variant&& o) noexcept : v_(o.v_) { VariantInit(&o.v_); }
  Variant& operator=(Variant&& o) noexcept;
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;

  static Variant I4(LONG value);
  static Variant I8(LONGLONG value);
  static Variant R8(double value);
  static Variant Bool(bool value);
  static Variant Null();
  static Variant Error(SCODE code);
  // VT_BSTR with a new string; the BSTR is null when out of memory.
  static Variant Text(std::string_view utf8);
  static Variant Text(std::u16string_view text);
  // Takes over the value of `v` and leaves `v` VT_EMPTY.
  static Variant Take(VARIANT* v);

  // Replaces the value with a copy of `source` (VariantCopy).
  HRESULT CopyFrom(const VARIANT& source) { return VariantCopy(&v_, &source); }

  VARTYPE Type() const { return v_.vt; }
  VARIANT* Get() { return &v_; }
  const VARIANT* Get() const { return &v_; }
  const VARIANT& operator*() const { return v_; }
  // Clears the value and gives the slot for an out parameter.
  VARIANT* Put();
  // Gives the value away; this one is left VT_EMPTY.
  VARIANT Detach();

 private:
  VARIANT v_;
};
