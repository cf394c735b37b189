#include "host/server.h"

#include "connections/librarylog.h"
#include "host/framing.h"
#include "host/hostrequest.h"
#include "host/requestbody.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>

namespace {

// Bounds the request line and headers of one request.
constexpr std::size_t kConnectionMemory = std::size_t{64} << 10;
// What a client told that the host is busy waits before it tries again.
constexpr int kBusyRetrySeconds = 5;

LibraryLog library_log{"ovthost"};

// Why a body is not handed over.
enum class Dropped { kNo, kTooLarge, kOverBudget, kNotKept };

// What one request gathers before it is handed over.
struct Endpoint {
  std::string address;
  std::uint16_t port = 0;
};

struct PendingRequest {
  std::string target;         // the request target in origin-form: path and raw query
  std::string absolute_path;  // the path of an absolute-form target
  std::vector<HttpHeader> headers;
  std::optional<BodyCollector> body;  // from the head on, when there is one
  bool headers_seen = false;
  Dropped dropped = Dropped::kNo;
  std::optional<HostResponse> held;  // the answer, while the connection is parked
  std::optional<Endpoint> local;     // this side, when the connection has no record
};

// What the host keeps of a connection for all its requests besides its
// head deadline: both ends, asked of its socket once. Only the thread
// serving the connection touches them.
struct HostConnection : ConnectionRecord {
  std::optional<Endpoint> local;
  std::optional<Endpoint> remote;
};

ConnectionRecord* NewHostConnection() noexcept { return new (std::nothrow) HostConnection; }

// Null when the connection's record could not be made when it opened.
HostConnection* RecordOf(MHD_Connection* connection) {
  return static_cast<HostConnection*>(ConnectionPolicy::RecordOf(connection));
}

Endpoint DescribeEndpoint(const sockaddr* address) {
  char text[INET6_ADDRSTRLEN] = "";
  if (address->sa_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    return {text, ntohs(in->sin_port)};
  }
  if (address->sa_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
    inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
    return {text, ntohs(in6->sin6_port)};
  }
  return {};
}

int SocketOf(MHD_Connection* connection) {
  const auto* socket = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  return socket ? socket->connect_fd : -1;
}

Endpoint LocalEndpoint(int fd) {
  sockaddr_storage local{};
  socklen_t length = sizeof local;
  if (fd < 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) return {};
  return DescribeEndpoint(reinterpret_cast<const sockaddr*>(&local));
}

// The local endpoint of the request's connection (the Host check and the
// request's variables both need it).
const Endpoint& LocalEndpointOf(MHD_Connection* connection, PendingRequest* pending) {
  HostConnection* record = RecordOf(connection);
  std::optional<Endpoint>& local = record ? record->local : pending->local;
  if (!local) local = LocalEndpoint(SocketOf(connection));
  return *local;
}

std::optional<Endpoint> RemoteEndpoint(MHD_Connection* connection) {
  const auto* client = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (!client || !client->client_addr) return std::nullopt;
  return DescribeEndpoint(client->client_addr);
}

std::optional<Endpoint> RemoteEndpointOf(MHD_Connection* connection) {
  HostConnection* record = RecordOf(connection);
  if (!record) return RemoteEndpoint(connection);
  if (!record->remote) record->remote = RemoteEndpoint(connection);
  return record->remote;
}

// The peer has not hung up: no hang-up, error or read shutdown is pending.
// Bytes waiting to be read (a pipelined request) leave it connected.
bool PeerConnected(int fd) {
  pollfd entry{fd, POLLIN | POLLRDHUP, 0};
  const int ready = poll(&entry, 1, 0);
  if (ready < 0) return false;
  return (entry.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) == 0;
}

std::vector<HttpHeader> RequestHeaders(MHD_Connection* connection) {
  std::vector<HttpHeader> headers;
  MHD_get_connection_values_n(
      connection, MHD_HEADER_KIND,
      [](void* out, MHD_ValueKind, const char* name, size_t name_size, const char* value,
         size_t value_size) noexcept {
        try {
          static_cast<std::vector<HttpHeader>*>(out)->push_back(
              {std::string(name, name_size), std::string(value ? value : "", value_size)});
          return MHD_YES;
        } catch (...) {
          return MHD_NO;
        }
      },
      &headers);
  return headers;
}

HostRequestInput DescribeRequest(MHD_Connection* connection, const char* path, const char* method,
                                 PendingRequest* pending) {
  HostRequestInput input;
  input.method = method;
  input.path = path;
  const auto question = pending->target.find('?');
  if (question != std::string::npos) input.query = pending->target.substr(question + 1);
  input.headers = std::move(pending->headers);
  if (std::optional<Endpoint> remote = RemoteEndpointOf(connection)) {
    input.remote_address = std::move(remote->address);
    input.remote_port = remote->port;
  }
  const int fd = SocketOf(connection);
  if (fd >= 0) {
    const Endpoint& local = LocalEndpointOf(connection, pending);
    input.local_address = local.address;
    input.local_port = local.port;
    input.client_connected = [fd] { return PeerConnected(fd); };
  }
  return input;
}

HostResponse PlainResponse(int status, std::string_view text) {
  return {status, {{"Content-Type", "text/plain; charset=utf-8"}}, std::string(text) + "\n"};
}

// An answer after which the connection is closed: what follows the head
// on the connection is never read as another request.
HostResponse ClosingResponse(int status, std::string_view text) {
  HostResponse response = PlainResponse(status, text);
  response.headers.push_back({"Connection", "close"});
  return response;
}

HostResponse BusyResponse(HostResponse response) {
  response.headers.push_back({"Retry-After", std::to_string(kBusyRetrySeconds)});
  return response;
}

HostResponse DroppedResponse(Dropped dropped) {
  switch (dropped) {
    case Dropped::kTooLarge:
      return PlainResponse(MHD_HTTP_CONTENT_TOO_LARGE, "request body too large");
    case Dropped::kOverBudget:
      return BusyResponse(PlainResponse(MHD_HTTP_SERVICE_UNAVAILABLE, "too many bodies at once"));
    case Dropped::kNo:
    case Dropped::kNotKept:
      break;
  }
  return PlainResponse(MHD_HTTP_INTERNAL_SERVER_ERROR, "the request body could not be kept");
}

MHD_Result Send(MHD_Connection* connection, const HostResponse& answer) {
  MHD_Response* response = MHD_create_response_from_buffer(
      answer.body.size(), const_cast<char*>(answer.body.data()), MHD_RESPMEM_MUST_COPY);
  if (!response) return MHD_NO;
  for (const HttpHeader& header : answer.headers) {
    // The library refuses the framing headers it writes itself; those stay its own.
    MHD_add_response_header(response, header.name.c_str(), header.value.c_str());
  }
  const MHD_Result queued =
      MHD_queue_response(connection, static_cast<unsigned>(answer.status), response);
  MHD_destroy_response(response);
  return queued;
}

// The body length the request declares, 0 when none; nothing when it is
// past what 64 bits hold.
std::optional<std::uint64_t> DeclaredLength(const std::vector<HttpHeader>& headers) {
  for (const HttpHeader& header : headers) {
    if (!EqualsIgnoreCase(header.name, MHD_HTTP_HEADER_CONTENT_LENGTH)) continue;
    std::uint64_t length = 0;
    const std::string_view digits = header.value;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return length;
  }
  return 0;
}

// Once the head passed its checks, a Transfer-Encoding is "chunked".
bool IsChunked(const std::vector<HttpHeader>& headers) {
  return std::any_of(headers.begin(), headers.end(), [](const HttpHeader& header) {
    return EqualsIgnoreCase(header.name, MHD_HTTP_HEADER_TRANSFER_ENCODING);
  });
}

// Long bodies go below the server folder; the system's temporary folder when
// there is none. Either way their files have no name.
std::string BodyDirectory(const std::string& server_directory) {
  if (!server_directory.empty()) return server_directory;
  const char* temporary = std::getenv("TMPDIR");
  return temporary && *temporary ? temporary : "/tmp";
}

// The socket address to listen on; nothing when `text` is no IP address.
std::optional<sockaddr_storage> ListenAddress(const std::string& text, std::uint16_t port) {
  sockaddr_storage storage{};
  sockaddr_in in{};
  sockaddr_in6 in6{};
  if (inet_pton(AF_INET, text.c_str(), &in.sin_addr) == 1) {
    in.sin_family = AF_INET;
    in.sin_port = htons(port);
    std::memcpy(&storage, &in, sizeof in);
  } else if (inet_pton(AF_INET6, text.c_str(), &in6.sin6_addr) == 1) {
    in6.sin6_family = AF_INET6;
    in6.sin6_port = htons(port);
    std::memcpy(&storage, &in6, sizeof in6);
  } else {
    return std::nullopt;
  }
  return storage;
}

}  // namespace

