/*
 * Serves one HTTP request to the engine: getters read an input that is fixed at construction and
 * so need no lock, while the answer is built up in response_ under the object lock. WriteResponse,
 * SendResponse and SendError all end in Answer, which succeeds once; after that, headers and
 * status can no longer be changed. Server variables are looked up by a name that VariableName has
 * first brought to upper case. Finish moves the answer out to the server, and later attempts to
 * write one fail.
 */
#include "host/hostrequest.h"

#include "host/bodystream.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Lets a caller tell an unknown name from a known variable with empty text, such as
// PATH_TRANSLATED.
constexpr HRESULT kUnknownVariable = HRESULT_FROM_WIN32(ERROR_INVALID_INDEX);

// A character of a variable name: ASCII letters upper-cased, a unit past
// ASCII '?', which no variable name holds.
char VariableChar(char16_t unit) {
  if (unit >= u'a' && unit <= u'z') return static_cast<char>(unit - u'a' + 'A');
  return unit < 0x80 ? static_cast<char>(unit) : '?';
}

// "HTTP_X_OVT_UX" for "X-OVT-UX". Names with characters other than letters,
// digits and '-' get no variable: "X_OVT_UX" must not pass for "X-OVT-UX"
// behind a proxy that filters only the dashed form.
std::optional<std::string> HttpVariableName(std::string_view header) {
  auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
  };
  // The empty name needs its own test, because all_of is true for an empty range and would let a
  // bare "HTTP_" through.
  if (header.empty() || !std::all_of(header.begin(), header.end(), plain)) return std::nullopt;
  std::string name = "HTTP_" + std::string(header);
  for (char& c : name) c = c == '-' ? '_' : VariableChar(static_cast<unsigned char>(c));
  return name;
}

// One variable per header name; repeated headers joined as HTTP joins them.
std::vector<HttpHeader> HttpVariables(const std::vector<HttpHeader>& headers) {
  std::vector<HttpHeader> variables;
  for (const HttpHeader& header : headers) {
    std::optional<std::string> name = HttpVariableName(header.name);
    if (!name) continue;
    auto same = std::find_if(variables.begin(), variables.end(),
                             [&](const HttpHeader& v) { return v.name == *name; });
    if (same == variables.end()) {
      variables.push_back({std::move(*name), header.value});
    } else {
      // Two "X-A" headers with "1" and "2" become "1, 2"; cookies take "; ", the separator between
      // pairs within a Cookie header.
      same->value += *name == "HTTP_COOKIE" ? "; " : ", ";
      same->value += header.value;
    }
  }
  return variables;
}

// A name asked for, in the variables' characters, without allocating for
// the usual short name.
class VariableName {
 public:
  template <typename Char>
  explicit VariableName(std::basic_string_view<Char> name) {
    // Up to 64 characters fit in room_; a name of 65 goes to long_.
    char* out = name.size() <= room_.size() ? room_.data() : long_.assign(name.size(), '\0').data();
    // A char past ASCII becomes a unit of 0x80 or more whether char is signed or not (0xC3 gives
    // 0xFFC3 or 0x00C3), so it ends as '?'.
    for (std::size_t i = 0; i < name.size(); ++i) out[i] = VariableChar(name[i]);
    view_ = {out, name.size()};
  }
  // view_ points into the object's own storage, so a copy would refer to the original's.
  VariableName(const VariableName&) = delete;
  VariableName& operator=(const VariableName&) = delete;

  std::string_view View() const { return view_; }

 private:
  std::array<char, 64> room_;
  std::string long_;
  std::string_view view_;
};

// The first header of that name wins. The pointer leads into `headers` and is valid only as long
// as they are.
const std::string* FindHeader(const std::vector<HttpHeader>& headers, std::string_view name) {
  for (const HttpHeader& header : headers) {
    if (EqualsIgnoreCase(header.name, name)) return &header.value;
  }
  return nullptr;
}

