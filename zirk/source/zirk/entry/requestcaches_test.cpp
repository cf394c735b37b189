#include "entry/requestentry.h"
#include "juxlib/juxruntime.h"
#include "request/testing/fakehost.h"
#include "state/dispatchercache.h"
#include "state/enginecacheregistry.h"
#include "wytgui/testing/tempenvtest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;

class RequestCachesTest : public TempEnvTest {
 protected:
  void SetUp() override {
    TempEnvTest::SetUp();
    SetSetting("OVT_TRACE", (Dir() / "trace.log").string());
    host_->variables["REPLICATIONDIRECTORY"] = Dir().string();
  }

  HRESULT Process() {
    CJuxMethod method = JuxLib::MakeMethod(
        CJuxObject(), CJuxObject(), {}, {JuxLib::CJuxInterface::FromPointer(host_->GetUnknown())});
    CJuxObject object;
    return OVTZIRKProcessRequest(&object, &transaction_, &method);
  }

  // A cache of the thread with one entry.
  DispatcherCache* FilledCache() {
    EngineCacheRef<DispatcherCache> cache = GetDispatcherCache();
    cache->Get(transaction_, JuxLib::CJuxRuntime::GetCurrentUser());
    return cache.get();
  }

  std::size_t VersionChecksTraced() const {
    std::ifstream file(Dir() / "trace.log");
    const std::string trace(std::istreambuf_iterator<char>(file), {});
    std::size_t count = 0;
    for (std::size_t at = trace.find("EngineCache::CheckVersion["); at != std::string::npos;
         at = trace.find("EngineCache::CheckVersion[", at + 1)) {
      ++count;
    }
    return count;
  }

  ComPtr<ComObject<TestingHost::FullHost>> host_ = TestingHost::MakeHost<TestingHost::FullHost>();
  CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
};

TEST_F(RequestCachesTest, AVersionChangeEmptiesTheThreadsCachesOnceAtItsNextRequest) {
  FilledCache();
  ASSERT_EQ(Process(), S_OK);
  EXPECT_EQ(GetDispatcherCache()->Entries().size(), 1u) << "no change: the caches stay";

  EngineCache::RaiseVersion();
  EXPECT_EQ(GetDispatcherCache()->Entries().size(), 1u) << "until the next request";
  ASSERT_EQ(Process(), S_OK);
  EXPECT_TRUE(GetDispatcherCache()->Entries().empty());
  EXPECT_EQ(VersionChecksTraced(), 1u);

  FilledCache();
  ASSERT_EQ(Process(), S_OK);
  EXPECT_EQ(GetDispatcherCache()->Entries().size(), 1u) << "emptied once";
  EXPECT_EQ(VersionChecksTraced(), 1u);
}

}  // namespace