struct Server::Calls {
  static void* OnTarget(void*, const char* target, MHD_Connection*) noexcept {
    try {
      auto* pending = new PendingRequest;
      pending->target = target;
      EmptyLibraryQuery(target);
      return pending;
    } catch (...) {
      return nullptr;  // the request is then refused
    }
  }

  // The library splits the query into argument records of its own, which
  // fill the connection's memory pool: past about a thousand arguments the
  // pool runs out and the library leaves the connection unanswered. The host
  // passes the raw query on and reads none of those records, so the library
  // is left an empty query to split. It calls OnTarget before it splits, with
  // the target in its own writable buffer.
  static void EmptyLibraryQuery(const char* target) {
    if (char* question = std::strchr(const_cast<char*>(target), '?')) question[1] = '\0';
  }

  static void OnCompleted(void* self, MHD_Connection* connection, void** context,
                          MHD_RequestTerminationCode) noexcept {
    delete static_cast<PendingRequest*>(*context);
    *context = nullptr;
    static_cast<Server*>(self)->connections_.RequestEnded(connection);
  }

  // Called once for the headers, once per piece of body, and once at the end.
  // No exception may unwind through the library's C frames.
  static MHD_Result OnRequest(void* self, MHD_Connection* connection, const char* path,
                              const char* method, const char* version, const char* data,
                              size_t* size, void** context) noexcept {
    try {
      auto* server = static_cast<Server*>(self);
      auto* pending = static_cast<PendingRequest*>(*context);
      if (!pending) return MHD_NO;
      if (!pending->headers_seen) {
        pending->headers_seen = true;
        server->connections_.HeadArrived(connection);
        const std::optional<HostResponse> refusal =
            Admit(server, connection, method, version, path, pending);
        return refusal ? Send(connection, *refusal) : MHD_YES;
      }
      if (*size != 0) {
        Collect(server, pending, std::string_view(data, *size));
        *size = 0;
        return MHD_YES;
      }
      if (pending->held) return Send(connection, *pending->held);  // its hold is over
      if (pending->dropped != Dropped::kNo) {
        return Send(connection, DroppedResponse(pending->dropped));
      }
      if (!pending->absolute_path.empty()) path = pending->absolute_path.c_str();
      HostResponse response = Dispatch(server, connection, path, method, pending);
      if (response.hold.count() > 0) return Hold(server, connection, pending, std::move(response));
      return Send(connection, response);
    } catch (...) {
      return MHD_NO;
    }
  }