// The host part of the Host header ("[::1]" of "[::1]:8080"), else the
// local address.
std::string_view ServerName(const HostRequestInput& input) {
  const std::string* host = FindHeader(input.headers, "Host");
  if (!host || host->empty()) return input.local_address;
  const std::string_view text = *host;
  // Without a closing bracket find gives npos, and npos + 1 is 0, so "[::1" yields an empty name.
  if (text.front() == '[') return text.substr(0, text.find(']') + 1);
  // "example:8080" gives "example"; without a colon the whole text is taken.
  return text.substr(0, text.find(':'));
}

std::string_view ContentType(const HostRequestInput& input) {
  const std::string* type = FindHeader(input.headers, "Content-Type");
  return type ? std::string_view(*type) : std::string_view();
}

// Control characters other than tab and line breaks as \xNN.
std::string EscapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // As a signed char, a UTF-8 byte such as 0xC3 would be negative, pass the test for less than
    // 0x20 and be escaped.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7f) {
      out += fmt::format("\\x{:02X}", byte);
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

ComPtr<ComObject<HostRequest>> HostRequest::Create(HostRequestInput input) {
  return ComObject<HostRequest>::Create(std::move(input));
}

// Members are initialized in the order the class declares them, not the order written here. body_
// and client_connected_ must stay declared before input_, which takes the rest of the input, and
// http_variables_ after it, since it is built from input_.headers.
HostRequest::HostRequest(HostRequestInput input)
    : body_(input.body.Get()),
      client_connected_(std::move(input.client_connected)),
      input_(std::move(input)),
      http_variables_(HttpVariables(input_.headers)) {
  InitializeCriticalSection(&record_.lock);
  record_.lock_name = "ovthost (RequestStatusRecord)";
}

HostRequest::~HostRequest() {
  // The values are released while the record's lock still exists.
  ReleaseStatusValues(record_);
  DeleteCriticalSection(&record_.lock);
}

// Moves the answer out, so it is to be called once. Dropping the probe also frees whatever it
// captured, even if someone keeps the request object longer.
HostResponse HostRequest::Finish() {
  const auto lock = LockObject();
  finished_ = true;
  client_connected_ = nullptr;
  return std::move(response_);
}

HRESULT HostRequest::Reserved1() { return E_NOTIMPL; }
HRESULT HostRequest::Reserved4() { return E_NOTIMPL; }
HRESULT HostRequest::Reserved5() { return E_NOTIMPL; }
HRESULT HostRequest::Reserved10() { return E_NOTIMPL; }
HRESULT HostRequest::Reserved12() { return E_NOTIMPL; }
HRESULT HostRequest::Reserved19() { return E_NOTIMPL; }
HRESULT HostRequest::Reserved21() { return E_NOTIMPL; }
HRESULT HostRequest::Reserved22() { return E_NOTIMPL; }
HRESULT HostRequest::Reserved23(IUnknown*) { return E_NOTIMPL; }
HRESULT HostRequest::Reserved24() { return E_NOTIMPL; }
HRESULT HostRequest::Reserved25() { return E_NOTIMPL; }
HRESULT HostRequest::ReservedInternal1() { return E_NOTIMPL; }
HRESULT HostRequest::ReservedInternal2() { return E_NOTIMPL; }
HRESULT HostRequest::ReservedInternal4() { return E_NOTIMPL; }

// Passes no content type, so a Content-Type set through AddHeader stays beside those in `headers`.
HRESULT HostRequest::WriteResponse(BSTR status_line, BSTR headers, BSTR body) {
  std::optional<std::vector<HttpHeader>> parsed = ParseHeaderLines(Utf8FromBstr(headers));
  if (!parsed) return E_INVALIDARG;
  return Answer(status_line, std::nullopt, std::move(*parsed), Utf8FromBstr(body));
}

HRESULT HostRequest::GetRequestStream(IUnknown** stream) {
  if (!stream) return E_POINTER;
  // Each call creates a stream of its own on the shared body; Detach hands the reference to the
  // caller.
  ComPtr<ISequentialStream> body = BodyStream::Create(body_);
  *stream = body.Detach();
  return *stream ? S_OK : E_OUTOFMEMORY;
}

HRESULT HostRequest::SendResponse(BSTR content_type, BSTR status_line, const char* body,
                                  ULONG length) {
  // A null body is accepted only as an empty one.
  if (!body && length != 0) return E_POINTER;
  return Answer(status_line, Utf8FromBstr(content_type), {}, std::string(body, length));
}

