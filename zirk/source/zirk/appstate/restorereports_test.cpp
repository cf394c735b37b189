/*
 * Checks the errors that failed restores show to the user together with the kernel events they
 * write. Most tests make a failure, pass it to one of the three report functions and compare the
 * returned error with the event's "displayederror" and other details. The last two go through
 * OpenReturnedStatePart, where a refused tag is the failure. Throughout, the restored text may
 * appear in an event only in its loggable form.
 */
#include "appstate/restorereport.h"
#include "appstate/returnedstatepart.h"
#include "appstate/staterestoreerror.h"
#include "appstate/testing/appstatetest.h"
#include "appstate/transactionrestoreerror.h"
#include "h/engineevents.h"
#include "h/loggable.h"
#include "wytgui/datetext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using AppstateTesting::AppStateTest;
using AppstateTesting::Object;
using JuxLib::CJuxResult;
using JuxLib::CJuxTransaction;

constexpr const char* kRestored = "secret restored state text";

// The report functions are given no current time, so a date of a certain age has to be counted
// back from the clock. The subtraction is done in universal time, which the RFC 1123 text expects.
std::string Rfc1123SecondsAgo(std::int64_t seconds) {
  WytGuiBase::DateTime now;
  WytGuiBase::GetCurrentDateTime(now);
  WytGuiBase::DateTime then = WytGuiBase::GetUniversalDateTime(now);
  WytGuiBase::SubSeconds(then, seconds);
  return WytGuiBase::UniversalDateTime2RFC1123Str(then);
}

// Formats the day with the date functions instead of a fixed text, so that it can be searched for
// in the message.
std::string DayOf(const std::string& rfc1123) {
  WytGuiBase::DateTime date;
  WytGuiBase::RFC1123Str2UniversalDateTime(rfc1123, date);
  return WytGuiBase::Date2Str(date.day, date.month, date.year);
}

std::string TextOf(HRESULT code) { return CJuxResult::GetResultString(code).GetChars(); }

class RestoreReportsTest : public AppStateTest {
 protected:
  // A failure carrying the kernel error `error`.
  static HRESULT Failure(JuxLib::ObjectId error, const char* argument = "x") {
    // Sets the error object on a result, so the returned code leads to both a text and an object,
    // unlike a plain E_FAIL.
    return CJuxResult().SetError(Object(error), argument);
  }

  // The one event `message` written, after checking that the restored text
  // appears only as its loggable form.
  nlohmann::json OnlyEvent(std::string_view message) const {
    const auto found = Events(message);
    EXPECT_EQ(found.size(), 1u) << message;
    // EXPECT_EQ does not end the function, so without this return an empty list would be indexed
    // below.
    if (found.empty()) return {};
    EXPECT_EQ(found[0].dump().find(kRestored), std::string::npos);
    return found[0];
  }

  CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
};

