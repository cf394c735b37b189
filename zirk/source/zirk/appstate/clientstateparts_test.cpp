/*
 * Runs UpdateStates on texts tagged by the fixture and checks the resulting strings, the error
 * shown and the telemetry. Where a test turns the state service on, it uses a closed address: a
 * take then fails, and a case that succeeds has managed without one. The last two tests leave
 * UpdateStates aside and check that state values reach the telemetry only as a length and a
 * digest.
 */
#include "appstate/clientstateparts.h"

#include "appstate/statetelemetry.h"
#include "appstate/testing/appstatetest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AppstateTesting::AppStateTest;

constexpr const char* kPage = "PPPPPPPPPPPPPPPPPPPPPP";
constexpr const char* kOtherPage = "QQQQQQQQQQQQQQQQQQQQQQ";
constexpr const char* kKey = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
// Has to equal the message in UpdateStates word for word, since the events are looked up by it.
constexpr const char* kEvent120 =
    "StateServer in use but received serialized state instead of state token.";

struct Parts {
  std::string s2;
  std::string s3;
  std::string s4;
};

class ClientStatePartsTest : public AppStateTest {
 protected:
  // Passes no page and no ContinuedStates, so the parts may belong to any one page and taken
  // entries are not kept.
  HRESULT Update(Parts& parts) {
    return UpdateStates(nullptr, transaction_, parts.s2, parts.s3, parts.s4);
  }

  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(ClientStatePartsTest, WithoutAServiceTheVerifiedTextsComeThrough) {
  const std::string token = MakeStateToken(kKey);
  Parts parts{Tagged(StatePart::kS2, "view state", kPage),
              Tagged(StatePart::kS3, "transaction", kPage), Tagged(StatePart::kS4, token, kPage)};
  ASSERT_EQ(Update(parts), S_OK);
  EXPECT_EQ(parts.s2, "view state");
  EXPECT_EQ(parts.s3, "transaction");
  EXPECT_EQ(parts.s4, token) << "a token stays one without a service";
  // With all three parts empty there is no tag to verify, and that is a success, not a failed
  // restore.
  Parts none;
  EXPECT_EQ(Update(none), S_OK);
  EXPECT_TRUE(none.s2.empty() && none.s3.empty() && none.s4.empty());
}

TEST_F(ClientStatePartsTest, APartThatDoesNotVerifyIsAFailedRestore) {
  std::string tampered = Tagged(StatePart::kS3, "transaction", kPage);
  // Flips one bit of the last character, a change that keeps the length.
  tampered.back() ^= 1;
  struct Case {
    const char* what;
    Parts parts;
    // The error expected unless a case names another, as the expired one does.
    JuxLib::ObjectId shown = JuxId_ErrStateRestore;
  };
  // The third case has a valid tag in the wrong place: it was made for s2 and is opened as s3. The
  // last is one second older than the validity allows.
  const Case cases[] = {
      {"untagged", {"", "transaction", ""}},
      {"tampered", {"", tampered, ""}},
      {"as another part", {"", Tagged(StatePart::kS2, "transaction", kPage), ""}},
      {"parts of two pages",
       {Tagged(StatePart::kS2, "view", kPage), Tagged(StatePart::kS3, "transaction", kOtherPage),
        ""}},
      {"expired",
       {"", Tagged(StatePart::kS3, "transaction", kPage, kDefaultStateValidity + 1), ""},
       JuxId_ErrStateExpired},
  };
  for (const Case& c : cases) {
    Parts parts = c.parts;
    EXPECT_TRUE(IsError(Update(parts), c.shown)) << c.what;
    // In the case of two pages s2 verifies before s3 fails, so this would catch a text written too
    // early.
    EXPECT_EQ(parts.s2, c.parts.s2) << c.what << ": nothing is half taken";
    EXPECT_EQ(parts.s3, c.parts.s3) << c.what;
  }
  const auto reports = Events("Error restoring state");
  ASSERT_EQ(reports.size(), std::size(cases));
  for (const auto& report : reports) {
    // The report may carry the refused text as a digest, but not in the clear.
    EXPECT_EQ(report.dump().find("transaction"), std::string::npos) << report.dump();
  }
}

TEST_F(ClientStatePartsTest, APartIssuedMoreThanTwoDaysAgoTellsTheUserItExpired) {
  // The age is in seconds: 3 * 86400 is three days, one more than the limit for the expired
  // message.
  Parts parts{"", Tagged(StatePart::kS3, "transaction", kPage, 3 * 86400), ""};
  EXPECT_TRUE(IsError(Update(parts), JuxId_ErrStateExpired));
}

TEST_F(ClientStatePartsTest, AnotherUsersPartIsAFailedRestore) {
  // Tagged before the login below, so the user the tag was made for is no longer the one who sends
  // it.
  Parts parts{"", Tagged(StatePart::kS3, "transaction", kPage), ""};
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(AppstateTesting::Object(AppstateTesting::Documents::kBob)),
            S_OK);
  EXPECT_TRUE(IsError(Update(parts), JuxId_ErrStateRestore));
}