// The title is ignored. The text goes out as plain text, and "nosniff" keeps browsers from
// guessing another type such as HTML. `escape` affects control characters only: the byte 0x1B
// becomes the four characters \x1B, while "<" stays as it is.
HRESULT HostRequest::SendError(BSTR, BSTR text, BSTR status_line, BOOL escape) {
  std::string body = Utf8FromBstr(text);
  if (escape) body = EscapeControls(body);
  return Answer(status_line, "text/plain; charset=utf-8", {{"X-Content-Type-Options", "nosniff"}},
                std::move(body));
}

// The length limit is ignored; the whole value is returned.
HRESULT HostRequest::GetServerVariable(BSTR name, BSTR* value, ULONG) {
  if (!value) return E_POINTER;
  *value = nullptr;
  const VariableName upper(BstrView(name));
  // Must outlive `text`, which may be a view into it.
  std::string scratch;
  const std::optional<std::string_view> text = ServerVariable(upper.View(), scratch);
  if (!text) return kUnknownVariable;
  return CopyOut(*text, value);
}

HRESULT HostRequest::GetServerVariableUtf8(const char* name, BSTR* value) {
  if (!value) return E_POINTER;
  *value = nullptr;
  if (!name) return kUnknownVariable;
  const VariableName upper{std::string_view(name)};
  std::string scratch;
  const std::optional<std::string_view> text = ServerVariable(upper.View(), scratch);
  if (!text) return kUnknownVariable;
  *value = ByteBstrFromUtf8(*text);
  return *value ? S_OK : E_OUTOFMEMORY;
}

// Appends without replacing, so the same name can be added twice. Once the answer is written, the
// header is refused.
HRESULT HostRequest::AddHeader(BSTR name, BSTR value) {
  HttpHeader header{Utf8FromBstr(name), Utf8FromBstr(value)};
  if (!IsHeaderName(header.name) || !IsHeaderValue(header.value)) return E_INVALIDARG;
  const auto lock = LockObject();
  if (written_) return E_UNEXPECTED;
  response_.headers.push_back(std::move(header));
  return S_OK;
}

HRESULT HostRequest::GetContentType(BSTR* value) { return CopyOut(ContentType(input_), value); }
HRESULT HostRequest::GetQueryString(BSTR* value) { return CopyOut(input_.query, value); }
HRESULT HostRequest::GetMethod(BSTR* value) { return CopyOut(input_.method, value); }
HRESULT HostRequest::GetPathInfo(BSTR* value) { return CopyOut(input_.path, value); }
HRESULT HostRequest::GetPathTranslated(BSTR* value) { return CopyOut({}, value); }

// Before an answer is written this is 200 or the code given to SetStatus, afterwards the code of
// the answer's status line.
HRESULT HostRequest::GetStatus(LONG* code) {
  if (!code) return E_POINTER;
  const auto lock = LockObject();
  *code = response_.status;
  return S_OK;
}

// The code set here lasts only until an answer is written, as Answer takes the status from its own
// status line.
HRESULT HostRequest::SetStatus(LONG code) {
  if (code < 100 || code > 599) return E_INVALIDARG;
  const auto lock = LockObject();
  if (written_) return E_UNEXPECTED;
  response_.status = code;
  return S_OK;
}

HRESULT HostRequest::IsClientConnected(LONG* connected) {
  if (!connected) return E_POINTER;
  const auto lock = LockObject();
  *connected = ConnectedLocked() ? 1 : 0;
  return S_OK;
}

// Succeeds without touching the list, so the host adds no reasons of its own.
HRESULT HostRequest::GetRequestRefusals(WSTextList* reasons) { return reasons ? S_OK : E_POINTER; }

// The record is part of this object, so the pointer is good only while the caller keeps the
// request alive.
HRESULT HostRequest::GetStatusRecord(RequestStatusRecord** record) {
  if (!record) return E_POINTER;
  *record = &record_;
  return S_OK;
}

HRESULT HostRequest::QueryService(REFGUID, REFIID, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  return E_NOINTERFACE;
}

