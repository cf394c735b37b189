/*
 * Runs the three cache use cases against a local scripted service that answers with prepared
 * replies and records each request. The fixture starts the service but leaves it unconfigured, so
 * a test has to call ConfigureService before the use cases can reach it. Call keeps the method
 * object, from which Parameter and ParameterText then read the outputs. Replies are used up in the
 * order of the requests, so script and calls must line up. Events and waits come from StateTest.
 */
#include "appstate/cacheusecases.h"

#include "appstate/testing/scriptedstateservice.h"
#include "appstate/testing/statetest.h"
#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "juxlib/result.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using UseCase = HRESULT (*)(CJuxObject*, CJuxTransaction*, JuxLib::CJuxMethod*);

// The scripted reply to a set without a key; the test only compares it with parameter 2.
constexpr const char* kGuid = "6f9619ff-8b86-d011-b42d-00c04fc964ff";

CJuxValue Text(const char* text) { return CJuxString::FromCStr(text); }

class CacheUseCasesTest : public StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    // A fatal failure here keeps the test body from running, so a service that did not start is
    // reported as such and not as a cache error.
    ASSERT_TRUE(service_.Running());
  }

  void ConfigureService() {
    const std::string address = service_.Address();
    // The last slash and what follows are cut off: "host/stateserver" would be configured as
    // "host". The recorded paths below still begin with /stateserver.
    ASSERT_EQ(Configure(ConfigureParameters{address.substr(0, address.rfind('/'))}), S_OK);
  }

  // The first argument becomes parameter 1. Output slots need an argument as well, and a marker
  // text in one shows whether the use case wrote it. The next Call replaces the method, so outputs
  // have to be checked before it.
  HRESULT Call(UseCase use_case, std::vector<CJuxValue> arguments) {
    method_ = JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, std::move(arguments));
    CJuxObject object;
    return use_case(&object, &transaction_, &method_);
  }

  CJuxValue Parameter(std::uint32_t index) const {
    return JuxLib::GetParameterValue(method_, index);
  }
  std::string ParameterText(std::uint32_t index) const {
    return CJuxString::GetChars(Parameter(index));
  }

  // The use case failed with `error` and the kernel's text for the cache.
  void ExpectCacheError(HRESULT result, JuxLib::CJuxObjectCache* error) const {
    EXPECT_TRUE(FAILED(result));
    const CJuxObject failed = CJuxObject::FromValue(JuxLib::CJuxResult::GetError(result));
    // The error object is compared, not the HRESULT, which is only known to be a failure.
    EXPECT_TRUE(failed == *error);
    const std::string text = CJuxString::GetChars(JuxLib::CJuxResult::GetResultString(result));
    EXPECT_NE(text.find(JuxStringRef_StrStateServiceAlive()->GetChars()), std::string::npos)
        << text;
    EXPECT_EQ(text.find("ZirkStateServer"), std::string::npos) << "not the client's own text";
  }

  // GoogleTest builds a new fixture for each test, so scripts and recorded requests do not carry
  // over.
  ScriptedStateService service_;
  JuxLib::CJuxMethod method_;
};

// The service is running but not configured, so the empty request list at the end shows that
// nothing was sent. "untouched" has to survive the set, while "stale" has to be replaced by a
// blank.
TEST_F(CacheUseCasesTest, WithoutServiceNothingHappensAndAllSucceed) {
  EXPECT_EQ(Call(OVTZIRKSetCacheValue, {Text("v"), Text("k1"), CJuxValue(), Text("untouched")}),
            S_OK);
  EXPECT_EQ(ParameterText(2), "k1");
  EXPECT_EQ(ParameterText(4), "untouched");
  EXPECT_EQ(Call(OVTZIRKGetCacheValue, {Text("k1"), Text("stale")}), S_OK);
  EXPECT_TRUE(JuxLib::IsNullValue(Parameter(2)));
  EXPECT_EQ(Call(OVTZIRKClearCacheValue, {Text("k1")}), S_OK);
  EXPECT_TRUE(service_.Requests().empty());
}

