// Controls through the thread's control caches, created by COM from a test
// library registered in the process's registry file.
#include "viewtree/controldefinitions/cachedcontrollookup.h"

#include "com/comobject.h"
#include "com/module.h"
#include "com/serviceprovider.h"
#include "h/juxrefs.h"
#include "h/testdata/telemetryjournal.h"
#include "h/testdata/testlibrary.h"
#include "state/controlcaches.h"
#include "state/servicecache.h"
#include "state/testing/cachemodel.h"
#include "state/threadengineservice.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/lookup/builtincontrol.h"
#include "viewtree/lookup/controlfromcache.h"
#include "viewtree/testdata/cachetestcontrol.h"
#include "viewtree/vc.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <list>
#include <string>
#include <thread>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;

constexpr ObjectId kThingClass = MakeId(2100, 2);
// Things are numbered from this id: Thing(0) is MakeId(2100, 100). Numbers 0 to 2 serve as
// attributes and Thing(3) as the control object.
constexpr ObjectId kThing = MakeId(2100, 100);

// The engine's errors of the whole process (the journal must exist before
// the first one).
TelemetryJournal& Journal() {
  static TelemetryJournal journal;
  return journal;
}

// The registry file of this process; OVT_REGISTRY is read once.
const std::string& RegistryPath() {
  // The lambda runs at the first call only, and SetUp makes that call before the base setup and
  // the registration. The process id in the name keeps test processes that run side by side apart.
  static const std::string path = [] {
    std::string file = (std::filesystem::temp_directory_path() /
                        ("ovt-cachecontrols-" + std::to_string(::getpid()) + ".json"))
                           .string();
    ::setenv("OVT_REGISTRY", file.c_str(), 1);
    return file;
  }();
  return path;
}

// A service object that offers no service: controls are only sited on it.
class CTestService : public ComObjectRoot, public IServiceProvider {
 public:
  using Interfaces = ComInterfaces<IServiceProvider>;
  HRESULT QueryService(REFGUID, REFIID, void** ppv) override {
    // COM expects the out pointer to be null when an interface is refused.
    if (ppv != nullptr) *ppv = nullptr;
    return E_NOINTERFACE;
  }
};

// Keeps a service object of its own as the calling thread's.
ComPtr<ComObject<CTestService>> KeepThreadService() {
  ComPtr<ComObject<CTestService>> service = ComObject<CTestService>::Create();
  GetServiceCache()->Keep(service->GetUnknown());
  return service;
}

IUnknown* SiteOf(IControl* control) {
  ComPtr<IUnknown> site;
  control->GetSite(IUnknown::kIid, site.PutVoid());
  // The local reference is released on return, so the result serves only to compare addresses.
  return site.Get();
}

IUnknown* ThreadService() {
  IUnknown* service = nullptr;
  GetThreadEngineService(&service);
  return service;
}

class CachedControlLookupTest : public CacheModelTest {
 protected:
  void SetUp() override {
    Journal();
    RegistryPath();
    CacheModelTest::SetUp();
    ASSERT_TRUE(library_.Loaded());
    // Registration writes the test control's class to the registry file; without it
    // CoCreateInstance could not find the ProgID's class. It needs the path set above, and runs
    // anew for each test because TearDown removes the file.
    ASSERT_EQ(library_.Entry<DllRegisterServerFunc>(kDllRegisterServer)(), S_OK);
    InstallEngineServiceGetter(nullptr);
    // The fixture holds a reference of its own, so the site that controls are compared against
    // lives through the test.
    service_ = KeepThreadService();
  }
  void TearDown() override {
    std::filesystem::remove(RegistryPath());
    CacheModelTest::TearDown();
  }

  void Build(JuxLib::ModelBuilder& b) override {
    b.Class(kThingClass, "Thing", {JuxLib::Meta::kComponentObject});
    for (int n = 0; n < 4; ++n) b.Object(kThing + n, kThingClass);
    b.AddClassAttributes(JuxLib::Meta::kComponentObject,
                         {JuxId_nocontrolcache, JuxId_aspectchanged});
  }

  static CJuxObject Thing(int n) { return Object(kThing + n); }

  static ControlCacheRequest Request(int attribute, const char* prog_id = kCacheTestControlProgId,
                                     const char* name = "") {
    ControlCacheRequest request;
    request.attribute = Thing(attribute);
    // One control object serves all requests, so a case can refuse the cache on Thing(3) without
    // changing an attribute.
    request.control_object = Thing(3);
    request.control_id = prog_id;
    request.control_name = name;
    return request;
  }

