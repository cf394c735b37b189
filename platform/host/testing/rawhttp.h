// Test support: HTTP spoken byte for byte over a plain socket, for requests
// that no client library would send.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RawConnection {
 public:
  // A connection to 127.0.0.1:`port`, from the loopback address `source`
  // when one is given. Check connected() before use.
  explicit RawConnection(std::uint16_t port, const std::string& source = "");
  ~RawConnection();
  RawConnection(RawConnection&& other) noexcept;
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Connected() const { return connected_; }
  bool Send(std::string_view bytes);
  // What one read takes once bytes arrive; nothing when none come within
  // `limit` or the connection is closed.
  std::optional<std::string> ReadSome(std::chrono::milliseconds limit);
  // What arrives until the host closes the connection; nothing when it is
  // still open after `limit`.
  std::optional<std::string> ReadUntilClosed(std::chrono::milliseconds limit);
  // Whether the host closed the connection within `limit`.
  bool ClosedWithin(std::chrono::milliseconds limit);

 private:
  int fd_ = -1;
  bool connected_ = false;
};

// A connection's socket started without waiting for the handshake: for
// opening thousands at once.
class PendingConnection {
 public:
  PendingConnection(std::uint16_t port, const std::string& source);
  ~PendingConnection();
  PendingConnection(PendingConnection&& other) noexcept;
  PendingConnection(const PendingConnection&) = delete;
  PendingConnection& operator=(const PendingConnection&) = delete;

  bool Started() const { return fd_ >= 0; }
  // Whether the host has closed it (or refused it) by now.
  bool Closed() const;

 private:
  int fd_ = -1;
};

// How many of `connections` the server has closed, given until `limit` to
// close at least `expected`.
int ClosedWithin(const std::vector<PendingConnection>& connections, int expected,
                 std::chrono::milliseconds limit);

struct RawResponse {
  int status = 0;
  std::string head;  // status line and headers
  std::string body;
};

// The responses in `bytes`, one after the other, each as long as its
// Content-Length says; what does not form a whole response ends the list.
std::vector<RawResponse> SplitResponses(std::string_view bytes);

// The port of "http://127.0.0.1:PORT".
std::uint16_t PortOf(const std::string& base_url);

// Raises this process's open-file limit as far as allowed; the limit then.
std::uint64_t RaiseFileLimit();
