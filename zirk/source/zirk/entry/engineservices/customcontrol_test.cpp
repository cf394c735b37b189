// Custom controls a control asks the thread's engine service for: made
// through the custom-control cache from a definition's ProgID, by COM from
// the cache tests' control library.
#include "com/module.h"
#include "entry/engineservices/engineviewservice.h"
#include "h/juxrefs.h"
#include "h/testdata/telemetryjournal.h"
#include "h/testdata/testlibrary.h"
#include "state/controlcaches.h"
#include "state/testing/cachemodel.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/testdata/cachetestcontrol.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::ObjectId;

constexpr ObjectId kAttribute = JuxLib::MakeId(2100, 100);
constexpr ObjectId kDefinition = JuxLib::MakeId(2100, 200);
constexpr ObjectId kUnknownDefinition = JuxLib::MakeId(2100, 201);
// No control is registered under this ProgID, so creation fails when the class is looked up.
constexpr char kUnknownProgId[] = "OvtTest.NoSuchControl";

class CustomControlServiceTest : public CacheModelTest {
 protected:
  void SetUp() override {
    // The journal is opened before the base fixture is set up and closed after that is torn down,
    // so it spans the whole life of the model.
    journal_.emplace();
    CacheModelTest::SetUp();
    // The registry setting must point into the test's directory before the library registers its
    // control in the next steps.
    SetSetting("OVT_REGISTRY", (Dir() / "registry.json").string());
    ASSERT_TRUE(library_.Loaded());
    // Registration is what lets COM find the control by its ProgID later.
    ASSERT_EQ(library_.Entry<DllRegisterServerFunc>(kDllRegisterServer)(), S_OK);
  }
  void TearDown() override {
    CacheModelTest::TearDown();
    journal_.reset();
  }

  void Build(JuxLib::ModelBuilder& b) override {
    b.Object(kAttribute, JuxLib::Meta::kComponentObject, "watched");
    b.Object(kDefinition, JuxLib::Meta::kComponentObject);
    b.Object(kUnknownDefinition, JuxLib::Meta::kComponentObject);
    // The ProgID attribute is added to the class before the two definitions get their values for
    // it.
    b.AddClassAttributes(JuxLib::Meta::kComponentObject, {JuxId_controlprogid});
    b.Set(kDefinition, JuxId_controlprogid, JuxLib::CJuxString::FromCStr(kCacheTestControlProgId));
    b.Set(kUnknownDefinition, JuxId_controlprogid, JuxLib::CJuxString::FromCStr(kUnknownProgId));
  }

  // The control the service makes for `definition` while a view call is
  // bound; its result in `hr`.
  ComPtr<IUnknown> Create(ObjectId definition, HRESULT& hr) {
    // The binding lasts until this method returns, so the service has a context only during the
    // call. No scope is bound, as making a custom control needs the context alone.
    EngineViewBinding binding(&service_, nullptr, &context_);
    ComPtr<IUnknown> control;
    hr = service_.CreateCustomControl(control.Put(), 0, Object(kAttribute), Object(definition),
                                      JuxLib::CJuxValue());
    return control;
  }

  std::string LastEngineError() const {
    const std::vector<nlohmann::json> events = journal_->Lines("APMEventParam");
    // The engine's error text is the second entry of an event's parameters; without any event the
    // answer is an empty string, which no expected message matches.
    return events.empty() ? std::string() : events.back()["params"][1].get<std::string>();
  }

  // Optional, so that SetUp and TearDown can choose when the journal starts and ends.
  std::optional<TelemetryJournal> journal_;
  TestLibrary library_{TestLibrary::InBuild("libovtcachetestcontrol.so")};
  // The service belongs to the thread and outlives a single test; the fixture only refers to it.
  CEngineViewService& service_ = *GetThreadEngineViewService();
  ViewProcessContext context_{JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew)};
};

TEST_F(CustomControlServiceTest, MakesTheDefinitionsControlOnceAndHandsItOutAgain) {
  HRESULT hr = E_FAIL;
  ComPtr<IUnknown> first = Create(kDefinition, hr);
  ASSERT_EQ(hr, S_OK);
  ASSERT_TRUE(first);
  // The same pointer proves that the second call was served from the cache. The first result is
  // still held, so its address cannot have been reused by a new control.
  EXPECT_EQ(Create(kDefinition, hr).Get(), first.Get());
  EXPECT_EQ(hr, S_OK);

  // Two calls for one definition leave a single entry.
  ASSERT_EQ(GetCustomControlCache()->Entries().size(), 1u);
  const ContainerEntry& entry = GetCustomControlCache()->Entries().front();
  EXPECT_EQ(entry.control_id, kCacheTestControlProgId);
  // The entry also keeps the definition object, not just the ProgID.
  EXPECT_EQ(CJuxObject::FromValue(entry.control_object).GetID(), kDefinition);

  ComPtr<IControl> control;
  ASSERT_EQ(first.As(&control), S_OK);
  ComPtr<IUnknown> site;
  ASSERT_EQ(control->GetSite(IUnknown::kIid, site.PutVoid()), S_OK);
  ComPtr<IUnknown> service;
  // Both sides are asked for IUnknown before they are compared, since COM promises one fixed
  // pointer per object only for that interface.
  IServiceProvider& provider = service_;
  ASSERT_EQ(provider.QueryInterface(IUnknown::kIid, service.PutVoid()), S_OK);
  EXPECT_EQ(site.Get(), service.Get()) << "sited on the thread's engine service";
}

TEST_F(CustomControlServiceTest, AnUnknownProgIdFailsWithTheCachesError) {
  HRESULT hr = S_OK;
  EXPECT_FALSE(Create(kUnknownDefinition, hr));
  EXPECT_TRUE(FAILED(hr)) << hr;
  // The message names the ProgID and the attribute, and ends with a colon because the cause
  // follows it.
  const std::string message = std::string("cannot create custom control \"") + kUnknownProgId +
                              "\" for attribute \"" +
                              Object(kAttribute).GetName(context_.transaction).GetChars() + "\": ";
  // Searching backwards from position 0 can only match at the start, so this tests for a prefix
  // and leaves the cause open.
  EXPECT_EQ(LastEngineError().rfind(message, 0), 0u) << LastEngineError();
  EXPECT_NE(Trace().find("GetCLSID: failed with:"), std::string::npos);
}

TEST_F(CustomControlServiceTest, RefusesWithoutAResultOrAViewCall) {
  // The first call lacks a place for the result, the second a bound view; both give E_POINTER.
  EXPECT_EQ(service_.CreateCustomControl(nullptr, 0, Object(kAttribute), Object(kDefinition),
                                         JuxLib::CJuxValue()),
            E_POINTER);
  // Any address that is not null will do: it is never used as a control and only shows that the
  // call clears the result.
  IUnknown* control = reinterpret_cast<IUnknown*>(&context_);
  EXPECT_EQ(service_.CreateCustomControl(&control, 0, Object(kAttribute), Object(kDefinition),
                                         JuxLib::CJuxValue()),
            E_POINTER);
  EXPECT_EQ(control, nullptr);
  // Neither refusal may leave an entry behind in the cache.
  EXPECT_TRUE(GetCustomControlCache()->Entries().empty());
}

}  // namespace