  // The custom control for `request`, handed to a new owner each time.
  ComPtr<IControl> Custom(ControlCacheRequest request, bool succeeds = true) {
    // A list never moves its elements, so the address of each new one is a distinct owner tag that
    // stays valid for the whole test. A vector could move them as it grows.
    request.owner_tag = &owners_.emplace_back();
    IControl* control = nullptr;
    const HRESULT hr =
        LookupCachedControl(*GetCustomControlCache(), &control, context_, request, nullptr);
    EXPECT_EQ(SUCCEEDED(hr), succeeds) << hr;
    // Adopts the reference the lookup handed out; after a failure the pointer is still null and
    // the result is empty.
    return ComPtr<IControl>::Adopt(control);
  }

  static std::string LastEngineError() {
    const std::vector<nlohmann::json> events = Journal().Lines("APMEventParam");
    // The message is the second parameter of the newest event.
    return events.empty() ? std::string() : events.back()["params"][1].get<std::string>();
  }

  std::string Reference(int n) const { return Thing(n).GetName(transaction_).GetChars(); }

  // Members are destroyed in reverse order, so the library, which holds the code of the test
  // controls, goes after the context and the service.
  TestLibrary library_{TestLibrary::InBuild("libovtcachetestcontrol.so")};
  const JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
  ViewProcessContext context_{transaction_};
  ComPtr<ComObject<CTestService>> service_;
  std::list<int> owners_;
};

TEST_F(CachedControlLookupTest, ContainersAskingForOneKeyShareOneSitedInstance) {
  ComPtr<IControl> first = Custom(Request(0));
  ASSERT_TRUE(first);
  EXPECT_EQ(Custom(Request(0)).Get(), first.Get());
  EXPECT_EQ(SiteOf(first.Get()), ThreadService());
  // Both requests noted their owner tag on the one entry, which shows that the second was served
  // from the cache and not by an equal new entry.
  EXPECT_EQ(GetCustomControlCache()->Entries().front().owners.size(), 2u);
}

TEST_F(CachedControlLookupTest, WhatMakesAFreshControl) {
  struct Case {
    const char* what;
    std::function<void(ControlCacheRequest&)> change;
    // True when the same changed request, asked again by another owner, must find the fresh
    // control in the cache.
    bool kept;
  };
  const std::vector<Case> cases = {
      {"another attribute", [](ControlCacheRequest& r) { r.attribute = Thing(1); }, true},
      {"another name text", [](ControlCacheRequest& r) { r.control_name = "other"; }, true},
      {"other parameters",
       [](ControlCacheRequest& r) { r.parameters = JuxLib::CJuxString::FromCStr("p"); }, true},
      {"a new change time",
       [](ControlCacheRequest&) {
         Set(Thing(0), JuxId_aspectchanged,
             JuxLib::CJuxDateTime::FromDateTime(WytGuiBase::DateTime{2030, 1, 2, 3, 4, 5}));
       },
       true},
      {"a context without the cache",
       [this](ControlCacheRequest&) { context_.no_control_cache = true; }, false},
      {"a control object refusing the cache",
       [](ControlCacheRequest&) {
         Set(Thing(3), JuxId_nocontrolcache,
             JuxLib::CJuxValueArray::FromValues(
                 std::vector<CJuxValue>{JuxLib::CJuxBoolean::FromBool(true)}.data(), 1));
       },
       false},
  };
  for (const Case& c : cases) {
    // The cases change the context and the model, so the cache, the flag and the refusal are reset
    // before each one.
    GetCustomControlCache()->Entries().clear();
    context_.no_control_cache = false;
    Set(Thing(3), JuxId_nocontrolcache, JuxLib::CJuxValueArray());
    // This entry is made before the change is applied, so the fresh control is measured against a
    // cache that already has a near match.
    ComPtr<IControl> cached = Custom(Request(0));
    ControlCacheRequest changed = Request(0);
    c.change(changed);
    ComPtr<IControl> fresh = Custom(changed);
    EXPECT_TRUE(fresh) << c.what;
    EXPECT_NE(fresh.Get(), cached.Get()) << c.what;
    EXPECT_EQ(Custom(changed).Get() == fresh.Get(), c.kept) << c.what << " asked again";
    // Two entries are the original and the fresh one. With one, only the original is there, as a
    // control made without the cache is not stored.
    EXPECT_EQ(GetCustomControlCache()->Entries().size(), c.kept ? 2u : 1u) << c.what;
  }
}

