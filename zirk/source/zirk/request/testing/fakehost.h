// Test doubles of the host's request object: they answer from plain fields
// and record what the engine does with them. Operations that only pass
// through answer their own operation number as a success code, so a test
// sees which operation arrived.
#pragma once

#include "com/bstr.h"
#include "com/comobject.h"
#include "com/serviceprovider.h"
#include "host/statusrecord.h"
#include "host/wsinout.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace TestingHost {

struct Answer {
  std::string content_type;
  std::string status_line;
  std::string body;
  bool error = false;
};

// IWSInOut over fields; `Channel` is IWSInOut or IECB.
template <class Channel>
class FakeChannel : public ComObjectRoot, public Channel {
 public:
  std::map<std::string, std::string> variables;
  std::string query;
  std::string method = "GET";
  std::string path = "/";
  std::string content_type;
  LONG status = 200;
  LONG connected = 1;
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<Answer> answers;
  std::vector<std::string> calls;  // pass-through operations, with arguments
  std::vector<ULONG> length_hints;
  HRESULT add_header_result = S_OK;
  HRESULT send_result = S_OK;  // of the answer operations

  HRESULT Reserved1() override { return Pass(1); }
  HRESULT WriteResponse(BSTR status_line, BSTR header_text, BSTR body) override {
    answers.push_back({Utf8FromBstr(header_text), Utf8FromBstr(status_line), Utf8FromBstr(body)});
    return send_result;
  }
  HRESULT GetRequestStream(IUnknown** stream) override {
    *stream = nullptr;
    return Pass(3);
  }
  HRESULT Reserved4() override { return Pass(4); }
  HRESULT Reserved5() override { return Pass(5); }
  HRESULT SendResponse(BSTR type, BSTR status_line, const char* body, ULONG length) override {
    answers.push_back({Utf8FromBstr(type), Utf8FromBstr(status_line), std::string(body, length)});
    return send_result;
  }
  HRESULT SendError(BSTR, BSTR text, BSTR status_line, BOOL) override {
    answers.push_back({"", Utf8FromBstr(status_line), Utf8FromBstr(text), true});
    return send_result;
  }
  HRESULT GetServerVariable(BSTR name, BSTR* value, ULONG max_length) override {
    length_hints.push_back(max_length);
    *value = nullptr;
    const auto found = variables.find(Utf8FromBstr(name));
    if (found == variables.end()) return HRESULT_FROM_WIN32(ERROR_INVALID_INDEX);
    *value = BstrFromUtf8(found->second);
    return S_OK;
  }
  HRESULT AddHeader(BSTR name, BSTR value) override {
    if (FAILED(add_header_result)) return add_header_result;
    headers.emplace_back(Utf8FromBstr(name), Utf8FromBstr(value));
    return S_OK;
  }
  HRESULT Reserved10() override { return Pass(10); }
  HRESULT GetContentType(BSTR* value) override { return Text(content_type, value); }
  HRESULT Reserved12() override { return Pass(12); }
  HRESULT GetQueryString(BSTR* value) override { return Text(query, value); }
  HRESULT GetMethod(BSTR* value) override { return Text(method, value); }
  HRESULT GetPathInfo(BSTR* value) override { return Text(path, value); }
  HRESULT GetPathTranslated(BSTR* value) override { return Text("", value); }
  HRESULT GetStatus(LONG* code) override {
    *code = status;
    return S_OK;
  }
  HRESULT SetStatus(LONG code) override {
    status = code;
    return S_OK;
  }
  HRESULT Reserved19() override { return Pass(19); }
  HRESULT IsClientConnected(LONG* value) override {
    *value = connected;
    return S_OK;
  }
  HRESULT Reserved21() override { return Pass(21); }
  HRESULT Reserved22() override { return Pass(22); }

  std::string Header(const std::string& name) const {
    for (const auto& [n, v] : headers) {
      if (n == name) return v;
    }
    return "<none>";
  }

 protected:
  HRESULT Pass(int op, const std::string& argument = "") {
    calls.push_back(std::to_string(op) + argument);
    return static_cast<HRESULT>(op);
  }

 private:
  static HRESULT Text(const std::string& text, BSTR* value) {
    *value = BstrFromUtf8(text);
    return S_OK;
  }
};

// A host with the request channel only.
class PlainHost : public FakeChannel<IWSInOut> {
 public:
  using Interfaces = ComInterfaces<IWSInOut>;
};

// A host with IECB, the internal interface, a status record and services.
class FullHost : public FakeChannel<IECB>,
                 public IWSInOutInternal,
                 public IWSRequestStatus,
                 public IServiceProvider {
 public:
  using Interfaces =
      ComInterfaces<IECB, IWSInOut, IWSInOutInternal, IWSRequestStatus, IServiceProvider>;

  std::vector<std::string> refusals;  // what GetRequestRefusals reports
  RequestStatusRecord record{};
  int record_requests = 0;
  IUnknown* service = nullptr;  // what QueryService hands out (not counted)

  // The record as the host keeps it, from its request's start to its end.
  FullHost() {
    InitializeCriticalSection(&record.lock);
    record.lock_name = "fake host (RequestStatusRecord)";
  }
  ~FullHost() {
    ReleaseStatusValues(record);
    DeleteCriticalSection(&record.lock);
  }

  HRESULT Reserved23(IUnknown* argument) override {
    return Pass(23, argument != nullptr ? "(object)" : "(null)");
  }
  HRESULT Reserved24() override { return Pass(24); }
  HRESULT Reserved25() override { return Pass(25); }
  HRESULT ReservedInternal1() override { return Pass(101); }
  HRESULT ReservedInternal2() override { return Pass(102); }
  HRESULT GetRequestRefusals(WSTextList* reasons) override {
    reasons->texts = static_cast<BSTR*>(std::calloc(refusals.size() + 1, sizeof(BSTR)));
    for (const std::string& refusal : refusals)
      reasons->texts[reasons->count++] = BstrFromUtf8(refusal);
    return S_OK;
  }
  HRESULT ReservedInternal4() override { return Pass(104); }
  HRESULT GetStatusRecord(RequestStatusRecord** out) override {
    ++record_requests;
    *out = &record;
    return S_OK;
  }
  HRESULT QueryService(REFGUID, REFIID, void** ppv) override {
    *ppv = service;
    return service != nullptr ? S_OK : E_NOINTERFACE;
  }
};

// A FullHost that hands out its server variables as UTF-8 too, as ovthost's
// request does.
class Utf8Host : public FullHost, public IWSServerText {
 public:
  using Interfaces = ComInterfaces<IECB, IWSInOut, IWSInOutInternal, IWSRequestStatus,
                                   IServiceProvider, IWSServerText>;

  HRESULT GetServerVariableUtf8(const char* name, BSTR* value) override {
    *value = nullptr;
    const auto found = variables.find(name);
    if (found == variables.end()) return HRESULT_FROM_WIN32(ERROR_INVALID_INDEX);
    *value = ByteBstrFromUtf8(found->second);
    return S_OK;
  }
};

template <class Host>
ComPtr<ComObject<Host>> MakeHost() {
  return ComObject<Host>::Create();
}

}  // namespace TestingHost
