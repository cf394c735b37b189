/*
 * Posts forms to a fresh engine state and checks what its restore brings back, refuses and
 * records. A test lists form fields, whose state parts are tagged for a page and user, and Restore
 * turns them into a host request, a control and an engine state before running the restore.
 * Results are then read from the shared transaction, the state dictionary, the request's status
 * record and the journal of events. The last two tests build their engine state themselves, for a
 * given object and for a child control.
 */
#include "appstate/testing/appstatetest.h"
#include "h/engineevents.h"
#include "h/juxvaluearray.h"
#include "host/hostrequest.h"
#include "request/zirkcontrol.h"
#include "steps/state/engstate.h"
#include "wytgui/escape.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using AppstateTesting::AppStateTest;
using AppstateTesting::Object;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

// Parts tagged with the same id count as written by one page; the second id supplies parts that
// must not be mixed with the first page's.
constexpr const char* kPage = "PPPPPPPPPPPPPPPPPPPPPP";
constexpr const char* kOtherPage = "QQQQQQQQQQQQQQQQQQQQQQ";

// One posted request: its form fields in order, its query and kind.
struct Posted {
  // A vector keeps the fields in the order written, so tests can reach one by index, as in
  // fields[1] for "s2".
  std::vector<std::pair<std::string, std::string>> fields;
  std::string query;
  std::int32_t kind = CZIRKControl::kPageLoad;
  // The language the request asked for ("lx"); none when 0.
  JuxLib::ObjectId language = 0;
};

// Escapes the values but not the names, so {"p1","5003"} and {"p2","2"} become "p1=5003&p2=2". A
// tagged part can hold characters that mean something in a form body and has to arrive unchanged
// for its tag to match.
std::string FormBody(const Posted& posted) {
  std::string body;
  for (const auto& [name, value] : posted.fields) {
    if (!body.empty()) body += '&';
    body += name + "=" + WytGuiBase::EscapeURL(value);
  }
  return body;
}

class RequestStateRestoreTest : public AppStateTest {
 protected:
  // Runs the restore of `posted` on a fresh engine state; the new-start flag.
  HRESULT Restore(const Posted& posted, bool* new_start = nullptr) {
    HostRequestInput input;
    input.method = "POST";
    input.query = posted.query;
    input.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    input.body = FormBody(posted);
    host_ = HostRequest::Create(std::move(input));
    control_ = ComObject<CZIRKControl>::Create();
    control_->AttachRequest(host_.Get());
    control_->SetResponseKind(static_cast<CZIRKControl::ResponseKind>(posted.kind));
    if (posted.language != 0) control_->RequestLanguage() = Object(posted.language);
    // The engine state works on the same transaction as transaction_, which is how a test sees a
    // restored title without asking the state for it.
    state_.emplace(S_OK, transaction_, JuxLib::CJuxInterface::FromPointer(control_->AsUnknown()),
                   JuxLib::CJuxObject(), "IIS", 0);
    // A failed restore leaves its output flag unwritten, so after a failure the caller reads
    // false.
    bool started = false;
    // With no object given, the restore takes the posted path, and the blank dictionary lets it go
    // on to read the form instead of returning early.
    const HRESULT result = state_->RestoreRequestState(CJuxValue(), CJuxValue(), &started);
    if (new_start != nullptr) *new_start = started;
    return result;
  }

  // A state dictionary's saved text holding `key` = `value`.
  static std::string SavedState(const char* key, const CJuxValue& value) {
    CJuxDictionary state = JuxLib::CJuxRuntime::CreateDictionary();
    state.SetEntryValue(key, value);
    return state.Backup().GetChars();
  }
  CJuxDictionary StateDictionary() const {
    return CJuxDictionary::FromValue(state_->GetStateDictionary());
  }
  RequestStatusText Status() { return ReadRequestStatus(*control_->GetHostLock()); }
  // SendRequestInfo sends a label and a value for each of "p1", "p2" and "p3", in that order.
  // Taking the second parameter keeps the values, three per request.
  std::vector<std::string> RequestInfo() const {
    std::vector<std::string> values;
    for (const nlohmann::json& line : journal_.Lines("APMEventParam")) {
      if (line["event"] == kEventRequestInfo) values.push_back(line["params"][1]);
    }
    return values;
  }

