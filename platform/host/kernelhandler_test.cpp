/*
 * Passes requests through a KernelHandler without a socket and boots the kernel with test options,
 * then checks the answers and the stored configuration. The handler tests share a fixture: Bind
 * registers a test use case, Serve takes one request through the handler, and seen_user_ tells
 * whether and for whom the use case ran. The boot tests call BootKernel and read the outcome back
 * from the store. Registry and store are reached through Get() and shared between tests, so the
 * fixture resets the one and the boot tests reset the other first.
 */
#include "host/kernelhandler.h"

#include "host/hostrequest.h"
#include "host/kernelboot.h"
#include "host/testing/hostkernel.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/store.h"
#include "wytgui/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using JuxLib::ActionContext;

HostResponse Serve(KernelHandler& handler, std::string path, std::vector<HttpHeader> headers = {}) {
  HostRequestInput input;
  input.method = "GET";
  input.path = std::move(path);
  input.headers = std::move(headers);
  // Requests all come from this one address, so a failed sign-in in one Serve call counts against
  // the next one on the same handler.
  input.remote_address = "127.0.0.1";
  ComPtr<ComObject<HostRequest>> request = HostRequest::Create(std::move(input));
  handler.Handle(request.Get());
  return request->Finish();
}

HttpHeader BasicAuthorization(std::string_view credentials) {
  return {"Authorization",
          "Basic " + WytGuiBase::Binary2B64Str(credentials.data(), credentials.size())};
}

HttpHeader AnnsPassword() { return BasicAuthorization("ann:pw"); }

// Names are compared case-sensitively and the first match wins. The pointer leads into `response`,
// so the response must outlive it.
const std::string* FindHeader(const HostResponse& response, std::string_view name) {
  for (const HttpHeader& header : response.headers) {
    if (header.name == name) return &header.value;
  }
  return nullptr;
}

class KernelHandlerTest : public testing::Test {
 protected:
  void SetUp() override {
    HostTesting::LoadHostKernel();
    JuxLib::ActionRegistry::Get().Reset();
    std::string error;
    ASSERT_TRUE(authenticator_.Prepare(&error)) << error;
  }
  // The bound use case captures the fixture by `this`; dropping it here keeps the registry from
  // holding a callback into a destroyed test.
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // The use case behind `action`: records who runs and answers "<who>".
  void Bind(JuxLib::ObjectId action, HRESULT result = S_OK) {
    JuxLib::ActionRegistry::Get().BindBuiltIn(action, [this, result](ActionContext& call) {
      const JuxLib::CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
      // 0 stands for a run without a user, which the initial -1 of seen_user_ keeps apart from no
      // run at all.
      seen_user_ = JuxLib::HasValue(user) ? user.GetID() : 0;
      ComPtr<IECB> request;
      if (IUnknown* object = JuxLib::GetInterface(call.method, 1).GetInterface()) {
        object->QueryInterface(IECB::kIid, request.PutVoid());
      }
      // With a failing result nothing is sent, so the status the test sees has to come from the
      // handler.
      if (request && SUCCEEDED(result)) {
        const std::string body = "ran";
        request->SendResponse(Bstr(std::string_view("text/plain")).Get(),
                              Bstr(std::string_view("200 OK")).Get(), body.data(),
                              static_cast<ULONG>(body.size()));
      }
      return result;
    });
  }

  // With a delay of a minute one failure is enough to reach Authenticator::kLongestHold, which the
  // test of held addresses expects. Each test has an authenticator of its own, so no hold carries
  // over.
  Authenticator authenticator_{HostAuth::kBasic, "", [] {
                                 SignInSettings settings;
                                 settings.failure_delay = std::chrono::minutes(1);
                                 return settings;
                               }()};
  // Takes the authenticator by reference, so it must be declared after it: members are built in
  // this order and destroyed in reverse.
  KernelHandler handler_{authenticator_};
  std::int64_t seen_user_ = -1;
};

TEST_F(KernelHandlerTest, RunsTheRequestUseCaseForTheSignedInUser) {
  Bind(HostModel::kProcessRequest);
  const HostResponse response = Serve(handler_, "/ovt/page", {AnnsPassword()});
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "ran");
  EXPECT_EQ(seen_user_, JuxLib::Store::Get().MakeObject(HostTesting::kAnn).GetID());
}

TEST_F(KernelHandlerTest, ChallengesARequestWithoutAValidPassword) {
  Bind(HostModel::kProcessRequest);
  const HostResponse response = Serve(handler_, "/ovt/page");
  EXPECT_EQ(response.status, 401);
  // ASSERT ends the test on null, since the next line dereferences the result.
  ASSERT_NE(FindHeader(response, "WWW-Authenticate"), nullptr);
  EXPECT_EQ(*FindHeader(response, "WWW-Authenticate"), "Basic realm=\"ovt\", charset=\"UTF-8\"");
  EXPECT_EQ(seen_user_, -1) << "the use case did not run";
}

TEST_F(KernelHandlerTest, AnAddressThatFailedLatelyIsHeldAndToldWhenToRetry) {
  Bind(HostModel::kProcessRequest);
  const HostResponse failed = Serve(handler_, "/ovt/page", {BasicAuthorization("ann:wrong")});
  EXPECT_EQ(failed.status, 401);
  EXPECT_EQ(failed.hold, Authenticator::kLongestHold);
  // The password is right this time, yet the answer is 429: the hold is on the address, not on the
  // credentials that failed.
  const HostResponse response = Serve(handler_, "/ovt/page", {AnnsPassword()});
  EXPECT_EQ(response.status, 429);
  EXPECT_EQ(response.hold, Authenticator::kLongestHold);
  ASSERT_NE(FindHeader(response, "Retry-After"), nullptr);
  EXPECT_EQ(*FindHeader(response, "Retry-After"), "30");
  EXPECT_EQ(seen_user_, -1) << "the use case did not run";
  EXPECT_EQ(Serve(handler_, "/ovt/page").hold.count(), 0) << "no password, nothing held";
}