TEST_F(ClientStatePartsTest, TaggedSerialisedStateIsKeptAfterEvent120) {
  // A take from this address would fail, so the S_OK below shows that serialised state needs none.
  UseService(ClosedServiceAddress());
  Parts parts{"", Tagged(StatePart::kS3, "serialised transaction", kPage), ""};
  ASSERT_EQ(Update(parts), S_OK);
  EXPECT_EQ(parts.s3, "serialised transaction");
  EXPECT_EQ(StateServiceTraces(), 0u);
  const auto reports = Events(kEvent120);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["id"], 120);
  EXPECT_EQ(reports[0].dump().find("serialised transaction"), std::string::npos);
}

TEST_F(ClientStatePartsTest, AFailedFetchIsTheRestoreErrorAndStopsThere) {
  UseService(ClosedServiceAddress());
  // A token is "AppState:", a date, "|" and the key. The date here is decades old, while the one
  // MakeStateToken writes still counts as recent.
  const std::string stale = std::string("AppState:Sun, 06 Nov 1994 08:49:37 GMT|") + kKey;
  Parts parts{Tagged(StatePart::kS2, MakeStateToken(kKey), kPage),
              Tagged(StatePart::kS3, MakeStateToken(kKey), kPage), ""};
  // Both parts are tokens, so s2 fails first and s3 has to be left alone. The copy shows that
  // neither text changed.
  const Parts sent = parts;
  EXPECT_TRUE(IsError(Update(parts), JuxId_ErrStateRestore));
  EXPECT_EQ(parts.s2, sent.s2);
  EXPECT_EQ(parts.s3, sent.s3);
  EXPECT_EQ(TelemetryText().find(kKey), std::string::npos);

  // A token stored more than two days ago tells the user it expired.
  Parts old{Tagged(StatePart::kS2, stale, kPage), "", ""};
  EXPECT_TRUE(IsError(Update(old), JuxId_ErrStateExpired));
  // One report for each of the two calls: in the first, s3 added none of its own after s2 had
  // failed.
  EXPECT_EQ(Events("Error restoring state").size(), 2u);
}

TEST_F(ClientStatePartsTest, AChangesTokenBecomesItsKeyWithoutARequest) {
  UseService(ClosedServiceAddress());
  Parts parts{"", "", Tagged(StatePart::kS4, MakeStateToken(kKey), kPage)};
  ASSERT_EQ(Update(parts), S_OK);
  EXPECT_EQ(parts.s4, kKey);
  EXPECT_EQ(StateServiceTraces(), 0u) << "nothing was fetched";
  EXPECT_TRUE(Events(kEvent120).empty());
}

TEST_F(ClientStatePartsTest, StateValuesAreLoggedAsDigestsOnly) {
  // Four values go in, one of them empty, and four events are expected.
  EXPECT_EQ(LogStateValues(nullptr, "view secret", "tx secret", "", "s5 secret"), S_OK);
  const auto events = journal_.Lines("APMEventParam");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0]["params"][0], "s2 (State S2)");
  // "view secret" has 11 characters, which gives "len=11".
  EXPECT_TRUE(events[0]["params"][1].get<std::string>().starts_with("len=11 h="));
  EXPECT_EQ(TelemetryText().find("secret"), std::string::npos);
}

TEST_F(ClientStatePartsTest, CountsGoOutAsTwoNumbersAndADigest) {
  SendCountsEvent(1108, 0, 0, 4096, 512, "JUXTX1;secret");
  const auto events = journal_.Lines("APMEventParam");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], 1108);
  EXPECT_EQ(events[0]["params"][0], 4096);
  EXPECT_EQ(events[0]["params"][1], 512);
  // "JUXTX1;secret" is 6 + 1 + 6 characters, which gives "len=13".
  EXPECT_TRUE(events[0]["params"][2].get<std::string>().starts_with("len=13 h="));
  EXPECT_EQ(TelemetryText().find("secret"), std::string::npos);
}

}  // namespace
