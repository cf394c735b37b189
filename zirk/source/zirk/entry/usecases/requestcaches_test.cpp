#include "entry/requestroad/requestentry.h"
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

  // A cache of the thread with an entry of its own (no user is signed in
  // outside a request: a blank dispatcher), beside the entries of the
  // dispatchers the requests' view contexts look up.
  DispatcherCache* FilledCache() {
    EngineCacheRef<DispatcherCache> cache = GetDispatcherCache();
    filled_ = JuxLib::CJuxRuntime::GetCurrentUser();
    cache->Get(transaction_, filled_);
    return cache.get();
  }

  bool HoldsFilledEntry() const {
    for (const DispatcherEntry& entry : GetDispatcherCache()->Entries()) {
      if (entry.Dispatcher().GetID() == filled_.GetID()) return true;
    }
    return false;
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
  CJuxObject filled_;
};

TEST_F(RequestCachesTest, AVersionChangeEmptiesTheThreadsCachesOnceAtItsNextRequest) {
  FilledCache();
  ASSERT_EQ(Process(), S_OK);
  EXPECT_TRUE(HoldsFilledEntry()) << "no change: the caches stay";

  EngineCache::RaiseVersion();
  EXPECT_TRUE(HoldsFilledEntry()) << "until the next request";
  ASSERT_EQ(Process(), S_OK);
  EXPECT_FALSE(HoldsFilledEntry());
  EXPECT_EQ(VersionChecksTraced(), 1u);

  FilledCache();
  ASSERT_EQ(Process(), S_OK);
  EXPECT_TRUE(HoldsFilledEntry()) << "emptied once";
  EXPECT_EQ(VersionChecksTraced(), 1u);
}

}  // namespace
