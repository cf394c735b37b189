/*
 * Checks the way from a request to its client address in layers: the CIDR parser and its match,
 * the walk over the forwarded chain, then the cached setting and the engine's use cases on top.
 * The first three tests are plain tables and calls. The fixture tests script the web configuration
 * and use the process-wide list, which the fixture resets before and after each test, so a changed
 * setting is seen only where nothing was kept yet or after a reset.
 */
#include "input/trustedremoteaddress.h"

#include "addresses/ipaddress.h"
#include "h/juxrefs.h"
#include "input/proxyusecases.h"
#include "input/requestinput.h"
#include "input/testing/inputtest.h"
#include "input/trustedproxies.h"
#include "input/webconfig.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxValue;

TEST(CidrTest, Forms) {
  struct Case {
    const char* text;
    std::optional<std::pair<const char*, std::size_t>> network;  // as parsed back
  };
  const std::vector<Case> cases = {
      {"10.1.2.3/8", {{"10.0.0.0", 8}}},
      {"10.1.2.3", {{"10.1.2.3", 32}}},
      {"0.0.0.0/0", {{"0.0.0.0", 0}}},
      {"192.168.7.200/26", {{"192.168.7.192", 26}}},
      {"2001:db8:aa::1/48", {{"2001:db8:aa::", 48}}},
      {"::1", {{"::1", 128}}},
      {"::ffff:10.9.8.7/16", {{"10.9.0.0", 16}}},
      {"10.0.0.0/33", std::nullopt},
      {"2001:db8::/129", std::nullopt},
      {"10.0.0.0/x", std::nullopt},
      {"10.0.0.0/", std::nullopt},
      {"10.0.0.0/ 8", std::nullopt},
      {"10.0.0.0/-1", std::nullopt},
      {"10.0.0/8", std::nullopt},
      {" 10.0.0.1", std::nullopt},
      {"proxy.example", std::nullopt},
      {"fe80::1%eth0/64", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<Cidr> parsed = ParseCidr(c.text);
    // An assertion, because c.network is dereferenced below whenever parsed holds a value.
    ASSERT_EQ(parsed.has_value(), c.network.has_value()) << c.text;
    if (!parsed) continue;
    const std::optional<IpAddress> network = ParseIpAddress(c.network->first);
    ASSERT_TRUE(network);
    EXPECT_EQ(parsed->network.bytes, network->bytes) << c.text;
    EXPECT_EQ(parsed->prefix_length, c.network->second) << c.text;
  }
}

TEST(CidrTest, Contains) {
  const Cidr tens = *ParseCidr("10.0.0.0/8");
  EXPECT_TRUE(tens.Contains(*ParseIpAddress("10.255.1.2")));
  EXPECT_TRUE(tens.Contains(*ParseIpAddress("::ffff:10.1.1.1")));
  EXPECT_FALSE(tens.Contains(*ParseIpAddress("11.0.0.1")));
  EXPECT_FALSE(tens.Contains(*ParseIpAddress("::a00:1"))) << "no match across families";
  EXPECT_TRUE(ParseCidr("0.0.0.0/0")->Contains(*ParseIpAddress("203.0.113.9")));
  EXPECT_TRUE(ParseCidr("2001:db8::/32")->Contains(*ParseIpAddress("2001:db8:ffff::1")));
  EXPECT_FALSE(ParseCidr("2001:db8::/32")->Contains(*ParseIpAddress("2001:db9::1")));
}

TEST(TrustedRemoteAddressTest, TheChainCountsOnlyAsFarAsTrustedProxiesWroteIt) {
  struct Case {
    const char* forwarded_for;
    const char* remote;
    std::vector<const char*> trusted;
    const char* client;
  };
  const std::vector<Case> cases = {
      {"", " 10.0.0.5 ", {"10.0.0.0/8"}, "10.0.0.5"},
      {"198.51.100.7, 10.0.0.5", "10.0.0.9", {"10.0.0.0/8"}, "198.51.100.7"},
      {"198.51.100.7, 10.0.0.5", "10.0.0.9", {}, "10.0.0.9"},
      {"10.1.1.1,10.2.2.2", "10.0.0.9", {"10.0.0.0/8"}, "10.1.1.1"},
      {"198.51.100.7, proxy.example", "10.0.0.9", {"10.0.0.0/8"}, "10.0.0.9"},
      {"2001:db8::7, 10.0.0.5", "10.0.0.9", {"10.0.0.0/8"}, "2001:db8::7"},
      {"198.51.100.7, 2001:db8::5", "2001:db8::9", {"2001:db8::/32"}, "198.51.100.7"},
      {"nonsense, 10.0.0.5", "10.0.0.9", {"10.0.0.0/8"}, "10.0.0.5"},
      {"198.51.100.7,, 10.0.0.5", "10.0.0.9", {"10.0.0.0/8"}, "10.0.0.5"},
      // A peer that is no trusted proxy cannot choose its client address.
      {"1.2.3.4", "203.0.113.50", {"10.0.0.0/8"}, "203.0.113.50"},
      {"10.0.0.5", "203.0.113.50", {"10.0.0.0/8"}, "203.0.113.50"},
  };
  for (const Case& c : cases) {
    TrustedProxyList proxies;
    for (const char* text : c.trusted) proxies.push_back(*ParseCidr(text));
    EXPECT_EQ(FindTrustedRemoteAddress(c.forwarded_for, c.remote, &proxies), c.client)
        << c.forwarded_for << " from " << c.remote;
  }
  EXPECT_EQ(FindTrustedRemoteAddress("1.2.3.4", "10.0.0.9", nullptr), "10.0.0.9")
      << "without a readable setting no proxy is trusted";
}

class TrustedProxiesTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    ResetTrustedReverseProxies();
  }
  void TearDown() override {
    ResetTrustedReverseProxies();
    InputTest::TearDown();
  }

  // Changes only the setting; a list already kept stays as it is until a reset.
  void Trust(const std::vector<const char*>& networks) {
    std::vector<CJuxValue> texts;
    for (const char* network : networks) texts.push_back(JuxLib::CJuxString::FromCStr(network));
    Configure(JuxId_trustedproxies, JuxLib::CJuxValueArray::FromStrings(
                                        texts.data(), static_cast<std::uint32_t>(texts.size())));
  }

  // The use case's answer for the request `host` (null: parameter 1 blank).
  std::string AskUseCase(IUnknown* host) {
    const CJuxValue request =
        host != nullptr ? CJuxValue(JuxLib::CJuxInterface::FromPointer(host)) : CJuxValue();
    // Parameter 1 is the request and parameter 2 takes the answer, which is one string even when
    // no address is found.
    JuxLib::CJuxMethod method = JuxLib::MakeMethod({}, {}, {}, {request, CJuxValue()});
    EXPECT_EQ(OVTZIRKGetTrustedRemoteAddress(nullptr, nullptr, &method), S_OK);
    const CJuxValue answer = JuxLib::GetParameter(method, 2);
    EXPECT_EQ(answer.GetValueCount(), 1u);
    return JuxLib::CJuxString::GetChars(answer);
  }
};