  // Checks the head and prepares for the body; the answer when the request
  // is refused. A refusal at this point closes the connection.
  static std::optional<HostResponse> Admit(Server* server, MHD_Connection* connection,
                                           const char* method, const char* version,
                                           const char* path, PendingRequest* pending) {
    pending->headers = RequestHeaders(connection);
    if (std::optional<AbsoluteTarget> absolute = SplitAbsoluteTarget(pending->target)) {
      TakeAbsoluteTarget(*absolute, path, version, pending);
    }
    const RequestHead head{method, pending->target, version, pending->headers};
    if (const std::optional<Refusal> refusal = CheckRequestHead(head)) {
      return ClosingResponse(refusal->status, refusal->reason);
    }
    if (const std::optional<std::string_view> host = HostHeader(pending->headers)) {
      const std::string& local = LocalEndpointOf(connection, pending).address;
      if (!server->allowed_hosts_.Allows(*HostOfHostHeader(*host), local)) {
        return ClosingResponse(MHD_HTTP_BAD_REQUEST, "the Host header names no host served here");
      }
    }
    const std::optional<std::uint64_t> declared = DeclaredLength(pending->headers);
    if (!declared || *declared > server->max_body_) {
      return ClosingResponse(MHD_HTTP_CONTENT_TOO_LARGE, "request body too large");
    }
    if (*declared == 0 && !IsChunked(pending->headers)) return std::nullopt;
    // A declared body takes its whole share now; a chunked one as it comes.
    std::optional<BodyBudget::Share> share = server->body_budget_->Take(*declared);
    if (!share) {
      return BusyResponse(ClosingResponse(MHD_HTTP_SERVICE_UNAVAILABLE, "too many bodies at once"));
    }
    pending->body.emplace(server->body_file_threshold_, server->body_directory_, std::move(*share),
                          *declared);
    return std::nullopt;
  }