  // Outlives the single Restore call, unlike the host, control and engine state, which are
  // replaced each time. A test that compares titles over several cases therefore starts each case
  // with a new transaction.
  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
  ComPtr<ComObject<HostRequest>> host_;
  ComPtr<ComObject<CZIRKControl>> control_;
  std::optional<EngineState> state_;
};

TEST_F(RequestStateRestoreTest, AFirstRequestStartsNewWithAnEmptySplitState) {
  bool new_start = false;
  // Without "s1" the index path comes out empty, and an empty path is what makes a new start.
  ASSERT_EQ(Restore({}, &new_start), S_OK);
  EXPECT_TRUE(new_start);
  EXPECT_EQ(StateDictionary().GetEntryCount(), 0u);
  EXPECT_EQ(Title(transaction_),
            Title(JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew)))
      << "the transaction stays untouched";
  // The receive time is recorded once the form has loaded, even when it holds no state; the sizes
  // are recorded at the end and are 0 here.
  EXPECT_NE(Status().receive_done_ticks, 0u);
  EXPECT_EQ(Status().s2_received, 0u);
  EXPECT_EQ(Status().s3_received, 0u);
}

TEST_F(RequestStateRestoreTest, TheContentTypeFollowsTheRequestKind) {
  // The XML kind appears as the number 4 because its constant is local to requeststaterestore.cpp.
  // Kinds that ContentTypeOf does not list, here kXhrRequest and kNoOutput, get the JSON type.
  const std::pair<std::int32_t, const char*> cases[] = {
      {CZIRKControl::kPageLoad, "text/html; charset=utf-8"},
      {CZIRKControl::kXhrRequest, "application/json; charset=utf-8"},
      {CZIRKControl::kOtherXhr, "text/html; charset=utf-8"},
      {4, "text/xml; charset=utf-8"},
      {CZIRKControl::kNoOutput, "application/json; charset=utf-8"},
  };
  for (const auto& [kind, type] : cases) {
    Posted posted;
    posted.kind = kind;
    ASSERT_EQ(Restore(posted), S_OK) << kind;
    EXPECT_EQ(control_->GetContentType().View(), type) << kind;
  }
}

TEST_F(RequestStateRestoreTest, TaggedPartsBringBackPathStateAndTransaction) {
  const std::string backup = BackupOf(Changed("Restored"));
  const std::string state = SavedState("sys_trace", JuxLib::CJuxBoolean::FromBool(true));
  Posted posted;
  // In "3_0_12;23" the text before the semicolon is the index path 3, 0, 12, and the digits after
  // it say that the page also wrote "s2" and "s3". Both must therefore be posted, while the absent
  // "s4" and "s5" are no failure.
  posted.fields = {{"s1", Tagged(StatePart::kS1, "3_0_12;23", kPage)},
                   {"s2", Tagged(StatePart::kS2, state, kPage)},
                   {"s3", Tagged(StatePart::kS3, backup, kPage)}};
  // Starts as true so that the false below must have been written by the restore.
  bool new_start = true;
  ASSERT_EQ(Restore(posted, &new_start), S_OK);
  EXPECT_FALSE(new_start);
  JuxLib::CJuxValueArray path;
  ASSERT_EQ(path.Assign(state_->GetIndexPath()), S_OK);
  ASSERT_EQ(path.GetCount(), 3u);
  EXPECT_EQ(path[2].ToInteger(), 12);
  EXPECT_EQ(Title(transaction_), "Restored");
  // Restoring the dictionary does not switch tracing on by itself; ApplyTraceSetting reads
  // "sys_trace" from it as a separate, later step.
  EXPECT_FALSE(control_->IsStepTrace());
  EXPECT_EQ(state_->ApplyTraceSetting(), S_OK);
  EXPECT_TRUE(control_->IsStepTrace());

  const RequestStatusText status = Status();
  // The sizes are those of the fields as posted, tags included, because RestoreIndexPath measures
  // them before UpdateStates works on the texts.
  EXPECT_EQ(status.s2_received, posted.fields[1].second.size());
  EXPECT_EQ(status.s3_received, posted.fields[2].second.size());
  const auto sizes = journal_.Lines("APMEventParam");
  // Without this flag the loop would also pass when no size event was sent at all.
  bool sent = false;
  for (const nlohmann::json& line : sizes) {
    if (line["event"] != kEventReceiveSizeDetail) continue;
    sent = true;
    // The event carries up to 75 leading characters of the posted transaction wrapped in
    // LoggableSecret, so the first 20 characters of the backup must not be readable in it.
    EXPECT_EQ(line.dump().find(backup.substr(0, 20)), std::string::npos) << "no state in the clear";
  }
  EXPECT_TRUE(sent);
}