TEST_F(TrustedProxiesTest, RequestsAnswerTheirClientThroughTheUseCase) {
  Trust({"10.0.0.0/8", "not a network", "2001:db8::/32"});
  const auto proxied =
      MakeHost({}, {}, {{"X-Forwarded-For", "198.51.100.7, 10.0.0.5"}}, "10.0.0.9");
  EXPECT_EQ(AskUseCase(proxied->GetUnknown()), "198.51.100.7");
  EXPECT_EQ(GetTrustedReverseProxies()->size(), 2u) << "invalid entries are skipped";

  // The header names a trusted address, but the peer is outside the networks, so the header is
  // ignored.
  const auto direct = MakeHost({}, {}, {{"X-Forwarded-For", "10.0.0.1"}}, "203.0.113.50");
  EXPECT_EQ(AskUseCase(direct->GetUnknown()), "203.0.113.50");

  RequestInput running;
  running.SetHost(proxied.Get());
  {
    // The scope makes running the thread's current request, which a blank parameter 1 falls back
    // to; the block ends it before the next check.
    RunningRequestScope scope(running);
    EXPECT_EQ(AskUseCase(nullptr), "198.51.100.7") << "the request running on this thread";
  }
  EXPECT_EQ(AskUseCase(nullptr), "") << "no request: the empty string";

  // Starts filled, so the empty text below proves that the call clears it.
  std::string address = "x";
  EXPECT_EQ(GetTrustedRemoteAddress(nullptr, address), S_FALSE);
  EXPECT_EQ(address, "");
  ComPtr<ISequentialStream> not_a_request = ChunkedStream::Create("", 1);
  EXPECT_EQ(GetTrustedRemoteAddress(not_a_request.Get(), address), E_NOINTERFACE);
}