  // The target's authority stands in for the Host header, which the checks
  // then read: a request names the one host it asks for. An HTTP/1.1 request
  // without Host stays without, and is refused for it. The library's path
  // is the whole target decoded; its origin-form part starts where the
  // authority ends, as a served name holds no escape.
  static void TakeAbsoluteTarget(const AbsoluteTarget& absolute, std::string_view path,
                                 std::string_view version, PendingRequest* pending) {
    const std::string authority(absolute.authority);
    const auto host = std::find_if(
        pending->headers.begin(), pending->headers.end(),
        [](const HttpHeader& header) { return EqualsIgnoreCase(header.name, "Host"); });
    if (host == pending->headers.end()) {
      if (version == "HTTP/1.0") pending->headers.push_back({"Host", authority});
    } else {
      host->value = authority;
    }
    const std::string_view rest = path.substr(std::min(path.size(), path.find("://") + 3));
    const std::string_view origin_path = rest.substr(std::min(rest.size(), rest.find('/')));
    pending->absolute_path = origin_path.empty() ? "/" : std::string(origin_path);
    pending->target = absolute.origin;
  }

  // Parks the connection until the answer's hold ends; the library then
  // calls OnRequest again, which sends it.
  static MHD_Result Hold(Server* server, MHD_Connection* connection, PendingRequest* pending,
                         HostResponse response) {
    const auto until = std::chrono::steady_clock::now() + response.hold;
    pending->held = std::move(response);
    MHD_suspend_connection(connection);
    // Once the server stops, nothing is held: the answer goes out at once.
    if (!server->held_answers_.Hold(connection, until)) MHD_resume_connection(connection);
    return MHD_YES;
  }

  static void Collect(const Server* server, PendingRequest* pending, std::string_view piece) {
    if (pending->dropped != Dropped::kNo) return;
    // The rest of a dropped body is read and dropped so that the client
    // still gets its answer.
    if (!pending->body || piece.size() > server->max_body_ - pending->body->size()) {
      Drop(pending, Dropped::kTooLarge);
      return;
    }
    switch (pending->body->Append(piece)) {
      case BodyCollector::Result::kKept:
        return;
      case BodyCollector::Result::kOverBudget:
        Drop(pending, Dropped::kOverBudget);
        return;
      case BodyCollector::Result::kFailed:
        Drop(pending, Dropped::kNotKept);
        return;
    }
  }

  static void Drop(PendingRequest* pending, Dropped why) {
    pending->dropped = why;
    pending->body.reset();  // gives back its share and its file
  }

