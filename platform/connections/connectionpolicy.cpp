#include "connections/connectionpolicy.h"

#include <microhttpd.h>
#include <sys/resource.h>

#include <chrono>
#include <new>

namespace {

// Once the head is in: how long the body or the answer may stall.
constexpr unsigned kIdleTimeoutSeconds = 60;

// Idle connections make room before the library's bound stops accepting,
// with slack for the bound being split among the request threads.
std::size_t Crowded(unsigned max_connections) { return max_connections - max_connections / 4; }

int SocketOf(MHD_Connection* connection) {
  const auto* socket = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
  return socket ? socket->connect_fd : -1;
}

MHD_OptionItem Option(MHD_OPTION option, intptr_t value, void* pointer = nullptr) {
  return {option, value, pointer};
}

}  // namespace

struct ConnectionPolicy::Calls {
  static void OnConnection(void* self, MHD_Connection* connection, void** socket_context,
                           MHD_ConnectionNotificationCode code) noexcept {
    auto* policy = static_cast<ConnectionPolicy*>(self);
    if (code != MHD_CONNECTION_NOTIFY_STARTED) {
      auto* record = static_cast<ConnectionRecord*>(*socket_context);
      if (record) policy->deadlines_.Forget(record->deadline);
      delete record;
      *socket_context = nullptr;
      return;
    }
    ConnectionRecord* record = policy->make_record_();
    *socket_context = record;
    if (!record) return;
    try {
      record->deadline = policy->deadlines_.Start(SocketOf(connection));
    } catch (...) {
      // Without a deadline the connection still has the idle timeout.
    }
  }
};

ConnectionPolicy::ConnectionPolicy(const ConnectionLimits& limits, RecordMaker make_record)
    : make_record_(make_record),
      deadlines_(std::chrono::seconds(limits.head_timeout_seconds),
                 Crowded(limits.max_connections)) {
  options_ = {
      Option(MHD_OPTION_CONNECTION_LIMIT, limits.max_connections),
      Option(MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits.max_connections_per_address),
      Option(MHD_OPTION_CONNECTION_TIMEOUT, kIdleTimeoutSeconds),
      Option(MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Calls::OnConnection), this),
      Option(MHD_OPTION_END, 0),
  };
}

ConnectionPolicy::~ConnectionPolicy() = default;

ConnectionRecord* ConnectionPolicy::NewRecord() noexcept {
  return new (std::nothrow) ConnectionRecord;
}

ConnectionRecord* ConnectionPolicy::RecordOf(MHD_Connection* connection) {
  const auto* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
  return info ? static_cast<ConnectionRecord*>(info->socket_context) : nullptr;
}

void ConnectionPolicy::HeadArrived(MHD_Connection* connection) {
  if (ConnectionRecord* record = RecordOf(connection)) deadlines_.Arrived(record->deadline);
}

void ConnectionPolicy::RequestEnded(MHD_Connection* connection) {
  if (ConnectionRecord* record = RecordOf(connection)) deadlines_.Await(record->deadline);
}

std::optional<std::uint64_t> FitConnectionsToFileLimit(ConnectionLimits* limits,
                                                       unsigned other_files) {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0) return std::nullopt;
  if (files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    // Failing, the limit stays as it was, and is read again below.
    static_cast<void>(setrlimit(RLIMIT_NOFILE, &files));
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) return std::nullopt;
  }
  const rlim_t room =
      files.rlim_cur > rlim_t{other_files} * 2 ? files.rlim_cur - other_files : files.rlim_cur / 2;
  if (limits->max_connections <= room) return std::nullopt;
  limits->max_connections = static_cast<unsigned>(room);
  return files.rlim_cur;
}
