#include "host/authenticator.h"

#include "host/hostrequest.h"
#include "host/testing/hostkernel.h"
#include "juxlib/juxruntime.h"
#include "juxlib/store.h"
#include "juxlib/transaction.h"
#include "wytgui/base64.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Outcome = Authentication::Outcome;

std::string BasicHeader(std::string_view credentials) {
  return "Basic " + WytGuiBase::Binary2B64Str(credentials.data(), credentials.size());
}

ComPtr<ComObject<HostRequest>> Request(std::optional<std::string> authorization,
                                       std::string peer = "127.0.0.1") {
  HostRequestInput input;
  input.method = "GET";
  input.path = "/";
  input.remote_address = std::move(peer);
  if (authorization) input.headers.push_back({"Authorization", *authorization});
  return HostRequest::Create(std::move(input));
}

class AuthenticatorTest : public testing::Test {
 protected:
  void SetUp() override { host_testing::LoadHostKernel(); }
};

TEST_F(AuthenticatorTest, BasicAcceptsOnlyTheRightPasswordOfOneActiveUser) {
  const Authenticator basic(HostAuth::kBasic, "");
  struct Case {
    std::optional<std::string> header;
    Outcome outcome;
  } cases[] = {
      {BasicHeader("ann:pw"), Outcome::kUser},
      {"basic " + BasicHeader("ann:pw").substr(6), Outcome::kUser},
      {BasicHeader("ann:PW"), Outcome::kChallenge},
      {BasicHeader("ann:"), Outcome::kChallenge},
      {BasicHeader("nobody:pw"), Outcome::kChallenge},
      {BasicHeader("bob:pw"), Outcome::kChallenge},             // no credential
      {BasicHeader("eve:pw"), Outcome::kChallenge},             // not active
      {BasicHeader("dup:pw"), Outcome::kChallenge},             // not one user
      {BasicHeader("JUX.1.2100.1.2:pw"), Outcome::kChallenge},  // names only
      {BasicHeader("annpw"), Outcome::kChallenge},
      {BasicHeader(":pw"), Outcome::kChallenge},
      {"Basic !!!", Outcome::kChallenge},
      {"Bearer abc", Outcome::kChallenge},
      {std::nullopt, Outcome::kChallenge},
  };
  for (const Case& c : cases) {
    const Authentication result = basic.Authenticate(*Request(c.header).Get());
    EXPECT_EQ(result.outcome, c.outcome) << c.header.value_or("(none)");
    EXPECT_EQ(result.user, c.outcome == Outcome::kUser ? host_testing::kAnn : 0)
        << c.header.value_or("(none)");
  }
}

TEST_F(AuthenticatorTest, LoopbackUserServesThisMachineOnly) {
  Authenticator loopback(HostAuth::kLoopbackUser, "ann");
  std::string error;
  ASSERT_TRUE(loopback.Prepare(&error)) << error;
  for (const char* peer : {"127.0.0.1", "::1"}) {
    const Authentication result = loopback.Authenticate(*Request(std::nullopt, peer).Get());
    EXPECT_EQ(result.outcome, Outcome::kUser) << peer;
    EXPECT_EQ(result.user, host_testing::kAnn);
  }
  // A password does not change who a loopback request is.
  EXPECT_EQ(loopback.Authenticate(*Request(BasicHeader("bob:x")).Get()).user, host_testing::kAnn);
  EXPECT_EQ(loopback.Authenticate(*Request(std::nullopt, "192.0.2.1").Get()).outcome,
            Outcome::kForbidden);

  for (const char* name : {"nobody", "eve", "dup"}) {
    Authenticator unknown(HostAuth::kLoopbackUser, name);
    EXPECT_FALSE(unknown.Prepare(&error)) << name;
    EXPECT_NE(error.find(name), std::string::npos);
  }
}

TEST_F(AuthenticatorTest, NoUserCanReadACredential) {
  const JuxLib::Store& store = JuxLib::Store::Get();
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(store.MakeObject(host_testing::kAnn)), S_OK);
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const JuxLib::CJuxObject own_credential = store.MakeObject(JuxLib::MakeId(2100, 20));
  const JuxLib::CJuxValue hash =
      own_credential.GetAttributeValue(transaction, store.MakeObject(HostModel::kPasswordHash));
  EXPECT_TRUE(FAILED(hash.GetResult()));
  EXPECT_EQ(JuxLib::CJuxRuntime::SearchObjects(transaction, "SELECT * FROM OVTHOST:Credential")
                .GetValueCount(),
            0u);
}

}  // namespace