  static HostResponse Dispatch(const Server* server, MHD_Connection* connection, const char* path,
                               const char* method, PendingRequest* pending) {
    if (std::optional<HostResponse> file = server->static_files_.Answer(method, path)) {
      return std::move(*file);
    }
    HostRequestInput input = DescribeRequest(connection, path, method, pending);
    if (pending->body) {
      std::shared_ptr<const RequestBody> body = pending->body->Finish();
      pending->body.reset();
      if (!body) return DroppedResponse(Dropped::kNotKept);
      input.body = std::move(body);
    }
    input.server_directory = server->server_directory_;
    ComPtr<ComObject<HostRequest>> request = HostRequest::Create(std::move(input));
    if (!request) return PlainResponse(MHD_HTTP_INTERNAL_SERVER_ERROR, "out of memory");
    bool handled = true;
    try {
      server->handler_->Handle(request.Get());
    } catch (...) {
      handled = false;
    }
    HostResponse response = request->Finish();
    if (!handled) return PlainResponse(MHD_HTTP_INTERNAL_SERVER_ERROR, "internal error");
    return response;
  }
};

Server::Server(const HostOptions& options, RequestHandler* handler)
    : handler_(handler),
      max_body_(options.max_body),
      body_file_threshold_(options.body_file_threshold),
      server_directory_(options.server_dir),
      body_directory_(BodyDirectory(options.server_dir)),
      allowed_hosts_(options.allowed_hosts),
      static_files_({options.server_dir, options.graphics_dir}),
      body_budget_(BodyBudget::Create(options.body_budget)),
      connections_(ConnectionLimitsOf(options), &NewHostConnection),
      held_answers_([](void* connection) {
        MHD_resume_connection(static_cast<MHD_Connection*>(connection));
      }) {}

std::unique_ptr<Server> Server::Start(const HostOptions& options, RequestHandler* handler,
                                      std::string* error) {
  std::optional<sockaddr_storage> address = ListenAddress(options.listen, options.port);
  if (!address) {
    *error = fmt::format("not an IP address: '{}'", options.listen);
    return nullptr;
  }
  const bool v6 = address->ss_family == AF_INET6;
  unsigned flags =
      MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_AUTO | MHD_USE_ERROR_LOG | MHD_ALLOW_SUSPEND_RESUME;
  if (v6) flags |= MHD_USE_IPv6;

  std::unique_ptr<Server> server(new Server(options, handler));
  // The logger comes first, so that no message goes to the library's own.
  server->daemon_ = MHD_start_daemon(
      flags, options.port, nullptr, nullptr, &Calls::OnRequest, server.get(),
      MHD_OPTION_EXTERNAL_LOGGER, &LibraryLog::Write, &library_log, MHD_OPTION_SOCK_ADDR,
      reinterpret_cast<sockaddr*>(&*address), MHD_OPTION_THREAD_POOL_SIZE, options.threads,
      MHD_OPTION_THREAD_STACK_SIZE, kThreadStackSize, MHD_OPTION_CONNECTION_MEMORY_LIMIT,
      kConnectionMemory, MHD_OPTION_ARRAY, server->connections_.DaemonOptions(),
      MHD_OPTION_URI_LOG_CALLBACK, &Calls::OnTarget, nullptr, MHD_OPTION_NOTIFY_COMPLETED,
      &Calls::OnCompleted, server.get(), MHD_OPTION_END);
  if (!server->daemon_) {
    *error = fmt::format("cannot listen on {} port {}", options.listen, options.port);
    return nullptr;
  }
  const auto* bound = MHD_get_daemon_info(server->daemon_, MHD_DAEMON_INFO_BIND_PORT);
  server->port_ = bound ? bound->port : options.port;
  server->url_ = v6 ? fmt::format("http://[{}]:{}", options.listen, server->port_)
                    : fmt::format("http://{}:{}", options.listen, server->port_);
  return server;
}

Server::~Server() {
  // The library must find no connection parked when it stops.
  held_answers_.Stop();
  if (daemon_) MHD_stop_daemon(daemon_);
}