TEST_F(TrustedProxiesTest, TheListIsKeptUntilResetAndAFailedReadIsRetried) {
  // No value is configured, so the scripted action fails and nothing is kept; the next call reads
  // again and finds the setting.
  EXPECT_EQ(GetTrustedReverseProxies(), nullptr) << "no setting: the read fails";
  Trust({"10.0.0.0/8"});
  const std::shared_ptr<const TrustedProxyList> first = GetTrustedReverseProxies();
  ASSERT_NE(first, nullptr);
  Trust({"10.0.0.0/8", "192.168.0.0/16"});
  // Compares pointers: the same list object comes back, not merely an equal one.
  EXPECT_EQ(GetTrustedReverseProxies(), first) << "kept until a reset";

  JuxLib::CJuxMethod none = JuxLib::MakeMethod({}, {}, {}, {});
  EXPECT_EQ(OVTZIRKResetTrustedReverseProxiesCache(nullptr, nullptr, &none), S_OK);
  EXPECT_EQ(first->size(), 1u) << "a holder's list outlives the reset";
  EXPECT_EQ(GetTrustedReverseProxies()->size(), 2u);
}

TEST_F(TrustedProxiesTest, TheSetterRefusesTheFirstInvalidEntryNamingTheObject) {
  // The object needs a name in the store, because the setter's error text is expected to carry it.
  JuxLib::ModelBuilder b;
  b.Object(JuxId_DefaultWebConfiguration, JuxLib::Meta::kObject, "webconfig");
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const JuxLib::CJuxObject owner = JuxLib::Store::Get().MakeObject(JuxId_DefaultWebConfiguration);
  auto set = [&](const std::vector<const char*>& entries) {
    std::vector<CJuxValue> texts;
    for (const char* entry : entries) texts.push_back(JuxLib::CJuxString::FromCStr(entry));
    JuxLib::CJuxMethod method =
        JuxLib::MakeMethod({}, {}, {},
                           {owner, JuxLib::CJuxValueArray::FromStrings(
                                       texts.data(), static_cast<std::uint32_t>(texts.size()))});
    const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    JuxLib::CJuxTransaction used = transaction;
    return OVTZIRKAttrTrustedReverseProxiesSet(nullptr, &used, &method);
  };
  EXPECT_EQ(set({}), S_OK);
  EXPECT_EQ(set({"10.0.0.0/8", "2001:db8::/32"}), S_OK);
  // The first entry is valid; the second fails because an IPv4 prefix ends at 32.
  EXPECT_TRUE(FAILED(set({"10.0.0.0/8", "10.0.0.0/33"})));
  EXPECT_EQ(JuxLib::GetKernelError().error, JuxLib::Meta::kErrInvalidValue);
  EXPECT_NE(JuxLib::GetKernelError().text.find("webconfig"), std::string::npos)
      << JuxLib::GetKernelError().text;
}

}  // namespace