TEST_F(KernelHandlerTest, RunsPublicPagesWithoutAUserAndAnswersHealthItself) {
  Bind(HostModel::kProcessPublicRequest);
  HostResponse response = Serve(handler_, "/public/token");
  EXPECT_EQ(response.body, "ran");
  EXPECT_EQ(seen_user_, 0);

  // The body "ok" instead of "ran" shows that the bound use case was not called.
  response = Serve(handler_, "/health");
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "ok");
}

TEST_F(KernelHandlerTest, AnswersWhatAFailedUseCaseLeftUnanswered) {
  Bind(HostModel::kProcessRequest, E_FAIL);
  EXPECT_EQ(Serve(handler_, "/", {AnnsPassword()}).status, 500);
  // Binding the same action again takes over from the E_FAIL binding, so the status changes from
  // 500 to 404.
  Bind(HostModel::kProcessRequest, DISP_E_UNKNOWNNAME);
  EXPECT_EQ(Serve(handler_, "/", {AnnsPassword()}).status, 404);
  // No use case bound at all.
  EXPECT_EQ(Serve(handler_, "/public/x").status, 500);
}

// Boots an empty kernel with the demo model and `state_service`.
void BootDemo(const std::string& state_service = {}) {
  // A test may call BootDemo twice; the reset keeps the second boot from meeting the objects of
  // the first.
  JuxLib::Store::Get().Reset();
  HostOptions options;
  options.model_dir = OVT_MODEL_DIR;
  options.model = std::string(OVT_MODEL_DIR) + "/demo.json";
  options.state_service = state_service;
  std::string error;
  // ASSERT returns from this helper only: a failed boot marks the test as failed, but the caller's
  // next lines run.
  ASSERT_EQ(BootKernel(options, &error), S_OK) << error;
}

TEST(KernelBootTest, LoadsTheModelsAndBindsTheEngineUseCases) {
  BootDemo();
  JuxLib::ActionBinding binding;
  ASSERT_TRUE(JuxLib::ActionRegistry::Get().Find(HostModel::kProcessRequest, 0, binding));
  // get_if gives null when the variant holds another kind of binding, which the ASSERT catches
  // before the pointer is used.
  const auto* use_case = std::get_if<JuxLib::UseCaseBinding>(&binding.implementation);
  ASSERT_NE(use_case, nullptr);
  EXPECT_EQ(use_case->library, "ovtzirk");
  EXPECT_EQ(use_case->symbol, "OVTZIRKProcessRequest");
  EXPECT_NE(JuxLib::Store::Get().FindByReference("OVTDEMO:anna"), 0u);
}

// The state-service address as the kernel's configuration holds it: the
// state-service object under key JUX.1.1001.1.439183 of the default web
// configuration JUX.1.1001.1.32597, its address JUX.1.1001.1.439184.
std::string ConfiguredStateService() {
  const JuxLib::Store& store = JuxLib::Store::Get();
  const JuxLib::CJuxTransaction committed;
  const JuxLib::CJuxObject service = JuxLib::CJuxObject::FromValue(
      store.MakeObject(JuxLib::MakeId(1001, 32597))
          .GetAttributeValue(committed, store.MakeObject(JuxLib::MakeId(1001, 439183))));
  return JuxLib::CJuxString::GetChars(
      service.GetStr(committed, store.MakeObject(JuxLib::MakeId(1001, 439184))));
}

TEST(KernelBootTest, WritesTheStateServiceIntoTheConfiguration) {
  BootDemo();
  EXPECT_EQ(ConfiguredStateService(), "") << "none named, none configured";
  BootDemo("http://127.0.0.1:9000");
  EXPECT_EQ(ConfiguredStateService(), "http://127.0.0.1:9000/stateserver");
}

TEST(KernelBootTest, NamesTheModelThatDoesNotLoad) {
  JuxLib::Store::Get().Reset();
  HostOptions options;
  options.model_dir = OVT_MODEL_DIR;
  options.model = "/no/such/model.json";
  std::string error;
  EXPECT_TRUE(FAILED(BootKernel(options, &error)));
  EXPECT_NE(error.find("/no/such/model.json"), std::string::npos) << error;
}

// The key of the public cookies: JUX.1.1001.1.156284 of the cookie settings
// JUX.1.1001.1.156187 of the default web configuration.
std::string ConfiguredCookieKey() {
  const JuxLib::Store& store = JuxLib::Store::Get();
  const JuxLib::CJuxTransaction committed;
  const JuxLib::CJuxAggregate settings = JuxLib::CJuxAggregate::FromValue(
      store.MakeObject(JuxLib::MakeId(1001, 32597))
          .GetAttributeValue(committed, store.MakeObject(JuxLib::MakeId(1001, 156187))));
  return JuxLib::CJuxString::GetChars(
      settings.GetAttributeValue(store.MakeObject(JuxLib::MakeId(1001, 156284)), 0));
}

TEST(KernelBootTest, GivesThePublicCookiesAFreshKeyOfTheirOwn) {
  BootDemo();
  const std::string first = ConfiguredCookieKey();
  // Each character carries 6 bits: 32 bytes are 256 bits, and 256 / 6 rounds up to 43 characters
  // without padding.
  EXPECT_EQ(first.size(), 43u) << "32 bytes as URL-safe text";
  BootDemo();
  EXPECT_NE(ConfiguredCookieKey(), first);
}

}  // namespace
