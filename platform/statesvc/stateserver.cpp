#include "statesvc/stateserver.h"

#include "connections/librarylog.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <microhttpd.h>
#include <netinet/in.h>

#include <charconv>
#include <cstring>
#include <optional>

namespace {

LibraryLog library_log{"ovtstatesvc"};

// A body being gathered.
struct PendingBody {
  std::string bytes;
  bool too_large = false;
};

// The context of a request without a body: the answer waits for the
// library's second call, since one queued with the head would close the
// connection.
PendingBody no_body;

std::optional<std::string_view> Header(MHD_Connection* connection, const char* name) {
  const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
  if (!value) return std::nullopt;
  return std::string_view(value);
}

// The declared body length; nothing for a chunked body.
std::optional<std::uint64_t> DeclaredLength(MHD_Connection* connection) {
  if (Header(connection, MHD_HTTP_HEADER_TRANSFER_ENCODING)) return std::nullopt;
  const std::optional<std::string_view> length = Header(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
  std::uint64_t size = 0;
  if (length) std::from_chars(length->data(), length->data() + length->size(), size);
  return size;
}

void FreeShared(void* held) { delete static_cast<SharedValue*>(held); }

// Sends the answer's bytes where they lie; the answer holds them until the
// library is done with them.
MHD_Result Send(MHD_Connection* connection, StateAnswer answer) {
  auto* held = new SharedValue(std::move(answer.body));
  MHD_Response* response = MHD_create_response_from_buffer_with_free_callback_cls(
      (*held)->size(), const_cast<char*>((*held)->data()), &FreeShared, held);
  if (!response) {
    delete held;
    return MHD_NO;
  }
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, answer.content_type);
  if (answer.extra_header)
    MHD_add_response_header(response, answer.extra_header, answer.extra_value);
  const MHD_Result queued = MHD_queue_response(connection, answer.status, response);
  MHD_destroy_response(response);
  return queued;
}

// Leaves paths as received: the service decodes each key as one segment.
size_t KeepEscapes(void*, MHD_Connection*, char* text) { return std::strlen(text); }

// The socket address to listen on; nothing when `text` is no IP address.
std::optional<sockaddr_storage> ListenAddress(const std::string& text, std::uint16_t port) {
  sockaddr_storage storage{};
  auto* in = reinterpret_cast<sockaddr_in*>(&storage);
  auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
  if (inet_pton(AF_INET, text.c_str(), &in->sin_addr) == 1) {
    in->sin_family = AF_INET;
    in->sin_port = htons(port);
  } else if (inet_pton(AF_INET6, text.c_str(), &in6->sin6_addr) == 1) {
    in6->sin6_family = AF_INET6;
    in6->sin6_port = htons(port);
  } else {
    return std::nullopt;
  }
  return storage;
}

}  // namespace

struct StateServer::Calls {
  static void OnCompleted(void* self, MHD_Connection* connection, void** context,
                          MHD_RequestTerminationCode) noexcept {
    if (*context != &no_body) delete static_cast<PendingBody*>(*context);
    *context = nullptr;
    static_cast<StateServer*>(self)->connections_.RequestEnded(connection);
  }

  // Called once for the head, once per piece of body, and once at the end.
  // No exception may unwind through the library's C frames.
  static MHD_Result OnRequest(void* self, MHD_Connection* connection, const char* path,
                              const char* method, const char*, const char* data, size_t* size,
                              void** context) noexcept {
    try {
      auto* server = static_cast<StateServer*>(self);
      auto* pending = static_cast<PendingBody*>(*context);
      if (!pending) {
        server->connections_.HeadArrived(connection);
        const std::optional<std::uint64_t> declared = DeclaredLength(connection);
        if (declared == 0u) {
          *context = &no_body;
          return MHD_YES;
        }
        if (declared && *declared > server->service_->MaxEntryBytes()) {
          // Answered before the body comes, and the connection then closed:
          // no client waits on a body no one will store.
          *context = &no_body;
          PendingBody refused{.too_large = true};
          return Answer(server, connection, path, method, &refused);
        }
        pending = new PendingBody;
        *context = pending;
        if (declared) pending->bytes.reserve(*declared);
        return MHD_YES;
      }
      if (*size != 0) {
        Collect(server, pending, std::string_view(data, *size));
        *size = 0;
        return MHD_YES;
      }
      return Answer(server, connection, path, method, pending);
    } catch (...) {
      return MHD_NO;
    }
  }

  // A body past the limit is read on and dropped, so that the client gets
  // its answer.
  static void Collect(const StateServer* server, PendingBody* pending, std::string_view piece) {
    if (pending->too_large) return;
    if (piece.size() > server->service_->MaxEntryBytes() - pending->bytes.size()) {
      pending->too_large = true;
      std::string().swap(pending->bytes);
      return;
    }
    pending->bytes.append(piece);
  }

  static MHD_Result Answer(const StateServer* server, MHD_Connection* connection, const char* path,
                           const char* method, PendingBody* pending) {
    StateRequest request;
    request.method = method;
    request.path = path;
    request.authentication = Header(connection, "Authentication");
    request.valid_secs = Header(connection, "x-valid-secs");
    request.take = Header(connection, "x-take") == std::optional<std::string_view>("1");
    if (pending != &no_body) {
      request.body = std::move(pending->bytes);
      request.body_too_large = pending->too_large;
    }
    return Send(connection, server->service_->Handle(std::move(request)));
  }
};

std::unique_ptr<StateServer> StateServer::Start(const StateService* service,
                                                const std::string& listen, std::uint16_t port,
                                                unsigned threads, const ConnectionLimits& limits,
                                                std::string* error) {
  std::optional<sockaddr_storage> address = ListenAddress(listen, port);
  if (!address) {
    *error = fmt::format("not an IP address: '{}'", listen);
    return nullptr;
  }
  const bool v6 = address->ss_family == AF_INET6;
  unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ERROR_LOG;
  if (v6) flags |= MHD_USE_IPv6;
  std::unique_ptr<StateServer> server(new StateServer(service, limits));
  // The logger comes first, so that no message goes to the library's own.
  server->daemon_ = MHD_start_daemon(
      flags, port, nullptr, nullptr, &Calls::OnRequest, server.get(), MHD_OPTION_EXTERNAL_LOGGER,
      &LibraryLog::Write, &library_log, MHD_OPTION_SOCK_ADDR,
      reinterpret_cast<sockaddr*>(&*address), MHD_OPTION_THREAD_POOL_SIZE, threads,
      MHD_OPTION_ARRAY, server->connections_.DaemonOptions(), MHD_OPTION_UNESCAPE_CALLBACK,
      &KeepEscapes, nullptr, MHD_OPTION_NOTIFY_COMPLETED, &Calls::OnCompleted, server.get(),
      MHD_OPTION_END);
  if (!server->daemon_) {
    *error = fmt::format("cannot listen on {} port {}", listen, port);
    return nullptr;
  }
  const auto* bound = MHD_get_daemon_info(server->daemon_, MHD_DAEMON_INFO_BIND_PORT);
  const std::uint16_t bound_port = bound ? bound->port : port;
  server->url_ = v6 ? fmt::format("http://[{}]:{}", listen, bound_port)
                    : fmt::format("http://{}:{}", listen, bound_port);
  return server;
}

StateServer::~StateServer() {
  if (daemon_) MHD_stop_daemon(daemon_);
}
