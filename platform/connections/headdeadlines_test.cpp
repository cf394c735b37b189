#include "connections/headdeadlines.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// Generous: a shut-down connection is seen within this on a loaded machine.
constexpr int kPatienceMs = 20000;

// A connected socket pair: the host's end and the client's.
class Connection {
 public:
  Connection() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) == 0) {
      host_ = ends[0];
      client_ = ends[1];
    }
  }
  ~Connection() {
    close(host_);
    close(client_);
  }
  int Host() const { return host_; }

  // Whether the client sees the end of the stream within `wait_ms`.
  bool ClosedWithin(int wait_ms) const {
    pollfd entry{client_, POLLIN, 0};
    if (poll(&entry, 1, wait_ms) != 1) return false;
    char byte;
    return recv(client_, &byte, 1, MSG_DONTWAIT) == 0;
  }

 private:
  int host_ = -1;
  int client_ = -1;
};

TEST(HeadDeadlinesTest, ClosesAConnectionWithoutAHeadInTime) {
  Connection slow;
  Connection prompt;
  HeadDeadlines deadlines(50ms, 100);
  deadlines.Start(slow.Host());
  const HeadDeadlines::Handle prompt_handle = deadlines.Start(prompt.Host());
  deadlines.Arrived(prompt_handle);
  EXPECT_TRUE(slow.ClosedWithin(kPatienceMs));
  EXPECT_FALSE(prompt.ClosedWithin(300));

  // Its request done, the prompt connection waits for the next head.
  deadlines.Await(prompt_handle);
  EXPECT_TRUE(prompt.ClosedWithin(kPatienceMs));
}

TEST(HeadDeadlinesTest, AForgottenConnectionIsLeftAlone) {
  Connection gone;
  HeadDeadlines deadlines(50ms, 100);
  deadlines.Forget(deadlines.Start(gone.Host()));
  EXPECT_FALSE(gone.ClosedWithin(300));
}

TEST(HeadDeadlinesTest, ACrowdClosesTheWaitingConnectionWithTheLeastTimeLeft) {
  Connection oldest;
  Connection busy;
  Connection newer;
  Connection newest;
  HeadDeadlines deadlines(1h, 2);
  deadlines.Arrived(deadlines.Start(busy.Host()));
  deadlines.Start(oldest.Host());
  deadlines.Start(newer.Host());
  EXPECT_TRUE(oldest.ClosedWithin(kPatienceMs));
  EXPECT_FALSE(busy.ClosedWithin(0));

  // The one shut down no longer counts: the next newcomer makes room again.
  deadlines.Start(newest.Host());
  EXPECT_TRUE(newer.ClosedWithin(kPatienceMs));
  EXPECT_FALSE(busy.ClosedWithin(0));
  EXPECT_FALSE(newest.ClosedWithin(0));
}

}  // namespace