TEST_F(CachedControlLookupTest, AProgIdWithoutAClassFailsAtOnceAgainFromItsCachedEntry) {
  Custom(Request(0, "OvtTest.NoSuchControl"), false);
  const std::string message = "cannot create custom control \"OvtTest.NoSuchControl\" for " +
                              std::string("attribute \"") + Reference(0) + "\": ";
  // rfind with position 0 matches only at the start, so this is a prefix test; the result text
  // that follows is left open.
  EXPECT_EQ(LastEngineError().rfind(message, 0), 0u) << LastEngineError();
  EXPECT_NE(Trace().find("GetCLSID: failed with:"), std::string::npos);
  EXPECT_NE(Trace().find("ContainerEntry::ctor: failed with:"), std::string::npos);

  // The length of the trace is the measure: a second build would trace its failure again and make
  // it longer.
  const std::size_t traced = Trace().size();
  EXPECT_FALSE(Custom(Request(0, "OvtTest.NoSuchControl"), false));
  EXPECT_EQ(Trace().size(), traced) << "the failed entry is not built again";
  EXPECT_EQ(GetCustomControlCache()->Entries().size(), 1u);

  Set(Thing(1), JuxId_aspectchanged,
      JuxLib::CJuxDateTime::FromDateTime(WytGuiBase::DateTime{2030, 1, 2, 3, 4, 5}));
  // Two failing requests for Thing(1) must add one entry between them, next to the one of
  // Thing(0).
  for (int i = 0; i < 2; ++i) Custom(Request(1, "OvtTest.NoSuchControl"), false);
  EXPECT_EQ(GetCustomControlCache()->Entries().size(), 2u)
      << "a failed entry of an attribute with a change time is found again too";
}

TEST_F(CachedControlLookupTest, AFailingInitialisationIsTracedAndReported) {
  // The class is registered, so creation succeeds and the failure comes from the second step,
  // InitializeEx.
  EXPECT_FALSE(Custom(Request(0, kCacheTestControlProgId, kFailInitializeName), false));
  EXPECT_NE(Trace().find("CreateClassControl: InitializeEx failed with:"), std::string::npos);
}

TEST_F(CachedControlLookupTest, TheBaseControlComesForAnAttributeButNotForABlankOne) {
  IControl* control = nullptr;
  // An empty ProgID leads to the base control's class, which needs an attribute that is not blank.
  ASSERT_EQ(
      GetBuiltInControl(context_, Thing(0), "", CJuxValue(), &owners_.emplace_back(), &control),
      S_OK);
  ComPtr<IControl> base = ComPtr<IControl>::Adopt(control);
  EXPECT_TRUE(base);
  control = nullptr;
  EXPECT_TRUE(FAILED(GetBuiltInControl(context_, CJuxValue(), "", CJuxValue(),
                                       &owners_.emplace_back(), &control)));
  // The failed entry is reported before the out pointer is written, so it stays null.
  EXPECT_EQ(control, nullptr);
  EXPECT_EQ(LastEngineError().rfind("cannot create builtin control for attribute \"", 0), 0u)
      << LastEngineError();
}

TEST_F(CachedControlLookupTest, AContainerGetsItsControlByItsOwnKey) {
  VC first;
  first.attribute = Thing(0);
  first.control_id = WytGuiBase::AnsiStr(kCacheTestControlProgId);
  first.owner_tag = &owners_.emplace_back();
  ASSERT_EQ(CreateCustomControl(first, context_), S_OK);
  VC second;
  second.attribute = Thing(0);
  second.control_id = first.control_id;
  second.owner_tag = &owners_.emplace_back();
  ASSERT_EQ(CreateCustomControl(second, context_), S_OK);
  EXPECT_TRUE(first.control);
  EXPECT_EQ(first.control.Get(), second.control.Get());
  // The shared entry already lists the second container's tag. Asking again under that tag must
  // therefore pass over the entry and create another control.
  first.owner_tag = second.owner_tag;
  EXPECT_EQ(CreateCustomControl(first, context_), S_OK);
  EXPECT_NE(first.control.Get(), second.control.Get()) << "an owner gets a control once";

  const IUnknown* kept = first.control.Get();
  first.control_id = WytGuiBase::AnsiStr("OvtTest.NoSuchControl");
  EXPECT_TRUE(FAILED(CreateCustomControl(first, context_)));
  EXPECT_EQ(first.control.Get(), kept) << "a failed hand-out leaves the container's control";
}

