// The interfaces of the request object (CZIRKControl) besides the host's
// request channel (host/wsinout.h), which it implements as a forwarding
// proxy. Operation n of an interface (from 1, after the three of IUnknown)
// sits in vtable slot n + 2; the order is the contract with the other
// libraries.
//
// Narrow texts are UTF-8 and null is the empty text. Kernel values come and
// go as value words that the caller owns.
#pragma once

#include "com/dispatch.h"
#include "com/unknown.h"
#include "h/juxvalue.h"

class CZIRKControl;
class ElementNode;

// The type library that describes IOVTZIRKControl, version 1.0.
inline constexpr GUID kOvtZirkTypeLibrary = MakeGuid("785F593F-0BA9-420A-9CBB-73AB186AB733");

// The request object's dual interface: members by vtable or by dispatch id
// (controldispatch.h holds the id table).
struct IOVTZIRKControl : IDispatch {
  static constexpr IID kIid = MakeGuid("2CD252DC-111E-4974-BB77-DF6AF1FE4DA0");

  // 1 to 5: dispatch ids 1 to 5.
  [[nodiscard]] virtual HRESULT GetServerVariable(BSTR variablename, BSTR* variablevalue) = 0;
  [[nodiscard]] virtual HRESULT GetFormVariable(BSTR variablename, BSTR* variablevalue) = 0;
  [[nodiscard]] virtual HRESULT GetQueryStringVariable(BSTR variablename, BSTR* variablevalue) = 0;
  [[nodiscard]] virtual HRESULT SetLogo(BSTR logocontent) = 0;
  [[nodiscard]] virtual HRESULT AddHeader(BSTR name, BSTR value) = 0;
  // 6 to 12: the properties, dispatch ids 1001 to 1006.
  [[nodiscard]] virtual HRESULT get_method(BSTR* value) = 0;
  [[nodiscard]] virtual HRESULT get_querystring(BSTR* value) = 0;
  [[nodiscard]] virtual HRESULT get_pathinfo(BSTR* value) = 0;
  [[nodiscard]] virtual HRESULT get_pathtranslated(BSTR* value) = 0;
  [[nodiscard]] virtual HRESULT get_contenttype(BSTR* value) = 0;
  [[nodiscard]] virtual HRESULT get_status(LONG* value) = 0;
  [[nodiscard]] virtual HRESULT put_status(LONG value) = 0;

 protected:
  ~IOVTZIRKControl() = default;
};

// How the engine's own code reaches the host through the request object.
struct IECBAccessService : IUnknown {
  static constexpr IID kIid = MakeGuid("8AD39C02-C556-4EED-93C4-0AC8BE6E7586");

  // 1: the host's IECB operation 23; E_NOTIMPL when the host has no IECB.
  [[nodiscard]] virtual HRESULT CallHostECB(IUnknown* argument) = 0;
  // 2: a server variable, read whole: a string value, blank when empty.
  [[nodiscard]] virtual HRESULT GetServerVariableValue(const char* name,
                                                       JuxLib::CJuxValue* value) = 0;
  // 3: the logo text; always S_OK.
  [[nodiscard]] virtual HRESULT SetLogoText(const char* text) = 0;
  // 4: status 302 with the header Location.
  [[nodiscard]] virtual HRESULT SetLocationHeader(const char* url) = 0;
  // 5: one response header, through the host; E_UNEXPECTED without a host.
  [[nodiscard]] virtual HRESULT AddResponseHeader(const char* name, const char* value) = 0;

 protected:
  ~IECBAccessService() = default;
};

// How use cases and other libraries reach the request object from a kernel
// interface value.
struct IOVTZIRKControlAccess : IUnknown {
  static constexpr IID kIid = MakeGuid("03B81D74-2842-46EB-A516-D8E69141E6F0");

  // 1: the control itself, without a reference of its own.
  [[nodiscard]] virtual HRESULT GetControl(CZIRKControl** control) = 0;
  // 2: a child control for work on the request's behalf (another thread):
  // it acts on this control and holds a reference to it until detached.
  [[nodiscard]] virtual HRESULT CreateControl(IOVTZIRKControlAccess** child) = 0;
  // 3: ends the control's binding to the request; a finished page tree of
  // its element stack moves into `receiver`'s children. Always S_OK.
  [[nodiscard]] virtual HRESULT DetachRequest(ElementNode* receiver) = 0;

 protected:
  ~IOVTZIRKControlAccess() = default;
};

// The request as the environment libraries read and answer it.
struct IWSAccess : IUnknown {
  static constexpr IID kIid = MakeGuid("3B634AC5-448C-401D-A917-DD79018D547C");

  // 1, 2: as IECBAccessService 1 and 2.
  [[nodiscard]] virtual HRESULT CallHostECB(IUnknown* argument) = 0;
  [[nodiscard]] virtual HRESULT GetServerVariableValue(const char* name,
                                                       JuxLib::CJuxValue* value) = 0;
  // 3: a posted value: a string value, blank when empty or absent; the
  // lookup's result (S_FALSE when absent).
  [[nodiscard]] virtual HRESULT GetFormValue(const char* name, JuxLib::CJuxValue* value) = 0;
  // 4: every posted pair in a new kernel dictionary.
  [[nodiscard]] virtual HRESULT GetFormDictionary(JuxLib::CJuxValue* dictionary) = 0;
  // 5: as 3.
  [[nodiscard]] virtual HRESULT GetFormValueAgain(const char* name, JuxLib::CJuxValue* value) = 0;
  // 6 to 8: as IECBAccessService 3 to 5.
  [[nodiscard]] virtual HRESULT SetLogoText(const char* text) = 0;
  [[nodiscard]] virtual HRESULT SetLocationHeader(const char* url) = 0;
  [[nodiscard]] virtual HRESULT AddResponseHeader(const char* name, const char* value) = 0;

 protected:
  ~IWSAccess() = default;
};