TEST_F(RequestStateRestoreTest, ARestoredTransactionSpeaksTheLanguageTheRequestAskedFor) {
  using JuxLib::Testing::Documents;
  const JuxLib::CJuxObject user = JuxLib::CJuxRuntime::GetCurrentUser();
  ASSERT_EQ(ObjectCallAction_SetLanguage(user, transaction_, Object(Documents::kEnglish)), S_OK);
  const std::string backup = BackupOf(Changed("Restored"));
  // The order of the rows matters, since the user's language carries over from one to the next.
  // English stays through the first two, and the German row comes last because it changes the
  // language for good.
  const struct {
    JuxLib::ObjectId asked;  // 0: the request asked for none
    bool with_transaction;
    JuxLib::ObjectId spoken;
  } cases[] = {
      {0, true, Documents::kEnglish},
      {Documents::kGerman, false, Documents::kEnglish},  // nothing restored, nothing switched
      {Documents::kGerman, true, Documents::kGerman},
  };
  for (const auto& c : cases) {
    Posted posted;
    posted.language = c.asked;
    // The language is applied just after a transaction was restored from "s3", so leaving the
    // fields out skips that branch.
    if (c.with_transaction) {
      posted.fields = {{"s1", Tagged(StatePart::kS1, "3_0_12;3", kPage)},
                       {"s3", Tagged(StatePart::kS3, backup, kPage)}};
    }
    ASSERT_EQ(Restore(posted), S_OK);
    EXPECT_TRUE(JuxLib::CJuxRuntime::GetCurrentUserLanguage() == Object(c.spoken))
        << c.asked << " " << c.with_transaction;
  }
}

TEST_F(RequestStateRestoreTest, ARefusedPartIsAFailedRestoreAndNothingIsRestored) {
  const std::string backup = BackupOf(Changed("Restored"));
  std::string tampered = Tagged(StatePart::kS1, "3_0", kPage);
  // Flips the lowest bit of the last character, which keeps the length but makes the part differ
  // from what was tagged.
  tampered.back() ^= 1;
  struct Case {
    const char* what;
    std::string s1;
    std::string s5;
    std::optional<JuxLib::ObjectId> other_user;
    JuxLib::ObjectId shown;
    const char* why;
  };
  // The tags are made while this table is built, before the loop logs in anyone else, so the row
  // for kBob opens a part tagged under the earlier login. The rows fail at different steps: a
  // foreign "s5" is caught together with "s1", a foreign "s1" once "s3" is held against its page,
  // and "3_x" has a good tag but fails as a number list.
  const Case cases[] = {
      {"tampered", tampered, "", {}, JuxId_ErrStateRestore, "the tag does not match"},
      {"another page's",
       Tagged(StatePart::kS1, "3_0", kOtherPage),
       "",
       {},
       JuxId_ErrStateRestore,
       "another page"},
      {"another user's", Tagged(StatePart::kS1, "3_0", kPage), "", AppstateTesting::Documents::kBob,
       JuxId_ErrStateRestore, "the tag does not match"},
      {"expired",
       Tagged(StatePart::kS1, "3_0", kPage, kDefaultStateValidity + 1),
       "",
       {},
       JuxId_ErrStateExpired,
       "expired"},
      {"s5 of another page",
       Tagged(StatePart::kS1, "3_0", kPage),
       Tagged(StatePart::kS5, "{}", kOtherPage),
       {},
       JuxId_ErrStateRestore,
       "another page"},
      {"s1 that is no path",
       Tagged(StatePart::kS1, "3_x;3", kPage),
       "",
       {},
       JuxId_ErrStateRestore,
       ""},
  };
  for (const Case& c : cases) {
    if (c.other_user) {
      ASSERT_EQ(JuxLib::CJuxRuntime::Login(AppstateTesting::Object(*c.other_user)), S_OK);
    }
    Posted posted;
    // Rows without an "s5" still post the field, but empty, and OpenPart passes over an empty text
    // without looking for a tag.
    posted.fields = {{"s1", c.s1}, {"s3", Tagged(StatePart::kS3, backup, kPage)}, {"s5", c.s5}};
    transaction_ = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    const std::string before = Title(transaction_);
    EXPECT_TRUE(IsError(Restore(posted), c.shown)) << c.what;
    // RestoreTransaction runs after the tag checks and the index path have succeeded, so a refusal
    // at any of those leaves the title alone.
    EXPECT_EQ(Title(transaction_), before) << c.what << ": the kernel's restore is never called";
    // Undoes the kBob login, so that the following rows are not refused for the wrong user.
    ASSERT_EQ(
        JuxLib::CJuxRuntime::Login(AppstateTesting::Object(AppstateTesting::Documents::kAnna)),
        S_OK);
  }
  const auto reports = Events("Error restoring state");
  // One report per case, in the order of the table, is what lets the loop below pair reports[i]
  // with cases[i].
  ASSERT_EQ(reports.size(), std::size(cases));
  for (std::size_t i = 0; i < reports.size(); ++i) {
    const std::string error = reports[i]["details"]["error"];
    EXPECT_NE(error.find(cases[i].why), std::string::npos) << cases[i].what << ": " << error;
    EXPECT_EQ(reports[i].dump().find(backup.substr(0, 20)), std::string::npos);
  }
}