// Uses a fixed `now` so that the border is exact: 12 December 12:00:00 is 172800 seconds earlier
// and still valid, one second more is expired. A date in the future, an empty one and an
// unreadable one do not count as expired.
TEST(StateAgeTest, OnlyMoreThanTwoDaysCountAsExpired) {
  const WytGuiBase::DateTime now{2026, 12, 14, 12, 0, 0};
  struct Case {
    const char* date;
    bool expired;
  } cases[] = {
      {"Sat, 12 Dec 2026 12:00:00 GMT", false},  // exactly two days
      {"Sat, 12 Dec 2026 11:59:59 GMT", true},
      {"Sun, 13 Dec 2026 08:00:00 GMT", false},
      {"Mon, 14 Dec 2026 13:00:00 GMT", false},  // later than now
      {"", false},
      {"yesterday", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsExpiredState(c.date, now), c.expired) << c.date;
}

TEST_F(RestoreReportsTest, AFailedStateRestoreTellsTheUserByTheStatesAge) {
  // A minute past the limit, so the time the test itself takes can only make the state older. The
  // recent date, one day back, is far enough from the limit as well.
  const std::string old = Rfc1123SecondsAgo(kExpiredStateSeconds + 60);
  const std::string recent = Rfc1123SecondsAgo(86400);
  // The age can come from the date or be given as expired. Given as expired, even a recent date
  // yields the expired error, whose message names the day; without a date there is no day to name,
  // and the general error is shown.
  struct Case {
    const char* what;
    std::string date;
    StateAge age;
    JuxLib::ObjectId shown;
    std::string day;  // in the message, when expired
  } cases[] = {
      {"recent", recent, StateAge::kByDate, JuxId_ErrStateRestore, ""},
      {"older than two days", old, StateAge::kByDate, JuxId_ErrStateExpired, DayOf(old)},
      {"unreadable date", "not a date", StateAge::kByDate, JuxId_ErrStateRestore, ""},
      {"expired tag", recent, StateAge::kExpired, JuxId_ErrStateExpired, DayOf(recent)},
      {"expired tag without date", "", StateAge::kExpired, JuxId_ErrStateRestore, ""},
  };
  // This text is expected inside every message shown, expired or not.
  const std::string page = TextOf(CJuxResult().SetError(Object(JuxId_ErrPageNotContinued)));
  for (const Case& c : cases) {
    const HRESULT failure = Failure(JuxId_ErrStateService);
    const HRESULT shown =
        ReportStateRestoreFailure(nullptr, transaction_, kRestored, c.date, failure, c.age);
    ASSERT_TRUE(IsError(shown, c.shown)) << c.what;
    const std::string text = TextOf(shown);
    EXPECT_NE(text.find(page), std::string::npos) << c.what << ": " << text;
    if (!c.day.empty()) {
      EXPECT_NE(text.find(c.day), std::string::npos) << text;
    }
  }
  const auto reports = Events("Error restoring state");
  ASSERT_EQ(reports.size(), std::size(cases));
  EXPECT_EQ(reports[0]["id"], kStateRestoreEvent);
  // The events come in the order of the cases, so this is the recent state. Its layout has the
  // failure's text under "error" and the object's reference under "errormessage".
  const nlohmann::json& details = reports[0]["details"];
  EXPECT_NE(details["error"].get<std::string>().find("The state service failed"),
            std::string::npos);
  EXPECT_EQ(details["errormessage"], Object(JuxId_ErrStateService).GetReference().GetChars());
  EXPECT_EQ(details["restorestring"], LoggableSecret(kRestored));
  EXPECT_NE(details["displayederror"].get<std::string>().find(page), std::string::npos);
  EXPECT_EQ(TelemetryText().find(kRestored), std::string::npos);
  std::size_t traced = 0;
  for (const nlohmann::json& line : journal_.Lines("APMEventStr")) {
    // Adds 1 for a line that has both the event id and the prefix, and 0 for others, which gives
    // one trace for each case.
    traced += line["event"] == kEventHandleSessionExpired &&
              line["text"].get<std::string>().starts_with("restore failed with error: ");
  }
  EXPECT_EQ(traced, std::size(cases));
}

TEST_F(RestoreReportsTest, AFailureWithoutErrorObjectNamesOnlyItsText) {
  EXPECT_TRUE(FAILED(ReportStateRestoreFailure(nullptr, transaction_, kRestored, "", E_FAIL)));
  const nlohmann::json details = OnlyEvent("Error restoring state")["details"];
  EXPECT_EQ(details["error"], "Unspecified error");
  // Without an error object the report ends after "error", so the restored text is missing even as
  // a digest.
  EXPECT_FALSE(details.contains("errormessage"));
  EXPECT_FALSE(details.contains("restorestring"));
}

TEST_F(RestoreReportsTest, AFailedStateDictionaryPutsTheErrorObjectFirst) {
  const HRESULT failure = Failure(JuxId_ErrRestoreDamaged);
  const std::string failure_text = TextOf(failure);
  const HRESULT shown = ReportStateDictionaryRestoreFailure(failure, kRestored);
  ASSERT_TRUE(IsError(shown, JuxId_ErrStateDictionaryRestore));
  // The message shown has the state lost text built into it.
  EXPECT_NE(TextOf(shown).find(JuxStringRef_StrStateLost()->GetChars()), std::string::npos);
  const nlohmann::json report = OnlyEvent("Error restoring state dictionary");
  EXPECT_EQ(report["id"], kStateDictionaryRestoreEvent);
  // The reverse of the state report: the reference is under "error" and the failure's text under
  // "errormessage".
  EXPECT_EQ(report["details"]["error"], Object(JuxId_ErrRestoreDamaged).GetReference().GetChars());
  EXPECT_EQ(report["details"]["errormessage"], failure_text);
  EXPECT_EQ(report["details"]["restorestring"], LoggableSecret(kRestored));
  EXPECT_EQ(report["details"]["displayederror"], TextOf(shown));
}

TEST_F(RestoreReportsTest, AFailedTransactionIsToldByTheKernelsError) {
  const std::string anna =
      Object(AppstateTesting::Documents::kAnna).GetName(transaction_).GetChars();
  constexpr JuxLib::ObjectId kNoError = 0;
  // kShown replaces the failure by an error for the user, kReadOnly turns it into S_OK so that the
  // current transaction is used, and kFailureStays returns the failure unchanged.
  enum Outcome { kShown, kReadOnly, kFailureStays };
  struct Case {
    const char* what;
    JuxLib::ObjectId kernel_error;  // kNoError: E_FAIL without error object
    const char* restored;
    Outcome outcome;
    JuxLib::ObjectId shown;
    // An empty text is found in any string, so a case that leaves it empty checks only the error
    // id.
    std::string in_text;
  };
  // JuxId_ErrRestoreNoChanges has two outcomes, told apart by the restored text: "backup#", with
  // nothing after the "#", counts as read only, while "backup#x" keeps its failure.
  const Case cases[] = {
      {"another user's", JuxId_ErrRestoreOtherUser, "backup", kShown, JuxId_ErrTransactionOtherUser,
       anna},
      {"damaged", JuxId_ErrRestoreDamaged, "backup", kShown, JuxId_ErrTransactionDamaged, ""},
      {"read only", JuxId_ErrRestoreNoChanges, "backup#", kReadOnly, 0, ""},
      {"no changes", JuxId_ErrRestoreNoChanges, "backup#x", kFailureStays, 0, ""},
      {"any other", JuxId_ErrStateService, "backup", kShown, JuxId_ErrTransactionRestore,
       JuxStringRef_StrStateLost()->GetChars()},
      {"without error object", kNoError, "backup", kShown, JuxId_ErrTransactionRestore, ""},
  };
  for (const Case& c : cases) {
    // E_FAIL stands for a failure without an error object, which ends in the general transaction
    // error.
    const HRESULT failure = c.kernel_error == kNoError ? E_FAIL : Failure(c.kernel_error);
    const std::string failure_text = TextOf(failure);
    const HRESULT shown =
        ReportTransactionRestoreFailure(nullptr, transaction_, failure, c.restored);
    const auto reports = Events("Error restoring transaction state");
    ASSERT_FALSE(reports.empty());
    // Events of earlier cases are still in the journal, so the last one belongs to this case.
    EXPECT_EQ(reports.back()["id"], kTransactionRestoreEvent);
    const nlohmann::json& displayed = reports.back()["details"]["displayederror"];
    switch (c.outcome) {
      case kReadOnly:
        EXPECT_EQ(shown, S_OK) << c.what;
        EXPECT_EQ(displayed,
                  "No error displayed - use current transaction, the transaction to restore "
                  "was read only");
        break;
      case kFailureStays:
        EXPECT_EQ(shown, failure) << c.what;
        EXPECT_EQ(displayed, failure_text) << c.what;
        break;
      case kShown:
        EXPECT_TRUE(IsError(shown, c.shown)) << c.what;
        EXPECT_NE(TextOf(shown).find(c.in_text), std::string::npos) << c.what;
        EXPECT_EQ(displayed, TextOf(shown)) << c.what;
        break;
    }
  }
  // The outcome S_OK is reported too: one event for each case, also where the user sees no error.
  EXPECT_EQ(Events("Error restoring transaction state").size(), std::size(cases));
}

TEST_F(RestoreReportsTest, ARefusedPartIsAFailedStateRestoreNamingTheTagFailure) {
  const std::string page = "PPPPPPPPPPPPPPPPPPPPPP";
  std::string tampered = Tagged(StatePart::kS1, "1_2", page);
  tampered.back() ^= 1;
  // A part sent as another one gives the same reason as a tampered text, since its tag does not
  // match under the other name. A wrong page has a reason of its own.
  struct Case {
    const char* what;
    std::string tagged;
    std::string page;  // expected page; empty: any
    JuxLib::ObjectId shown;
    const char* why;
  } cases[] = {
      {"tampered", tampered, "", JuxId_ErrStateRestore, "tag does not match"},
      {"another page's", Tagged(StatePart::kS1, "1_2", page), "QQQQQQQQQQQQQQQQQQQQQQ",
       JuxId_ErrStateRestore, "another page"},
      {"another part's", Tagged(StatePart::kS5, "1_2", page), "", JuxId_ErrStateRestore,
       "tag does not match"},
      {"expired", Tagged(StatePart::kS1, "1_2", page, kDefaultStateValidity + 1), "",
       JuxId_ErrStateExpired, "expired"},
  };
  for (const Case& c : cases) {
    // A copy, because the call takes the page by reference and fills it in when it is empty.
    std::string expected_page = c.page;
    std::string text;
    const HRESULT status =
        OpenReturnedStatePart(nullptr, transaction_, StatePart::kS1, kDefaultStateValidity,
                              expected_page, c.tagged, text);
    EXPECT_TRUE(IsError(status, c.shown)) << c.what;
    // A refused part hands out no text, so a caller cannot go on with it by mistake.
    EXPECT_TRUE(text.empty()) << c.what;
  }
  const auto reports = Events("Error restoring state");
  ASSERT_EQ(reports.size(), std::size(cases));
  for (std::size_t i = 0; i < reports.size(); ++i) {
    const std::string error = reports[i]["details"]["error"];
    EXPECT_NE(error.find("The state part s1 is refused"), std::string::npos) << error;
    EXPECT_NE(error.find(cases[i].why), std::string::npos) << error;
    // The digest is of the whole text as it was sent, tag included, not of the state inside it.
    EXPECT_EQ(reports[i]["details"]["restorestring"], LoggableSecret(cases[i].tagged));
  }
}

TEST_F(RestoreReportsTest, AnotherUsersPartIsRefused) {
  // Tagged before the login below. The part name fits and the empty `page` accepts any page, so
  // the user is the only reason left to refuse it.
  const std::string tagged = Tagged(StatePart::kS5, "{}");
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(AppstateTesting::Documents::kBob)), S_OK);
  std::string page;
  std::string text;
  EXPECT_TRUE(IsError(OpenReturnedStatePart(nullptr, transaction_, StatePart::kS5,
                                            kDefaultStateValidity, page, tagged, text),
                      JuxId_ErrStateRestore));
  const std::string error = OnlyEvent("Error restoring state")["details"]["error"];
  EXPECT_NE(error.find("The state part s5 is refused"), std::string::npos) << error;
}

}  // namespace
