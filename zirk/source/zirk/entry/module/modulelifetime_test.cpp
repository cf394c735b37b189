// Loading the engine library takes its thread slots and starts nothing;
// unloading gives them back.
#include "h/testdata/testlibrary.h"
#include "win/tls.h"
#include "wytgui/threadexit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

constexpr int kEngineSlots = 4;

// How many thread-local indices are free.
int FreeTlsIndices() {
  std::vector<DWORD> taken;
  for (DWORD index = TlsAlloc(); index != TLS_OUT_OF_INDEXES; index = TlsAlloc()) {
    taken.push_back(index);
  }
  for (DWORD index : taken) TlsFree(index);
  return static_cast<int>(taken.size());
}

int ThreadCount() {
  auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

TEST(ModuleLifetimeTest, LoadTakesTheSlotsAndUnloadReturnsThem) {
  // The base library's own index, taken on its first use and kept.
  WytGuiBase::DoThreadExitHandler([] {});
  const int before = FreeTlsIndices();
  const int threads = ThreadCount();
  {
    TestLibrary engine(TestLibrary::InBuild("libovtzirk.so"));
    ASSERT_TRUE(engine.Loaded());
    EXPECT_EQ(FreeTlsIndices(), before - kEngineSlots);
    EXPECT_EQ(ThreadCount(), threads);
  }
  EXPECT_EQ(FreeTlsIndices(), before);
}

}  // namespace
