#include "h/wstracebuffer.h"

#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace {

using WytGuiBase::Val;

// The kernel user of the calling thread, as the tests set it.
thread_local std::uint64_t t_user = 0;
std::uint64_t TestUser() { return t_user; }

HRESULT AddNumber(std::int64_t number) {
  Val entry = Val::FromInt64(number);
  return ThreadTraceAdd(&entry, &TestUser);
}

std::vector<std::int64_t> TakeNumbers() {
  Val entries;
  if (ThreadTraceGet(entries) != S_OK) return {};
  std::vector<std::int64_t> numbers;
  for (const Val& entry : entries.ToArray()) numbers.push_back(entry.ToInt64());
  return numbers;
}

// Runs `body` on a thread of its own that acts for `user`, and waits for it.
void RunAs(std::uint64_t user, const std::function<void()>& body) {
  std::thread([&] {
    t_user = user;
    body();
  }).join();
}

TEST(WSTraceBufferTest, RequestThreadGetsItsEntriesOnce) {
  RunAs(7, [] {
    ASSERT_EQ(ThreadTraceInit(7), S_OK);
    EXPECT_EQ(AddNumber(1), S_OK);
    EXPECT_EQ(ThreadTraceAdd(nullptr, &TestUser), S_OK);
    EXPECT_EQ(TakeNumbers(), std::vector<std::int64_t>{1});

    Val entries = Val::FromInt64(5);
    EXPECT_EQ(ThreadTraceGet(entries), S_FALSE);
    EXPECT_EQ(entries.GetWord(), 0u);
    EXPECT_EQ(ThreadTraceExit(), S_OK);
  });
}

// A request on a thread of its own: registered for `user` when constructed,
// it takes its entries and ends on Finish.
class Request {
 public:
  explicit Request(std::uint64_t user)
      : thread_([this, user] {
          t_user = user;
          EXPECT_EQ(S_OK, ThreadTraceInit(user));
          AddNumber(static_cast<std::int64_t>(user));
          registered_.count_down();
          finish_.wait();
          received_ = TakeNumbers();
          EXPECT_EQ(S_OK, ThreadTraceExit());
        }) {
    registered_.wait();
  }

  std::vector<std::int64_t> Finish() {
    finish_.count_down();
    thread_.join();
    return received_;
  }

 private:
  std::latch registered_{1};
  std::latch finish_{1};
  std::vector<std::int64_t> received_;
  std::thread thread_;  // last, so that it starts with the rest in place
};

TEST(WSTraceBufferTest, EntriesOfOtherThreadsReachTheRequestOfTheirUser) {
  Request first(11);
  Request second(12);
  RunAs(11, [] { EXPECT_EQ(AddNumber(1), S_OK); });
  RunAs(12, [] { EXPECT_EQ(AddNumber(2), S_OK); });
  RunAs(13, [] { EXPECT_EQ(AddNumber(3), E_UNEXPECTED); });
  RunAs(0, [] { EXPECT_EQ(AddNumber(4), E_UNEXPECTED); });
  EXPECT_EQ(first.Finish(), (std::vector<std::int64_t>{11, 1}));
  EXPECT_EQ(second.Finish(), (std::vector<std::int64_t>{12, 2}));
}

TEST(WSTraceBufferTest, LatestRequestOfAUserReceivesRoutedEntries) {
  Request earlier(21);
  Request later(21);
  RunAs(21, [] { EXPECT_EQ(AddNumber(1), S_OK); });
  EXPECT_EQ(earlier.Finish(), std::vector<std::int64_t>{21});
  EXPECT_EQ(later.Finish(), (std::vector<std::int64_t>{21, 1}));
}

// A buffer registered twice is listed once, and its thread's exit takes it
// off the list: routing afterwards touches no freed buffer.
TEST(WSTraceBufferTest, ThreadExitUnlistsABufferRegisteredTwice) {
  RunAs(31, [] {
    EXPECT_EQ(S_OK, ThreadTraceInit(31));
    EXPECT_EQ(S_OK, ThreadTraceInit(31));
    AddNumber(1);  // left in the buffer when the thread ends
  });
  RunAs(31, [] { EXPECT_EQ(AddNumber(2), E_UNEXPECTED); });
}

class WSTraceBufferTraceTest : public TempEnvTest {};

TEST_F(WSTraceBufferTraceTest, ExitTracesAndDiscardsLeftoverEntries) {
  const std::string trace = (Dir() / "trace.log").string();
  SetSetting("OVT_TRACE", trace);
  RunAs(41, [] {
    EXPECT_EQ(S_OK, ThreadTraceInit(41));
    AddNumber(1);
    AddNumber(2);
    EXPECT_EQ(ThreadTraceExit(), S_OK);
    EXPECT_EQ(AddNumber(3), E_UNEXPECTED);
    EXPECT_EQ(S_OK, ThreadTraceInit(41));
    EXPECT_TRUE(TakeNumbers().empty());
    EXPECT_EQ(S_OK, ThreadTraceExit());
  });
  std::ifstream in(trace);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_TRUE(line.ends_with("etctrace L1 WSTraceBuffer::WSTraceExit: 2 unhandled entries found"))
      << line;
  EXPECT_FALSE(std::getline(in, line)) << line;
}

TEST(WSTraceBufferTest, AThreadPastItsExitHandlerKeepsNoBuffer) {
  RunAs(51, [] {
    EXPECT_EQ(S_OK, ThreadTraceInit(51));
    WSTraceBufferSlot::ThreadExit();
    // The call gets a buffer of its own, unlisted when the call ends.
    EXPECT_EQ(ThreadTraceInit(51), S_OK);
    EXPECT_EQ(AddNumber(1), E_UNEXPECTED);
  });
}

}  // namespace