TEST_F(CacheUseCasesTest, SetStoresUnderTheServicesKeyOrTheGivenOne) {
  ConfigureService();
  // One reply for each set: the first call has no key and takes the service's, the second gets its
  // own back.
  service_.Script({{200, kGuid}, {200, "k1"}});
  ASSERT_EQ(Call(OVTZIRKSetCacheValue, {Text("first"), CJuxValue(), CJuxValue(), CJuxValue()}),
            S_OK);
  EXPECT_EQ(ParameterText(2), kGuid);
  EXPECT_FALSE(Parameter(4).ToBoolean());
  ASSERT_EQ(Call(OVTZIRKSetCacheValue,
                 {Text("second"), Text("k1"), JuxLib::CJuxInteger::FromInt64(30), CJuxValue()}),
            S_OK);
  EXPECT_EQ(ParameterText(2), "k1");

  const std::vector<RecordedRequest> requests = service_.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/stateserver");
  // An unset lifetime is sent as one day, 24 * 3600 = 86400 seconds; the 30 given below goes out
  // unchanged.
  EXPECT_EQ(requests[0].Header("x-valid-secs"), "86400");
  EXPECT_EQ(requests[0].body, "first");
  // A given key becomes the last segment of the path; without one the path ends at the service.
  EXPECT_EQ(requests[1].path, "/stateserver/k1");
  EXPECT_EQ(requests[1].Header("x-valid-secs"), "30");
}

TEST_F(CacheUseCasesTest, KeyInUseIsNoFailure) {
  ConfigureService();
  // The status alone would be a failure; with this message the use case answers S_OK, sets
  // parameter 4 and writes no event.
  service_.Script({{400, R"({"Message": "key is already present"})", "application/json"}});
  ASSERT_EQ(Call(OVTZIRKSetCacheValue, {Text("v"), Text("k1"), CJuxValue(), CJuxValue()}), S_OK);
  EXPECT_TRUE(Parameter(4).ToBoolean());
  EXPECT_EQ(ParameterText(2), "k1");
  EXPECT_TRUE(EventIds().empty());
}

TEST_F(CacheUseCasesTest, MissingKeysAreNoFailures) {
  ConfigureService();
  // The replies serve the get, the clear and the second get in turn.
  service_.Script({{404, "Key not found"}, {404, "Key not found"}, {200, "cached"}});
  ASSERT_EQ(Call(OVTZIRKGetCacheValue, {Text("gone"), Text("stale")}), S_OK);
  EXPECT_TRUE(JuxLib::IsNullValue(Parameter(2)));
  EXPECT_EQ(Call(OVTZIRKClearCacheValue, {Text("gone")}), S_OK);
  ASSERT_EQ(Call(OVTZIRKGetCacheValue, {Text("there"), CJuxValue()}), S_OK);
  EXPECT_EQ(ParameterText(2), "cached");
  EXPECT_TRUE(EventIds().empty());
}

TEST_F(CacheUseCasesTest, FailuresAreTheCacheErrorsAfterOneAttempt) {
  ConfigureService();
  // Three busy replies for get, clear and the first set, then the size refusal for the second set.
  // A retry would take the reply meant for the next call and upset the counts below.
  service_.Script({{503, "busy"},
                   {503, "busy"},
                   {503, "busy"},
                   {500, R"({"Message": "request body too large"})", "application/json"}});
  ExpectCacheError(Call(OVTZIRKGetCacheValue, {Text("k1"), Text("stale")}),
                   JuxRef_ErrStateService());
  EXPECT_TRUE(JuxLib::IsNullValue(Parameter(2)));
  ExpectCacheError(Call(OVTZIRKClearCacheValue, {Text("k1")}), JuxRef_ErrStateService());
  ExpectCacheError(Call(OVTZIRKSetCacheValue, {Text("v"), Text("k1"), CJuxValue(), CJuxValue()}),
                   JuxRef_ErrStateService());
  // A failed set hands the caller's key back.
  EXPECT_EQ(ParameterText(2), "k1");
  ExpectCacheError(Call(OVTZIRKSetCacheValue, {Text("v"), Text("k1"), CJuxValue(), CJuxValue()}),
                   JuxRef_ErrStateTooLarge());
  EXPECT_EQ(service_.Requests().size(), 4u) << "no retries";
  // No pause was made either, which a retry with a delay would have left here.
  EXPECT_TRUE(waits_.empty());
  // One event for each failed call, in call order: get, clear, set, and the set refused for its
  // size.
  EXPECT_EQ(EventIds(), (std::vector<int>{112, 115, 113, 119}));
}

TEST_F(CacheUseCasesTest, KeysOutsideTheAlphabetAreRefused) {
  ConfigureService();
  ExpectCacheError(Call(OVTZIRKGetCacheValue, {Text("../admin"), CJuxValue()}),
                   JuxRef_ErrStateService());
  ExpectCacheError(Call(OVTZIRKSetCacheValue, {Text("v"), Text("a b"), CJuxValue(), CJuxValue()}),
                   JuxRef_ErrStateService());
  // The client refuses these keys itself, before sending. A key is part of the request path, so a
  // slash or a space in it would not name a single entry.
  EXPECT_TRUE(service_.Requests().empty());
}

}  // namespace
