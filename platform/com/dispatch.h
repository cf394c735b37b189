// IDispatch: late-bound member access by name and dispatch id, with its
// argument and exception records.
//
// Arguments travel in DISPPARAMS in reverse order (the first argument is
// the last element); a by-reference argument is VT_BYREF|VT_VARIANT and the
// callee writes through it; an omitted one is VT_ERROR DISP_E_PARAMNOTFOUND.
// A property put names its value with DISPID_PROPERTYPUT. A failing member
// may answer DISP_E_EXCEPTION with the details in EXCEPINFO, whose BSTRs the
// caller frees.
//
// Type information is not offered: implementations answer
// GetTypeInfoCount with 0 and GetTypeInfo with E_NOTIMPL.
#pragma once

#include "com/unknown.h"
#include "com/variant.h"

struct ITypeInfo;

constexpr WORD DISPATCH_METHOD = 1;
constexpr WORD DISPATCH_PROPERTYGET = 2;
constexpr WORD DISPATCH_PROPERTYPUT = 4;
constexpr WORD DISPATCH_PROPERTYPUTREF = 8;

constexpr DISPID DISPID_VALUE = 0;
constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_PROPERTYPUT = -3;

struct DISPPARAMS {
  VARIANTARG* rgvarg;
  DISPID* rgdispidNamedArgs;
  UINT cArgs;
  UINT cNamedArgs;
};

struct EXCEPINFO {
  WORD wCode;
  WORD wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  DWORD dwHelpContext;
  void* pvReserved;
  HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
  SCODE scode;
};

struct IDispatch : IUnknown {
  static constexpr IID kIid = MakeGuid("00020400-0000-0000-C000-000000000046");
  virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) = 0;
  // Dispatch ids of `count` names (a member and its argument names);
  // DISP_E_UNKNOWNNAME with DISPID_UNKNOWN for names it does not know.
  virtual HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID member, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                         VARIANT* result, EXCEPINFO* exception, UINT* argument_error) = 0;

 protected:
  ~IDispatch() = default;
};

inline constexpr const IID& IID_IDispatch = IDispatch::kIid;

// Reads the default member (DISPID_VALUE) of `object` as a property into
// `value` (which must be empty). E_POINTER for a null object.
HRESULT DispatchDefaultValue(IDispatch* object, LCID lcid, VARIANT* value);