// Allowed before or after the answer is written, and the last call counts. After Finish the
// response has already been moved out, so a hold could no longer reach the server.
HRESULT HostRequest::HoldAnswer(ULONG milliseconds) {
  const auto lock = LockObject();
  if (finished_) return E_UNEXPECTED;
  response_.hold = std::chrono::milliseconds(milliseconds);
  return S_OK;
}

// Names are compared exactly, so callers pass them through VariableName first. The view points
// into the request, a literal or `scratch`, and is valid only while its source is.
std::optional<std::string_view> HostRequest::ServerVariable(std::string_view name,
                                                            std::string& scratch) const {
  using Text = std::string HostRequestInput::*;
  static constexpr std::pair<std::string_view, Text> kTexts[] = {
      {"REQUEST_METHOD", &HostRequestInput::method},
      {"QUERY_STRING", &HostRequestInput::query},
      {"PATH_INFO", &HostRequestInput::path},
      {"REMOTE_ADDR", &HostRequestInput::remote_address},
      {"LOCAL_ADDR", &HostRequestInput::local_address},
      {"REPLICATIONDIRECTORY", &HostRequestInput::server_directory},
  };
  for (const auto& [known, text] : kTexts) {
    if (name == known) return input_.*text;
  }
  if (name == "PATH_TRANSLATED") return std::string_view();
  if (name == "HTTPS") return "off";
  if (name == "CONTENT_TYPE") return ContentType(input_);
  if (name == "SERVER_NAME") return ServerName(input_);
  // The assignment yields `scratch` itself, so the view refers to the caller's string and not to a
  // temporary.
  if (name == "REMOTE_PORT") return scratch = std::to_string(input_.remote_port);
  if (name == "SERVER_PORT") return scratch = std::to_string(input_.local_port);
  // Counts the body actually held, so the value is there even when the client sent no
  // Content-Length header.
  if (name == "CONTENT_LENGTH") return scratch = std::to_string(body_->View().size());
  if (name == "ALL_HTTP") {
    // One "NAME:value" line per variable, such as "HTTP_ACCEPT:text/html". Appending relies on
    // `scratch` arriving empty.
    for (const HttpHeader& variable : http_variables_) {
      scratch.append(variable.name).append(":").append(variable.value).append("\n");
    }
    return scratch;
  }
  for (const HttpHeader& variable : http_variables_) {
    if (variable.name == name) return variable.value;
  }
  return std::nullopt;
}

HRESULT HostRequest::CopyOut(std::string_view text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = BstrFromUtf8(text);
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT HostRequest::Answer(BSTR status_line, std::optional<std::string> content_type,
                            std::vector<HttpHeader> headers, std::string body) {
  // The status line and content type are checked before anything changes, so after E_INVALIDARG
  // the caller can still write another answer.
  const std::optional<int> status = ParseStatusLine(Utf8FromBstr(status_line));
  if (!status) return E_INVALIDARG;
  if (content_type && !IsHeaderValue(*content_type)) return E_INVALIDARG;
  const auto lock = LockObject();
  // Tested before the connection, so a second answer gets E_UNEXPECTED even when the client has
  // gone.
  if (written_) return E_UNEXPECTED;
  if (!ConnectedLocked()) return HRESULT_CLIENT_CLOSED;
  std::vector<HttpHeader>& all = response_.headers;
  if (content_type) {
    // Removes every Content-Type added so far, in any letter case, so that the answer carries just
    // one. An empty content type removes them and adds none.
    std::erase_if(all,
                  [](const HttpHeader& h) { return EqualsIgnoreCase(h.name, "Content-Type"); });
    if (!content_type->empty()) all.push_back({"Content-Type", std::move(*content_type)});
  }
  // Headers added earlier keep their place ahead of these, and equal names are not merged.
  all.insert(all.end(), std::make_move_iterator(headers.begin()),
             std::make_move_iterator(headers.end()));
  response_.status = *status;
  response_.body = std::move(body);
  written_ = true;
  return S_OK;
}

bool HostRequest::ConnectedLocked() const {
  // Comes first because Finish clears the probe, and an empty probe would otherwise count as
  // connected.
  if (finished_) return false;
  return !client_connected_ || client_connected_();
}
