// HostRequest: the host's request object, one per HTTP request. The engine
// and the libraries read the request and write its answer through IECB (and
// so IWSInOut); the server fills it from the connection, hands it to the
// request handler and sends what was written.
#pragma once

#include "com/comobject.h"
#include "com/comptr.h"
#include "com/serviceprovider.h"
#include "host/answerhold.h"
#include "host/httptext.h"
#include "host/requestbody.h"
#include "host/wsinout.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A request body as handed to the request object: text given whole, or a
// body the server gathered (in memory or in a file).
class BodyInput {
 public:
  BodyInput() = default;
  BodyInput(const char* text) : BodyInput(std::string(text)) {}
  BodyInput(std::string text) : body_(RequestBody::FromText(std::move(text))) {}
  BodyInput(std::shared_ptr<const RequestBody> body) : body_(std::move(body)) {}

  // The body; an empty one when none was given.
  std::shared_ptr<const RequestBody> Get() const {
    return body_ ? body_ : RequestBody::FromText(std::string());
  }

 private:
  std::shared_ptr<const RequestBody> body_;
};

// What the server knows of a request when it hands it over.
struct HostRequestInput {
  std::string method;
  std::string path;                 // decoded path of the URL
  std::string query;                // raw query string, without the '?'
  std::vector<HttpHeader> headers;  // in arrival order
  std::string remote_address;       // numeric IPv4 or IPv6 text
  std::uint16_t remote_port = 0;
  std::string local_address;
  std::uint16_t local_port = 0;
  BodyInput body;
  // The server's working folder, as the server variable REPLICATIONDIRECTORY.
  std::string server_directory;
  // Whether the client still holds the connection; asked under the request's
  // lock, never after Finish. Empty: always connected.
  std::function<bool()> client_connected;
};

// The answer as written through the request object.
struct HostResponse {
  int status = 200;
  std::vector<HttpHeader> headers;
  std::string body;
  std::chrono::milliseconds hold{0};  // how long the answer waits before it goes out
};

class HostRequest : public ComObjectRoot,
                    public IECB,
                    public IWSInOutInternal,
                    public IWSRequestStatus,
                    public IWSServerText,
                    public IServiceProvider,
                    public IAnswerHold {
 public:
  using Interfaces = ComInterfaces<IECB, IWSInOut, IWSInOutInternal, IWSRequestStatus,
                                   IWSServerText, IServiceProvider, IAnswerHold>;

  // Null only when out of memory.
  static ComPtr<ComObject<HostRequest>> Create(HostRequestInput input);

  // Ends the request and gives its answer. From then on the client counts as
  // gone for anyone who still holds the object.
  HostResponse Finish();

  // IWSInOut
  HRESULT Reserved1() override;
  HRESULT WriteResponse(BSTR status_line, BSTR headers, BSTR body) override;
  HRESULT GetRequestStream(IUnknown** stream) override;
  HRESULT Reserved4() override;
  HRESULT Reserved5() override;
  HRESULT SendResponse(BSTR content_type, BSTR status_line, const char* body,
                       ULONG length) override;
  HRESULT SendError(BSTR title, BSTR text, BSTR status_line, BOOL escape) override;
  HRESULT GetServerVariable(BSTR name, BSTR* value, ULONG max_length) override;
  HRESULT AddHeader(BSTR name, BSTR value) override;
  HRESULT Reserved10() override;
  HRESULT GetContentType(BSTR* value) override;
  HRESULT Reserved12() override;
  HRESULT GetQueryString(BSTR* value) override;
  HRESULT GetMethod(BSTR* value) override;
  HRESULT GetPathInfo(BSTR* value) override;
  HRESULT GetPathTranslated(BSTR* value) override;
  HRESULT GetStatus(LONG* code) override;
  HRESULT SetStatus(LONG code) override;
  HRESULT Reserved19() override;
  HRESULT IsClientConnected(LONG* connected) override;
  HRESULT Reserved21() override;
  HRESULT Reserved22() override;

  // IECB
  HRESULT Reserved23(IUnknown* argument) override;
  HRESULT Reserved24() override;
  HRESULT Reserved25() override;

  // IWSInOutInternal
  HRESULT ReservedInternal1() override;
  HRESULT ReservedInternal2() override;
  HRESULT GetRequestRefusals(WSTextList* reasons) override;
  HRESULT ReservedInternal4() override;

  // IWSRequestStatus
  HRESULT GetStatusRecord(RequestStatusRecord** record) override;

  // IWSServerText
  HRESULT GetServerVariableUtf8(const char* name, BSTR* value) override;

  // IServiceProvider: the host offers no services yet.
  HRESULT QueryService(REFGUID service, REFIID riid, void** ppv) override;

  // IAnswerHold
  HRESULT HoldAnswer(ULONG milliseconds) override;

 protected:
  explicit HostRequest(HostRequestInput input);
  ~HostRequest();

 private:
  // The value of a server variable named in upper case, in the request or in
  // `scratch`; nothing when unknown.
  std::optional<std::string_view> ServerVariable(std::string_view name, std::string& scratch) const;
  // Copies a request text out as a new BSTR.
  static HRESULT CopyOut(std::string_view text, BSTR* out);
  // Writes the whole answer once. `content_type` replaces any added before.
  HRESULT Answer(BSTR status_line, std::optional<std::string> content_type,
                 std::vector<HttpHeader> headers, std::string body);
  // Whether the client is still there; called under the object lock.
  bool ConnectedLocked() const;

  // The body and the connection probe are moved out of the input first.
  const std::shared_ptr<const RequestBody> body_;
  std::function<bool()> client_connected_;  // under the object lock
  const HostRequestInput input_;
  // HTTP_<NAME> variables of the request headers, first appearance first.
  const std::vector<HttpHeader> http_variables_;
  RequestStatusRecord record_{};

  // Under the object lock: the answer may be asked about from other threads.
  HostResponse response_;
  bool written_ = false;
  bool finished_ = false;
};
