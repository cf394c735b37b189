#include "win/thread.h"

#include "win/event.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <string>

namespace {

struct Seen {
  std::string name;
  std::size_t stack_size = 0;
  DWORD id = 0;
  DWORD id_again = 0;
};

DWORD Inspect(void* raw) {
  auto* seen = static_cast<Seen*>(raw);
  char name[32] = {};
  pthread_getname_np(pthread_self(), name, sizeof(name));
  seen->name = name;
  pthread_attr_t attributes;
  pthread_getattr_np(pthread_self(), &attributes);
  pthread_attr_getstacksize(&attributes, &seen->stack_size);
  pthread_attr_destroy(&attributes);
  seen->id = GetCurrentThreadId();
  seen->id_again = GetCurrentThreadId();
  return 0;
}

Seen RunInspect(std::string_view name, std::size_t stack_size) {
  Seen seen;
  ScopedHandle thread(CreateNamedThread(name, stack_size, Inspect, &seen));
  EXPECT_TRUE(thread);
  EXPECT_EQ(WaitForSingleObject(thread.Get(), INFINITE), WAIT_OBJECT_0);
  return seen;
}

TEST(ThreadTest, NamesAreCutToFifteenBytesOnCharacterBoundaries) {
  struct Case {
    std::string_view name;
    std::string_view kept;
  } cases[] = {
      {"PrepareThread", "PrepareThread"},
      {"zIrk Async Job Thread", "zIrk Async Job "},
      {"exactly fifteen", "exactly fifteen"},
      {"fourteen bytes\xC3\xA9", "fourteen bytes"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CutThreadName(c.name), c.kept);
    EXPECT_EQ(RunInspect(c.name, 0).name, c.kept);
  }
}

TEST(ThreadTest, StackSizeAndStableId) {
  constexpr std::size_t kStack = 8 << 20;
  Seen seen = RunInspect("big stack", kStack);
  EXPECT_GE(seen.stack_size, kStack);
  EXPECT_NE(seen.id, 0u);
  EXPECT_EQ(seen.id, seen.id_again);
  EXPECT_NE(seen.id, GetCurrentThreadId());
}

TEST(ThreadTest, WaitTimesOutUntilThreadEnds) {
  ScopedHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  ScopedHandle thread(CreateNamedThread(
      "blocked", 0,
      [](void* event) -> DWORD {
        return WaitForSingleObject(static_cast<HANDLE>(event), INFINITE);
      },
      release.Get()));
  ASSERT_TRUE(thread);
  EXPECT_EQ(WaitForSingleObject(thread.Get(), 30), WAIT_TIMEOUT);
  SetEvent(release.Get());
  EXPECT_EQ(WaitForSingleObject(thread.Get(), INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(thread.Get(), 0), WAIT_OBJECT_0);
}

}  // namespace