// The parts of one page come back as "s1" says the page wrote them, or the
// restore fails naming the first that is missing.
TEST_F(RequestStateRestoreTest, APartItsPageWroteThatDidNotComeBackIsAFailedRestore) {
  const std::string backup = BackupOf(Changed("Restored"));
  const std::string state = SavedState("a", JuxLib::CJuxInteger::FromInt64(1));
  // The tags here are good and belong to one page, so CheckWholePage has to notice the gap.
  // "3_0;23" promises "s2" and "s3", and leaving out either one names it. A transaction without
  // any "s1" is refused for the missing path, and "3_0" without a semicolon is refused before the
  // parts are compared.
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> fields;
    const char* why;
  } cases[] = {
      {"the state dictionary",
       {{"s1", Tagged(StatePart::kS1, "3_0;23", kPage)},
        {"s3", Tagged(StatePart::kS3, backup, kPage)}},
       "The state part s2 is refused: its page wrote it, but it did not come back"},
      {"the transaction",
       {{"s1", Tagged(StatePart::kS1, "3_0;23", kPage)},
        {"s2", Tagged(StatePart::kS2, state, kPage)}},
       "The state part s3 is refused"},
      {"the index path",
       {{"s3", Tagged(StatePart::kS3, backup, kPage)}},
       "The state part s1 is refused"},
      {"an index path that names no parts",
       {{"s1", Tagged(StatePart::kS1, "3_0", kPage)},
        {"s3", Tagged(StatePart::kS3, backup, kPage)}},
       "The state part s1 is refused: it names no parts of its page"},
  };
  for (const auto& c : cases) {
    Posted posted;
    posted.fields = c.fields;
    transaction_ = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    const std::string before = Title(transaction_);
    EXPECT_TRUE(IsError(Restore(posted), JuxId_ErrStateRestore)) << c.what;
    // The whole-page check comes before the dictionary and the transaction are restored, so even a
    // valid "s3" must have had no effect.
    EXPECT_EQ(Title(transaction_), before) << c.what << ": nothing restored";
  }
  const auto reports = Events("Error restoring state");
  ASSERT_EQ(reports.size(), std::size(cases));
  for (std::size_t i = 0; i < reports.size(); ++i) {
    const std::string error = reports[i]["details"]["error"];
    EXPECT_NE(error.find(cases[i].why), std::string::npos) << cases[i].what << ": " << error;
  }
}

TEST_F(RequestStateRestoreTest, TheBranchExpressionIsSentCutAfterFiftyCharacters) {
  const std::string fifty(50, 'e');
  // One character over the limit: the first 47 are kept and "..." added, which makes 50 again.
  // Exactly 50 characters go out uncut.
  const std::string fifty_one(51, 'f');
  Posted posted;
  posted.fields = {{"p1", "5003"}, {"p2", "2"}, {"p3", fifty}};
  ASSERT_EQ(Restore(posted), S_OK);
  posted.fields[2].second = fifty_one;
  ASSERT_EQ(Restore(posted), S_OK);
  const std::vector<std::string> sent = RequestInfo();
  // Two requests send three values each, so index 2 is the first expression and index 5 the
  // second.
  ASSERT_EQ(sent.size(), 6u);
  EXPECT_EQ(sent[0], "5003");
  EXPECT_EQ(sent[1], "2");
  EXPECT_EQ(sent[2], fifty);
  EXPECT_EQ(sent[5], std::string(47, 'f') + "...");
}

