// SAFEARRAY: the counted, bounds-carrying array of OLE Automation.
//
// An array has one or more dimensions, each with a lower bound and an
// element count. Elements lie in one block with dimension 1 varying
// fastest; the bounds are stored last dimension first, as on Windows, so
// rgsabound[0] is the dimension SafeArrayRedim changes. Dimensions in the
// functions below count from 1.
//
// The element type decides the features: FADF_BSTR, FADF_UNKNOWN,
// FADF_DISPATCH or FADF_VARIANT mark elements the array owns (strings,
// interface references, VARIANTs) and releases when they are dropped.
// New elements are zero: null strings and interfaces, VT_EMPTY variants.
//
// Element types: VT_I1/I2/I4/I8, VT_UI1/UI2/UI4/UI8, VT_INT/UINT, VT_R4,
// VT_R8, VT_CY, VT_DATE, VT_BOOL, VT_ERROR, VT_BSTR, VT_DISPATCH,
// VT_UNKNOWN, VT_VARIANT.
//
// Locks (SafeArrayAccessData) count; a locked array cannot be destroyed or
// resized (DISP_E_ARRAYISLOCKED). Arrays are not shared between threads.
#pragma once

#include "com/hresult.h"
#include "com/types.h"

struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};

struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  void* pvData;
  // cDims bounds, last dimension first.
  SAFEARRAYBOUND rgsabound[1];
};

static_assert(sizeof(SAFEARRAY) == 32, "SAFEARRAY has the Windows 64-bit layout");

constexpr USHORT FADF_BSTR = 0x100;
constexpr USHORT FADF_UNKNOWN = 0x200;
constexpr USHORT FADF_DISPATCH = 0x400;
constexpr USHORT FADF_VARIANT = 0x800;

constexpr HRESULT DISP_E_ARRAYISLOCKED = MakeHResult(0x8002000D);

// A new array of `dims` dimensions with the given bounds (first dimension
// first); null for an unsupported element type, no dimensions, or when out
// of memory.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds);
// A new one-dimensional array.
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lower_bound, ULONG count);

// Releases the elements and the array; S_OK for null.
HRESULT SafeArrayDestroy(SAFEARRAY* array);

// Locks the array and gives its element block; SafeArrayUnaccessData
// unlocks (E_UNEXPECTED when it is not locked).
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* array);

// Number of dimensions; 0 for null.
UINT SafeArrayGetDim(const SAFEARRAY* array);
// Bounds of dimension `dim`; DISP_E_BADINDEX for a dimension the array
// does not have.
HRESULT SafeArrayGetLBound(const SAFEARRAY* array, UINT dim, LONG* lower);
HRESULT SafeArrayGetUBound(const SAFEARRAY* array, UINT dim, LONG* upper);

// Copies the element at `indices` (one per dimension, first dimension
// first) to `value`: a new BSTR, an added interface reference or a
// VariantCopy; `value` is treated as fresh storage and not released.
// DISP_E_BADINDEX outside the bounds.
HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* value);
// Replaces the element at `indices` with a copy of `value`, releasing the
// old one. `value` is the BSTR or interface pointer itself for arrays of
// those, and points to the value for every other type.
HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, void* value);

// Gives the last dimension new bounds, keeping the elements that remain,
// releasing dropped ones and adding zero elements.
HRESULT SafeArrayRedim(SAFEARRAY* array, const SAFEARRAYBOUND* bound);

// A deep copy of `array` (null for null) into `*copy`.
HRESULT SafeArrayCopy(const SAFEARRAY* array, SAFEARRAY** copy);
