// Error information: the source and text of a failure, handed from the
// object that failed to its caller through a per-thread slot.
//
// An object that sets error information answers ISupportErrorInfo for the
// interfaces whose failures carry it. On failure it builds the details
// with CreateErrorInfo and stores them with SetErrorInfo; the caller takes
// them with GetErrorInfo, which empties the slot.
#pragma once

#include "com/bstr.h"
#include "com/unknown.h"

struct IErrorInfo : IUnknown {
  static constexpr IID kIid = MakeGuid("1CF2B120-547D-101B-8E65-08002B2BD119");
  // The interface that defined the error; GUID_NULL when not set.
  virtual HRESULT GetGUID(GUID* guid) = 0;
  // New BSTRs; null when the text was not set.
  virtual HRESULT GetSource(BSTR* source) = 0;
  virtual HRESULT GetDescription(BSTR* description) = 0;
  virtual HRESULT GetHelpFile(BSTR* help_file) = 0;
  virtual HRESULT GetHelpContext(DWORD* help_context) = 0;

 protected:
  ~IErrorInfo() = default;
};

struct ICreateErrorInfo : IUnknown {
  static constexpr IID kIid = MakeGuid("22F03340-547D-101B-8E65-08002B2BD119");
  virtual HRESULT SetGUID(REFGUID guid) = 0;
  // Zero-terminated texts; null clears.
  virtual HRESULT SetSource(LPOLESTR source) = 0;
  virtual HRESULT SetDescription(LPOLESTR description) = 0;
  virtual HRESULT SetHelpFile(LPOLESTR help_file) = 0;
  virtual HRESULT SetHelpContext(DWORD help_context) = 0;

 protected:
  ~ICreateErrorInfo() = default;
};

struct ISupportErrorInfo : IUnknown {
  static constexpr IID kIid = MakeGuid("DF0B3D60-548F-101B-8E65-08002B2BD119");
  // S_OK when failures of interface `riid` set error information, else S_FALSE.
  virtual HRESULT InterfaceSupportsErrorInfo(REFIID riid) = 0;

 protected:
  ~ISupportErrorInfo() = default;
};

inline constexpr const IID& IID_IErrorInfo = IErrorInfo::kIid;
inline constexpr const IID& IID_ICreateErrorInfo = ICreateErrorInfo::kIid;
inline constexpr const IID& IID_ISupportErrorInfo = ISupportErrorInfo::kIid;

// A new, empty error information object; it also answers IErrorInfo.
HRESULT CreateErrorInfo(ICreateErrorInfo** info);

// Replaces the calling thread's error information with `info` (null
// empties it). `reserved` must be 0.
HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info);

// Takes the calling thread's error information, leaving the slot empty:
// S_OK with the object, or S_FALSE with null when there is none.
HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info);