TEST_F(RequestStateRestoreTest, OnlyAScriptRequestWithoutStateChecksTheServerVersion) {
  struct Case {
    std::int32_t kind;
    bool with_state;
    bool checked;
  } cases[] = {
      {CZIRKControl::kXhrRequest, false, true},
      {CZIRKControl::kPageLoad, false, false},
      {CZIRKControl::kXhrRequest, true, false},
  };
  for (const Case& c : cases) {
    Posted posted;
    posted.kind = c.kind;
    // A version that the check refuses, so the version error shows that the check ran and its
    // absence that it was skipped.
    posted.query = "sv=0.0.0.1";
    if (c.with_state) {
      // ";2" is an empty index path that still announces "s2". With "s2" posted the restore looks
      // for a requirement text instead of the version, and this dictionary has none, so it
      // succeeds.
      posted.fields = {{"s1", Tagged(StatePart::kS1, ";2", kPage)},
                       {"s2", Tagged(StatePart::kS2,
                                     SavedState("a", JuxLib::CJuxInteger::FromInt64(1)), kPage)}};
    }
    EXPECT_EQ(IsError(Restore(posted), JuxId_ErrServerVersion), c.checked) << c.kind;
  }
}

TEST_F(RequestStateRestoreTest, AGivenObjectReadsNoArgumentsAndRecordsNothing) {
  HostRequestInput input;
  input.method = "POST";
  input.query = "op=v";
  input.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  // The posted path would refuse an "s1" without a tag, so success below means the form was never
  // read as state.
  input.body = "s1=untagged";
  host_ = HostRequest::Create(std::move(input));
  control_ = ComObject<CZIRKControl>::Create();
  control_->AttachRequest(host_.Get());
  EngineState state(S_OK, transaction_, JuxLib::CJuxInterface::FromPointer(control_->AsUnknown()),
                    JuxLib::CJuxObject(), "IIS", 0);
  // The posted path attaches the adapter itself, but the path for a given object does not and
  // answers E_POINTER when the adapter has no control.
  state.GetAppControl().AttachValue(state.GetCallValue());
  CJuxDictionary given = JuxLib::CJuxRuntime::CreateDictionary();
  given.SetEntryValue("given", JuxLib::CJuxInteger::FromInt64(1));
  bool new_start = false;
  ASSERT_EQ(
      state.RestoreRequestState(AppstateTesting::Object(AppstateTesting::Documents::kLetterObject),
                                given, &new_start),
      S_OK);
  // The given path sets an empty index path, so a given object counts as a new start.
  EXPECT_TRUE(new_start);
  EXPECT_TRUE(CJuxDictionary::FromValue(state.GetStateDictionary()).HasEntry("given"));
  WytGuiBase::AnsiStr value;
  // "op" was in the query, so S_FALSE here comes from the restore clearing the request's
  // arguments.
  EXPECT_EQ(control_->GetQueryArgumentStatus("op", &value), S_FALSE) << "the arguments are emptied";
  EXPECT_EQ(control_->GetFormValue("s1", &value), S_FALSE);
  EXPECT_EQ(ReadRequestStatus(*control_->GetHostLock()).receive_done_ticks, 0u);
  EXPECT_TRUE(Events("Error restoring state").empty());
}

TEST_F(RequestStateRestoreTest, ThroughAChildControlNoHistoryIsRecorded) {
  Posted posted;
  // This first restore sets up control_ with its host request, which the child is then created
  // from. It also records a receive time.
  ASSERT_EQ(Restore(posted), S_OK);
  ComPtr<IOVTZIRKControlAccess> child;
  ASSERT_EQ(control_->CreateControl(child.Put()), S_OK);
  EngineState state(S_OK, transaction_, JuxLib::CJuxInterface::FromPointer(child.Get()),
                    JuxLib::CJuxObject(), "IIS", 0);
  // Clears the time left by the first restore, so that a record made through the child would show
  // as a value other than 0.
  control_->GetHostLock()->receive_done_ticks = 0;
  bool new_start = false;
  // The restore succeeds without a history record, because the recording functions return quietly
  // when their lock finds none.
  ASSERT_EQ(state.RestoreRequestState(CJuxValue(), CJuxValue(), &new_start), S_OK);
  EXPECT_EQ(ReadRequestStatus(*control_->GetHostLock()).receive_done_ticks, 0u);
  child->DetachRequest(nullptr);
}

}  // namespace
