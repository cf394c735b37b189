// ConnectionPolicy: how the platform's HTTP servers (ovthost, ovtstatesvc)
// hold their connections, so that idle and slow clients cannot take the
// room of the others. Connections are bounded in all and per client
// address (the HTTP library closes those beyond at once); each has a head
// deadline (HeadDeadlines), and when more than three quarters of the bound
// are open a new connection closes the idle one with the least time left.
// Once a head is in, a body or an answer that stalls for a minute closes
// the connection.
//
// A server passes DaemonOptions to MHD_start_daemon (MHD_OPTION_ARRAY) and
// tells the policy when a head arrives and when a request ends. The policy
// owns each connection's socket context: a ConnectionRecord, or the
// server's own record derived from it.
#pragma once

#include "connections/headdeadlines.h"

#include <cstdint>
#include <optional>
#include <vector>

struct MHD_Connection;
struct MHD_OptionItem;

struct ConnectionLimits {
  unsigned max_connections = 1000;
  unsigned max_connections_per_address = 64;
  unsigned head_timeout_seconds = 10;
};

// What a server keeps of one open connection.
struct ConnectionRecord {
  virtual ~ConnectionRecord() = default;
  HeadDeadlines::Handle deadline = nullptr;
};

class ConnectionPolicy {
 public:
  // A new record for a connection that opens; null when there is no memory.
  using RecordMaker = ConnectionRecord* (*)() noexcept;

  explicit ConnectionPolicy(const ConnectionLimits& limits, RecordMaker make_record = &NewRecord);
  ~ConnectionPolicy();
  ConnectionPolicy(const ConnectionPolicy&) = delete;
  ConnectionPolicy& operator=(const ConnectionPolicy&) = delete;

  // The daemon options that carry the policy, ending with MHD_OPTION_END;
  // the policy must outlive the daemon.
  MHD_OptionItem* DaemonOptions() { return options_.data(); }

  // The record of `connection`; null when none could be made.
  static ConnectionRecord* RecordOf(MHD_Connection* connection);
  // Its head is in: its head deadline stops.
  void HeadArrived(MHD_Connection* connection);
  // Its request ended: it waits for the next head.
  void RequestEnded(MHD_Connection* connection);

 private:
  struct Calls;  // the callbacks the HTTP library calls back into

  static ConnectionRecord* NewRecord() noexcept;

  const RecordMaker make_record_;
  HeadDeadlines deadlines_;
  std::vector<MHD_OptionItem> options_;
};

// Raises this process's open-file limit as far as allowed and lowers
// limits->max_connections to what the limit leaves room for beside
// `other_files`; the open-file limit when it had to lower it.
std::optional<std::uint64_t> FitConnectionsToFileLimit(ConnectionLimits* limits,
                                                       unsigned other_files);