TEST_F(CachedControlLookupTest, ACachedControlWhoseSiteWasClearedIsSitedAgain) {
  ComPtr<IControl> control = Custom(Request(0));
  ASSERT_TRUE(control);
  // Stands in for the end of a context, which clears the sites of its controls while the cache
  // keeps them.
  control->SetSite(nullptr);
  EXPECT_EQ(Custom(Request(0)).Get(), control.Get());
  EXPECT_EQ(SiteOf(control.Get()), ThreadService());
}

TEST_F(CachedControlLookupTest, TwoThreadsNeverShareAControl) {
  ComPtr<IControl> mine = Custom(Request(0));
  IControl* theirs = nullptr;
  IUnknown* their_site = nullptr;
  std::thread([&] {
    // A new thread starts without a login or an engine service, so it sets up both before it uses
    // its own cache.
    ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kAnn)), S_OK);
    ComPtr<ComObject<CTestService>> service = KeepThreadService();
    ViewProcessContext context{JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew)};
    ControlCacheRequest request = Request(0);
    // The main thread waits in join meanwhile, so the shared list is not touched by two threads at
    // once.
    request.owner_tag = &owners_.emplace_back();
    IControl* control = nullptr;
    ASSERT_EQ(LookupCachedControl(*GetCustomControlCache(), &control, context, request, nullptr),
              S_OK);
    // Only the address is kept, for comparison after the release. `mine` stays alive throughout,
    // so its address cannot have been reused.
    theirs = control;
    their_site = SiteOf(control);
    control->Release();
  }).join();
  // A failed ASSERT inside the lambda only leaves the lambda; this check catches a thread that
  // stopped before it had a control.
  EXPECT_NE(theirs, nullptr);
  EXPECT_NE(theirs, mine.Get());
  EXPECT_NE(their_site, ThreadService());
  EXPECT_EQ(GetCustomControlCache()->Entries().size(), 1u);
}

TEST_F(CachedControlLookupTest, AControlMadeWhileAnotherIsCreatedIsReplayedWithIt) {
  ContainerEntry outer;
  outer.attribute = Thing(2);
  ContainerEntry inner;
  inner.attribute = Thing(1);
  inner.control_id = kCacheTestControlProgId;
  inner.control_name = "inner";
  // Set by hand to act as if the outer control were just being created.
  context_.current_entry = &outer;
  BuildContainerEntryControl(inner, context_);
  EXPECT_EQ(context_.current_entry, &outer);
  ASSERT_EQ(outer.sub_entries.size(), 1u);
  EXPECT_EQ(outer.sub_entries[0].control.Get(), inner.control.Get());
  EXPECT_EQ(outer.sub_entries[0].control_name, "inner");
  // Must be null before the outer entry is built, or that entry would be recorded as a sub-entry
  // of itself.
  context_.current_entry = nullptr;

  BuildContainerEntryControl(outer, context_);
  ASSERT_EQ(outer.status, S_OK);
  // With a second sub-entry the count tells a full replay (2) from one that stops at the first
  // failure (1).
  outer.sub_entries.push_back(outer.sub_entries[0]);
  std::vector<const ControlSubEntry*> replayed;
  auto replay = [&](HRESULT answer) {
    replayed.clear();
    IControl* control = nullptr;
    const HRESULT hr = HandOutControl(outer, CJuxValue(), context_, &control, nullptr,
                                      [&](const ControlSubEntry& sub_entry) {
                                        replayed.push_back(&sub_entry);
                                        return answer;
                                      });
    // The control is handed out before the replay, so there is a reference to release even when a
    // child fails.
    if (control != nullptr) control->Release();
    return hr;
  };
  EXPECT_EQ(replay(S_OK), S_OK);
  EXPECT_EQ(replayed.size(), 2u);
  EXPECT_EQ(replay(E_FAIL), E_FAIL);
  EXPECT_EQ(replayed.size(), 1u) << "a failing child ends the replay";
}

}  // namespace
