/*
 * Talks to a server on this machine over plain sockets, so tests control the exact bytes and can
 * hold many connections at once. RawConnection connects, sends and reads; PendingConnection only
 * starts to connect and is then watched for being closed. Both own their descriptor, with -1 for
 * none. SplitResponses cuts the received bytes into separate answers.
 */
#include "host/testing/rawhttp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <thread>
#include <utility>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

sockaddr_in LoopbackAddress(const std::string& text, std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  inet_pton(AF_INET, text.c_str(), &address.sin_addr);
  return address;
}

// A TCP socket bound to `source` when one is given; -1 when that fails.
int SocketFrom(const std::string& source) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || source.empty()) return fd;
  // Port 0 lets the system choose the local port; only the source address is fixed.
  const sockaddr_in local = LoopbackAddress(source, 0);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool Connect(int fd, std::uint16_t port) {
  const sockaddr_in remote = LoopbackAddress("127.0.0.1", port);
  // A non-blocking socket reports EINPROGRESS while the connection is still being made, which
  // counts as started.
  return connect(fd, reinterpret_cast<const sockaddr*>(&remote), sizeof remote) == 0 ||
         errno == EINPROGRESS;
}

// Whether the socket's peer has closed it, waiting up to `wait`.
bool PeerClosed(int fd, milliseconds wait) {
  pollfd entry{fd, POLLIN | POLLRDHUP, 0};
  // Arriving data also ends the wait, so the result can be false before `wait` has passed.
  // POLLRDHUP reports the peer's close even while unread data remains.
  if (poll(&entry, 1, static_cast<int>(wait.count())) != 1) return false;
  return (entry.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::size_t ContentLength(const std::string& head) {
  const std::string lower = Lower(head);
  // The leading line break ties the match to the start of a header line, so "X-Content-Length:" is
  // not taken for it.
  const auto at = lower.find("\r\ncontent-length:");
  if (at == std::string::npos) return 0;
  // 17 is the length of the searched text: 2 for the line break, 14 for the name and 1 for the
  // colon.
  std::size_t begin = at + 17;
  while (begin < lower.size() && lower[begin] == ' ') ++begin;
  std::size_t length = 0;
  std::from_chars(lower.data() + begin, lower.data() + lower.size(), length);
  return length;
}

}  // namespace

RawConnection::RawConnection(std::uint16_t port, const std::string& source)
    : fd_(SocketFrom(source)) {
  connected_ = fd_ >= 0 && Connect(fd_, port);
}

// The source is left with -1, so the descriptor is closed only once.
RawConnection::RawConnection(RawConnection&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), connected_(std::exchange(other.connected_, false)) {}

RawConnection::~RawConnection() {
  if (fd_ >= 0) close(fd_);
}

bool RawConnection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns writing to a closed
    // connection into an error instead of a SIGPIPE that would end the test program.
    const ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Makes one read of at most 16384 bytes. A timeout, a close and an error all give nothing.
std::optional<std::string> RawConnection::ReadSome(milliseconds limit) {
  pollfd entry{fd_, POLLIN, 0};
  if (poll(&entry, 1, static_cast<int>(limit.count())) != 1) return std::nullopt;
  char chunk[16384];
  const ssize_t read = recv(fd_, chunk, sizeof chunk, 0);
  if (read <= 0) return std::nullopt;
  return std::string(chunk, static_cast<std::size_t>(read));
}

std::optional<std::string> RawConnection::ReadUntilClosed(milliseconds limit) {
  std::string received;
  const auto deadline = steady_clock::now() + limit;
  while (true) {
    // The limit covers the whole call, so each poll gets only the time that is left. When it runs
    // out, what was received so far is dropped.
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd entry{fd_, POLLIN, 0};
    if (poll(&entry, 1, static_cast<int>(left.count())) != 1) continue;
    char chunk[16384];
    const ssize_t read = recv(fd_, chunk, sizeof chunk, 0);
    if (read <= 0) return received;  // closed, or reset after the answer
    received.append(chunk, static_cast<std::size_t>(read));
  }
}

bool RawConnection::ClosedWithin(milliseconds limit) { return PeerClosed(fd_, limit); }

PendingConnection::PendingConnection(std::uint16_t port, const std::string& source)
    : fd_(SocketFrom(source)) {
  if (fd_ < 0) return;
  // Must come before Connect, so that the constructor returns without waiting for the server to
  // accept.
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  if (!Connect(fd_, port)) {
    close(fd_);
    fd_ = -1;
  }
}

PendingConnection::PendingConnection(PendingConnection&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

PendingConnection::~PendingConnection() {
  if (fd_ >= 0) close(fd_);
}

// A connection that could not be started counts as closed. The zero wait makes this a look at the
// present state.
bool PendingConnection::Closed() const { return fd_ < 0 || PeerClosed(fd_, milliseconds(0)); }

std::vector<RawResponse> SplitResponses(std::string_view bytes) {
  std::vector<RawResponse> responses;
  while (bytes.starts_with("HTTP/1.")) {
    const auto end = bytes.find("\r\n\r\n");
    // In "HTTP/1.1 200" the status digits are at 9 to 11, so at least 12 bytes are needed to read
    // them.
    if (end == std::string_view::npos || bytes.size() < 12) break;
    RawResponse response;
    // Keeps the line break of the last header line; the blank line after it is left out, and the
    // body begins at end + 4.
    response.head = std::string(bytes.substr(0, end + 2));
    std::from_chars(bytes.data() + 9, bytes.data() + 12, response.status);
    const std::size_t length = ContentLength(response.head);
    // A body cut short ends the loop, and only the complete answers before it are returned. With
    // `end` at 40 and a length of 5, 49 bytes are needed.
    if (bytes.size() < end + 4 + length) break;
    response.body = std::string(bytes.substr(end + 4, length));
    bytes.remove_prefix(end + 4 + length);
    responses.push_back(std::move(response));
  }
  return responses;
}

std::uint16_t PortOf(const std::string& base_url) {
  // Searches from the end because the scheme has a colon too. The result stays 0 when no number
  // follows or it does not fit 16 bits.
  const auto colon = base_url.rfind(':');
  std::uint16_t port = 0;
  if (colon != std::string::npos) {
    std::from_chars(base_url.data() + colon + 1, base_url.data() + base_url.size(), port);
  }
  return port;
}

std::uint64_t RaiseFileLimit() {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  // Reads the limit back, so the result is what is really in force even if the raise was refused.
  // The change applies to the whole process.
  getrlimit(RLIMIT_NOFILE, &files);
  return files.rlim_cur;
}

int ClosedWithin(const std::vector<PendingConnection>& connections, int expected,
                 milliseconds limit) {
  const auto deadline = steady_clock::now() + limit;
  int closed = 0;
  do {
    // Each pass counts afresh, so a connection is not counted twice. The loop body runs at least
    // once, even with a limit of zero, and the result may be below or above `expected`.
    closed = 0;
    for (const PendingConnection& connection : connections) closed += connection.Closed();
    if (closed >= expected) break;
    std::this_thread::sleep_for(milliseconds(100));
  } while (steady_clock::now() < deadline);
  return closed;
}
