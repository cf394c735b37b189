// The counter for two users signed in with passwords (auth = basic, over a
// copy of the demo model that holds their credentials): a user's state parts
// are no other user's, and many clients of both run at once, each in its
// own page. The demo's refresh of the client files is anna's only.
#include "counterpage.h"
#include "wytgui/base64.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kClientsPerUser = 4;
constexpr int kRunsPerClient = 20;

struct DemoUser {
  const char* name;
  const char* password;
  const char* hash;  // PBKDF2 with few rounds: the test signs in often
};
constexpr DemoUser kAnnaUser{
    "anna", "anna-e2e",
    "pbkdf2-sha256$1000$Y291bnRlci1hbm5hLXNhbHQ=$cp/QM86taPRY0ns+pmhF2FGlMbVv1zt/xPpeaQzRLm8="};
constexpr DemoUser kBobUser{
    "bob", "bob-e2e",
    "pbkdf2-sha256$1000$Y291bnRlci1ib2Itc2FsdA==$HaR86Z27V6Y0yaOMVFyHyrLzH8G+DxAwuy7expRH5Eg="};

// The "Authorization" header of `user`.
std::vector<std::string> SignedInAs(const DemoUser& user) {
  const std::string pair = std::string(user.name) + ":" + user.password;
  return {"Authorization: Basic " + WytGuiBase::Binary2B64Str(pair.data(), pair.size())};
}

class CounterUsersE2ETest : public CounterHostTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_);
    nlohmann::json model = nlohmann::json::parse(ReadAll(OVT_SOURCE_DIR "/model/demo.json"));
    int address = 900;
    for (const DemoUser& user : {kAnnaUser, kBobUser}) {
      model["objects"].push_back({{"address", "JUX.1.2000.1." + std::to_string(address++)},
                                  {"class", "OVTHOST:Credential"},
                                  {"values",
                                   {{"OVTHOST:credentialuser", std::string("OVTDEMO:") + user.name},
                                    {"OVTHOST:passwordhash", user.hash}}}});
    }
    StartHost({"--auth", "basic", "--model", WriteModelCopy(model, "demo.json"),
               "--auth-failure-delay", "0"});
  }
};

TEST_F(CounterUsersE2ETest, AnnasPartsPostedByBobAreAFailedRestore) {
  const FetchReply start = Start(SignedInAs(kAnnaUser));
  const std::optional<StateParts> parts = StatePartsOf(start);
  ASSERT_TRUE(parts) << start.headers << start.body;
  ExpectRefused(*parts, "anna's parts posted by bob", SignedInAs(kBobUser));
  EXPECT_NE(RestoreEvents().back().dump().find("the tag does not match"), std::string::npos);
  // Anna's page goes on for anna.
  EXPECT_EQ(RunFrom(parts, SignedInAs(kAnnaUser)), kCounterRounds);
  EXPECT_EQ(JsonComplaint(), "");
}

TEST_F(CounterUsersE2ETest, ManyClientsOfTwoUsersEachEndTheirOwnRoundsAfterFourPostBacks) {
  std::vector<std::vector<int>> ends(2 * kClientsPerUser);
  std::vector<std::thread> clients;
  for (std::size_t client = 0; client < ends.size(); ++client) {
    clients.emplace_back([this, client, &ends] {
      const DemoUser& user = client % 2 == 0 ? kAnnaUser : kBobUser;
      for (int run = 0; run < kRunsPerClient; ++run)
        ends[client].push_back(RunToTheEnd(SignedInAs(user)));
    });
  }
  for (std::thread& client : clients) client.join();
  for (std::size_t client = 0; client < ends.size(); ++client) {
    EXPECT_EQ(ends[client], std::vector<int>(kRunsPerClient, kCounterRounds))
        << "client " << client;
  }
  EXPECT_TRUE(RestoreEvents().empty());
  EXPECT_EQ(JsonComplaint(), "");
}

// Bad input: bob holds no run right on the refresh, so his request is
// refused before the application starts and no cache clear runs; anna's
// runs one, and a pass prepares the files again.
TEST_F(CounterUsersE2ETest, OnlyAUserWithTheRunRightRefreshesTheClientFiles) {
  constexpr const char* kRefresh = "ax=JUX.1.2000.1.197&xhr=1";
  // Waits until `count` passes wrote the script, for as long as a host
  // answer may take; the count it came to.
  const auto wait_for_passes = [this](int count) {
    Within(std::chrono::seconds(30), [&] { return PreparedPasses() >= count; });
    return PreparedPasses();
  };
  ASSERT_EQ(wait_for_passes(1), 1) << "the host's pass at its start";
  const FetchReply refused = Ask(kRefresh, SignedInAs(kBobUser));
  EXPECT_NE(refused.body.find("No read access to OVTDEMO:refresh"), std::string::npos)
      << refused.body;
  EXPECT_EQ(PreparedPasses(), 1);
  const FetchReply refreshed = Ask(kRefresh, SignedInAs(kAnnaUser));
  EXPECT_EQ(refreshed.status, 200) << refreshed.body;
  EXPECT_EQ(refreshed.body, "{}");
  EXPECT_EQ(wait_for_passes(2), 2);
  EXPECT_EQ(JsonComplaint(), "");
}

// "Mark as read" counts a read of the front article, which bob may not
// change: the run is refused before it starts, with the refusal naming the
// application, not answered as a run that did nothing.
TEST_F(CounterUsersE2ETest, MarkAsReadIsRefusedToAUserWhoMayNotChangeTheArticle) {
  constexpr const char* kMarkAsRead = "ax=JUX.1.2000.1.190&xhr=1";
  const FetchReply refused = Ask(kMarkAsRead, SignedInAs(kBobUser));
  EXPECT_TRUE(IsErrorAnswer(refused)) << refused.body;
  EXPECT_NE(refused.body.find(R"(["No read access to OVTDEMO:readmark")"), std::string::npos)
      << refused.body;
  EXPECT_EQ(Ask(kMarkAsRead, SignedInAs(kAnnaUser)).body, "{}") << "anna's run counts";
  EXPECT_EQ(JsonComplaint(), "");
}

}  // namespace
