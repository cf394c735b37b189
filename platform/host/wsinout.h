// The host's request channel: the interfaces through which the engine, the
// controls and the environment libraries read one HTTP request and write its
// answer, and the host's per-request status record.
//
// The order of the operations is the contract between the host, the request
// control and the libraries: operation n of an interface (counted from 1
// after the three of IUnknown) sits in vtable slot n + 2. Slots that no
// caller gives a meaning are declared as reserved so that the layout holds;
// the host answers them with E_NOTIMPL.
//
// Texts go in as BSTR; a BSTR* out receives a new BSTR that the caller owns
// (null on failure). A null BSTR in is the empty text. The operations that
// write the answer (2, 6, 7) succeed once per request: later ones give
// E_UNEXPECTED, and once the client is gone they give HRESULT_CLIENT_CLOSED.
#pragma once

#include "com/bstr.h"
#include "com/unknown.h"
#include "host/statusrecord.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

struct IWSInOut : IUnknown {
  static constexpr IID kIid = MakeGuid("6724775E-6230-48C0-A1A2-3325A72DAF6B");

  // 1
  virtual HRESULT Reserved1() = 0;
  // 2: writes the whole answer: "302 Found"-style status line, header text of
  // "Name: value" lines (CRLF or LF separated; null for none) and the body,
  // sent as UTF-8. Headers added before are sent too.
  virtual HRESULT WriteResponse(BSTR status_line, BSTR headers, BSTR body) = 0;
  // 3: the request body as an object that answers ISequentialStream; each call
  // gives a new stream that reads from the start. The caller releases it.
  virtual HRESULT GetRequestStream(IUnknown** stream) = 0;
  // 4, 5
  virtual HRESULT Reserved4() = 0;
  virtual HRESULT Reserved5() = 0;
  // 6: writes the whole answer: Content-Type (replacing one added before; none
  // when empty), status line and `length` bytes of body.
  virtual HRESULT SendResponse(BSTR content_type, BSTR status_line, const char* body,
                               ULONG length) = 0;
  // 7: answers a failed request with its error text as plain text under the
  // status line. With `escape` set, control characters of the text other than
  // tab and line breaks are written as \xNN. A plain-text answer shows no title.
  virtual HRESULT SendError(BSTR title, BSTR text, BSTR status_line, BOOL escape) = 0;
  // 8: a server variable (names in any case). `max_length` is the caller's size
  // hint (0: none); the host hands out the whole value whatever it says, since
  // values such as cookies run longer than the 200 characters callers pass.
  // An unknown name, or HTTP_<NAME> for a header the request lacks, fails with
  // HRESULT_FROM_WIN32(ERROR_INVALID_INDEX) and leaves *value null.
  virtual HRESULT GetServerVariable(BSTR name, BSTR* value, ULONG max_length) = 0;
  // 9: adds one response header. A name that is no HTTP token, or a CR, LF or
  // NUL in the value, gives E_INVALIDARG.
  virtual HRESULT AddHeader(BSTR name, BSTR value) = 0;
  // 10
  virtual HRESULT Reserved10() = 0;
  // 11: the request's Content-Type (empty when it has none).
  virtual HRESULT GetContentType(BSTR* value) = 0;
  // 12
  virtual HRESULT Reserved12() = 0;
  // 13: the raw query string, undecoded, without the '?'.
  virtual HRESULT GetQueryString(BSTR* value) = 0;
  // 14: the request method.
  virtual HRESULT GetMethod(BSTR* value) = 0;
  // 15: the decoded path of the request URL.
  virtual HRESULT GetPathInfo(BSTR* value) = 0;
  // 16: the path mapped into the file system; always empty here.
  virtual HRESULT GetPathTranslated(BSTR* value) = 0;
  // 17, 18: the response status code (200 until set); 100 to 599 are valid.
  virtual HRESULT GetStatus(LONG* code) = 0;
  virtual HRESULT SetStatus(LONG code) = 0;
  // 19
  virtual HRESULT Reserved19() = 0;
  // 20: non-zero while the client is connected. May be called from any thread.
  virtual HRESULT IsClientConnected(LONG* connected) = 0;
  // 21, 22
  virtual HRESULT Reserved21() = 0;
  virtual HRESULT Reserved22() = 0;

 protected:
  ~IWSInOut() = default;
};

struct IECB : IWSInOut {
  static constexpr IID kIid = MakeGuid("BDC5B0E5-2799-4221-8696-C4590769E616");

  // 23: called under the kernel's serial context only.
  virtual HRESULT Reserved23(IUnknown* argument) = 0;
  // 24, 25
  virtual HRESULT Reserved24() = 0;
  virtual HRESULT Reserved25() = 0;

 protected:
  ~IECB() = default;
};

// A list of texts handed across the channel by pointer: `count` BSTRs in an
// array from std::malloc. The holder frees it with ClearTextList.
struct WSTextList {
  BSTR* texts = nullptr;
  ULONG count = 0;
};

inline void ClearTextList(WSTextList* list) {
  for (ULONG i = 0; i < list->count; ++i) SysFreeString(list->texts[i]);
  std::free(list->texts);
  *list = {};
}

struct IWSInOutInternal : IUnknown {
  static constexpr IID kIid = MakeGuid("02BD59FB-DBA6-4568-9B44-18118A367AFF");

  // 1, 2
  virtual HRESULT ReservedInternal1() = 0;
  virtual HRESULT ReservedInternal2() = 0;
  // 3: adds to `reasons` why the request must not run; a request runs only
  // when the list stays empty. This host never refuses one.
  virtual HRESULT GetRequestRefusals(WSTextList* reasons) = 0;
  // 4
  virtual HRESULT ReservedInternal4() = 0;

 protected:
  ~IWSInOutInternal() = default;
};

// The same server variables without the UTF-16 round trip, for readers of
// long values such as the Cookie header on every request.
struct IWSServerText : IUnknown {
  static constexpr IID kIid = MakeGuid("3F1C2B7A-5D64-4E8B-9A0F-6C21D4E7B915");

  // 1: the server variable `name` (upper case) as GetServerVariable answers
  // it, but as UTF-8 in a byte BSTR (SysStringByteLen bytes) that the caller
  // owns: the same text GetServerVariable's gives back as UTF-8, malformed
  // sequences replaced alike. Fails as GetServerVariable does.
  virtual HRESULT GetServerVariableUtf8(const char* name, BSTR* value) = 0;

 protected:
  ~IWSServerText() = default;
};

struct IWSRequestStatus : IUnknown {
  static constexpr IID kIid = MakeGuid("72CA7DE9-8F40-4F1D-85FF-021EC69FA0A1");

  // 1: the request's status record. It belongs to the request object and
  // lives as long as it; callers never free it.
  virtual HRESULT GetStatusRecord(RequestStatusRecord** record) = 0;

 protected:
  ~IWSRequestStatus() = default;
};
