#include "host/server.h"

#include "host/hostrequest.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

// Bounds the request line and headers of one request.
constexpr std::size_t kConnectionMemory = std::size_t{64} << 10;
constexpr unsigned kIdleTimeoutSeconds = 120;

// What one request gathers before it is handed over.
struct PendingRequest {
  std::string target;  // the request target as received: path and raw query
  std::string body;
  bool headers_seen = false;
  bool too_large = false;
};

struct Endpoint {
  std::string address;
  std::uint16_t port = 0;
};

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

Endpoint LocalEndpoint(int fd) {
  sockaddr_storage local{};
  socklen_t length = sizeof local;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) return {};
  return DescribeEndpoint(reinterpret_cast<const sockaddr*>(&local));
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

HostRequestInput DescribeRequest(MHD_Connection* connection, const char* path,
                                 const char* method, PendingRequest* pending) {
  HostRequestInput input;
  input.method = method;
  input.path = path;
  const auto question = pending->target.find('?');
  if (question != std::string::npos) input.query = pending->target.substr(question + 1);
  input.headers = RequestHeaders(connection);
  const auto* client = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
  if (client && client->client_addr) {
    Endpoint remote = DescribeEndpoint(client->client_addr);
    input.remote_address = std::move(remote.address);
    input.remote_port = remote.port;
  }
  const auto* socket = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  if (socket) {
    const int fd = socket->connect_fd;
    Endpoint local = LocalEndpoint(fd);
    input.local_address = std::move(local.address);
    input.local_port = local.port;
    input.client_connected = [fd] { return PeerConnected(fd); };
  }
  input.body = std::move(pending->body);
  return input;
}

HostResponse PlainResponse(int status, std::string text) {
  return {status, {{"Content-Type", "text/plain; charset=utf-8"}}, std::move(text)};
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

// The body length the request declares, 0 when none; nothing when it is
// past what 64 bits hold.
std::optional<std::uint64_t> DeclaredLength(MHD_Connection* connection) {
  const char* text =
      MHD_lookup_connection_value(connection, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
  if (!text) return 0;
  const std::string_view digits(text);
  std::uint64_t length = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return length;
}

}  // namespace

struct Server::Calls {
  static void* OnTarget(void*, const char* target, MHD_Connection*) noexcept {
    try {
      auto* pending = new PendingRequest;
      pending->target = target;
      return pending;
    } catch (...) {
      return nullptr;  // the request is then refused
    }
  }

  static void OnCompleted(void*, MHD_Connection*, void** context,
                          MHD_RequestTerminationCode) noexcept {
    delete static_cast<PendingRequest*>(*context);
    *context = nullptr;
  }

  // Called once for the headers, once per piece of body, and once at the end.
  // No exception may unwind through the library's C frames.
  static MHD_Result OnRequest(void* self, MHD_Connection* connection, const char* path,
                              const char* method, const char*, const char* data,
                              size_t* size, void** context) noexcept {
    try {
      auto* server = static_cast<Server*>(self);
      auto* pending = static_cast<PendingRequest*>(*context);
      if (!pending) return MHD_NO;
      if (!pending->headers_seen) {
        pending->headers_seen = true;
        const std::optional<std::uint64_t> declared = DeclaredLength(connection);
        if (!declared || *declared > server->max_body_) return Send(connection, TooLarge());
        return MHD_YES;
      }
      if (*size != 0) {
        Collect(server, pending, std::string_view(data, *size));
        *size = 0;
        return MHD_YES;
      }
      if (pending->too_large) return Send(connection, TooLarge());
      return Send(connection, Dispatch(server, connection, path, method, pending));
    } catch (...) {
      return MHD_NO;
    }
  }

  static void Collect(const Server* server, PendingRequest* pending, std::string_view piece) {
    if (pending->too_large) return;
    if (piece.size() > server->max_body_ - pending->body.size()) {
      // The rest is read and dropped so that the client still gets its 413.
      pending->too_large = true;
      std::string().swap(pending->body);
      return;
    }
    pending->body.append(piece);
  }

  static HostResponse Dispatch(const Server* server, MHD_Connection* connection,
                               const char* path, const char* method, PendingRequest* pending) {
    HostRequestInput input = DescribeRequest(connection, path, method, pending);
    input.server_directory = server->server_directory_;
    ComPtr<ComObject<HostRequest>> request = HostRequest::Create(std::move(input));
    if (!request) return PlainResponse(MHD_HTTP_INTERNAL_SERVER_ERROR, "out of memory\n");
    bool handled = true;
    try {
      server->handler_->Handle(request.Get());
    } catch (...) {
      handled = false;
    }
    HostResponse response = request->Finish();
    if (!handled) return PlainResponse(MHD_HTTP_INTERNAL_SERVER_ERROR, "internal error\n");
    return response;
  }

  static HostResponse TooLarge() {
    return PlainResponse(MHD_HTTP_CONTENT_TOO_LARGE, "request body too large\n");
  }
};

std::unique_ptr<Server> Server::Start(const HostOptions& options, RequestHandler* handler,
                                      std::string* error) {
  std::optional<sockaddr_storage> address = ListenAddress(options.listen, options.port);
  if (!address) {
    *error = fmt::format("not an IP address: '{}'", options.listen);
    return nullptr;
  }
  const bool v6 = address->ss_family == AF_INET6;
  unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_AUTO | MHD_USE_ERROR_LOG;
  if (v6) flags |= MHD_USE_IPv6;

  std::unique_ptr<Server> server(new Server(handler, options.max_body, options.server_dir));
  server->daemon_ = MHD_start_daemon(
      flags, options.port, nullptr, nullptr, &Calls::OnRequest, server.get(),
      MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&*address),
      MHD_OPTION_THREAD_POOL_SIZE, options.threads,
      MHD_OPTION_THREAD_STACK_SIZE, kThreadStackSize,
      MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,
      MHD_OPTION_CONNECTION_TIMEOUT, kIdleTimeoutSeconds,
      MHD_OPTION_URI_LOG_CALLBACK, &Calls::OnTarget, nullptr,
      MHD_OPTION_NOTIFY_COMPLETED, &Calls::OnCompleted, nullptr,
      MHD_OPTION_END);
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
  if (daemon_) MHD_stop_daemon(daemon_);
}
