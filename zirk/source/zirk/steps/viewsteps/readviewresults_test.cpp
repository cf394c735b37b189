/*
 * Posts form bodies through a host request and control into ReadViewResults and checks what comes
 * back: the answer, the view result, and the entries left in the state, scope and request
 * dictionaries. Read makes a new request, result and answer for each post, but the three
 * dictionaries live on within a test, so a later read meets what an earlier one wrote unless the
 * test clears it. Action calls are scripted and recorded by the action registry, and engine
 * failures are looked up in the journal.
 */
#include "steps/viewsteps/readviewresults.h"

#include "generation/testing/recordingregistry.h"
#include "h/engineevents.h"
#include "host/hostrequest.h"
#include "juxlib/result.h"
#include "steps/testing/steptest.h"
#include "steps/viewsteps/callrecord.h"
#include "viewcache/cacheappviews.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

class ReadViewResultsTest : public StepTest {
 protected:
  // A creation prepares the view's pages, which makes their controls: the
  // registry the suites after this one use must be there before.
  static void SetUpTestSuite() {
    InstallRecordingRegistry(testing::TempDir());
    InstallEngineServiceGetter(&GetEngineViewService);
  }
  void SetUp() override {
    StepTest::SetUp();
    JuxLib::CJuxValueArray branches;
    // The order fixes the branch indexes the tests expect: save is 0 and cancel is 1, so a post of
    // 2 or more that is no command code names no branch.
    for (const char* name : {"save", "cancel"}) {
      JuxLib::CJuxAggregate branch = JuxLib::CJuxAggregate::Create(*JuxRef_BranchDefinition());
      ASSERT_EQ(branch.SetAttributeValue(*JuxRef_stepname(), JuxLib::CJuxString::FromCStr(name)),
                S_OK);
      ASSERT_EQ(branches.Append(branch), S_OK);
    }
    StoreValues(kView, JuxId_viewbranches, branches);
    scope_ = NewDictionary();
    request_dictionary_ = NewDictionary();
    // Both actions succeed by default; a test that needs a failure scripts the action again.
    JuxLib::ActionRegistry::Get().Script(JuxId_SetRole,
                                         [](JuxLib::ActionContext&) { return S_OK; });
    JuxLib::ActionRegistry::Get().Script(JuxId_SetTenant,
                                         [](JuxLib::ActionContext&) { return S_OK; });
  }

  // The read caches the view's application view for the thread: the next
  // test's model may give the same address another view.
  void TearDown() override {
    GetCacheAppViews()->Trim(0);
    StepTest::TearDown();
  }

  // Reads the view posted as `body` with `query` in its URL.
  HRESULT Read(std::string body, std::string query = "") {
    HostRequestInput input;
    input.method = "POST";
    input.query = std::move(query);
    input.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    input.body = std::move(body);
    host_ = HostRequest::Create(std::move(input));
    // A control per request: a control parses its request's form once.
    control_ = ComObject<CZIRKControl>::Create();
    control_->AttachRequest(host_.Get());
    if (const HRESULT attached = app_.Attach(control_->AsUnknown()); FAILED(attached)) {
      return attached;
    }
    // The fields are filled in declaration order up to `view`, so `data` stays null. The record
    // carries an object of its own, which ContextObject prefers to one from the scope.
    const CallRecord record{S_OK, transaction_, Object(kThing), &app_, Object(kView)};
    const ViewReadInput read{state_, scope_, request_dictionary_, Path({}), Path({})};
    // Without this reset and the next one, a keep-view flag or branch list from one post would
    // still be set when the next case of a loop is checked.
    InitViewResult(result_);
    answer_ = ViewAnswer();
    return ReadViewResults(record, read, result_, answer_);
  }
  // The entries of the view's request dictionary: "key=texts".
  std::vector<std::string> RequestEntries() const {
    std::vector<std::string> entries;
    for (std::uint32_t i = 0; i < request_dictionary_.GetEntryCount(); ++i) {
      const WytGuiBase::AnsiStr key = request_dictionary_.GetEntryKey(i);
      const JuxLib::CJuxValueArray values =
          JuxLib::CJuxValueArray::FromValue(request_dictionary_.GetEntry(key.GetChars()));
      std::string entry = std::string(key.View()) + "=";
      for (std::uint32_t j = 0; j < values.GetCount(); ++j) {
        if (j > 0) entry += ",";
        const JuxLib::JuxTag tag = values[j].GetTag();
        // Strings show their text, objects just the word "object", and other values their integer.
        // The separator is not escaped: the string "a,b" followed by 2 prints as "a,b,2", the same
        // as three values would.
        entry += tag == JuxLib::JuxTag::kString   ? JuxLib::CJuxString::GetChars(values[j])
                 : tag == JuxLib::JuxTag::kObject ? "object"
                                                  : std::to_string(values[j].ToInteger());
      }
      entries.push_back(entry);
    }
    // Sorting makes the expected lists independent of the order in which the read wrote the
    // entries.
    std::sort(entries.begin(), entries.end());
    return entries;
  }
  // The texts of the engine errors (event 227, second parameter) in journal order. Callers look at
  // the last one or compare the count before and after a read.
  std::vector<std::string> EngineErrors() const {
    std::vector<std::string> messages;
    for (const nlohmann::json& line : journal_.Lines("APMEventParam")) {
      if (line["event"] == 227) messages.push_back(line["params"][1]);
    }
    return messages;
  }

  ComPtr<ComObject<HostRequest>> host_;
  CJuxDictionary scope_;
  CJuxDictionary request_dictionary_;
  ViewResult result_;
  ViewAnswer answer_;
};

TEST_F(ReadViewResultsTest, ACleanReadWritesTheBranchContextAndAnswersTheCode) {
  ASSERT_EQ(state_.SetEntryValue("sys_warnings", JuxLib::CJuxString::FromCStr("old")), S_OK);
  // Decoded, p3 is 'a,b',2. The quoted comma belongs to the string, so the branch value is the
  // string a,b and the number 2, while sys_branchexpr keeps the text with its quotes. The focus
  // i0_2 splits into page 0 and index 2.
  ASSERT_EQ(Read("p1=cancel&p2=i0_2&p3=%27a%2Cb%27%2C2"), S_OK);
  EXPECT_EQ(answer_.next, 1) << "the branch named so";
  // The answer carries the view's whole branch list, not just the chosen branch; `next` is the
  // index into it.
  EXPECT_EQ(answer_.branches.GetValueCount(), 2u);
  EXPECT_EQ(answer_.status, 0);
  EXPECT_FALSE(state_.HasEntry("sys_warnings"));
  EXPECT_EQ(RequestEntries(), (std::vector<std::string>{
                                  "sys_branchexpr='a,b',2", "sys_branchindex=2", "sys_branchpage=0",
                                  "sys_branchvalue=a,b,2", "sys_modified=0", "sys_object=object"}));
}

// Codes without a case of their own in RunCommand fall to its default, which hands over the
// branches. 5024 and 5025 return earlier with just their flag set, B for 5024 and A for 5025, so
// the list stays empty.
TEST_F(ReadViewResultsTest, CommandsThatRunBranchesGetTheBranchList) {
  const struct {
    const char* body;
    bool branches;
    bool flag_a;
    bool flag_b;
  } cases[] = {
      {"p1=0", true, false, false},    {"p1=5001", true, false, false},
      {"p1=5010", true, false, false}, {"p1=5013&p3=x", true, false, false},
      {"p1=5024", false, false, true}, {"p1=5025", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    ASSERT_EQ(Read(c.body), S_OK);
    EXPECT_EQ(answer_.branches.GetValueCount(), c.branches ? 2u : 0u);
    EXPECT_EQ(result_.keep_view_flag_a, c.flag_a);
    EXPECT_EQ(result_.keep_view_flag_b, c.flag_b);
  }
}

TEST_F(ReadViewResultsTest, QueuedCreationsWriteTheirBranchContextFirst) {
  // Decoded, p1 is 1#5002;0_1_3;ADD*7: the main answer 1, then a queued 5002 with its focus and
  // text. The main answer decides `next`, while index 1,3 and the text ADD come from the queued
  // part.
  ASSERT_EQ(Read("p1=1%235002%3B0_1_3%3BADD*7"), S_OK);
  EXPECT_EQ(answer_.next, 1);
  EXPECT_EQ(RequestEntries(),
            (std::vector<std::string>{"sys_branchexpr=ADD", "sys_branchindex=1,3",
                                      "sys_branchpage=0", "sys_modified=0", "sys_object=object"}))
      << "the page of the main answer, the rest of the queued 5002";
}

TEST_F(ReadViewResultsTest, TheAnswerAndFocusTextsAreReadAsTheyCome) {
  JuxLib::CJuxValueArray branches;
  // Thirteen unnamed branches replace the two of SetUp, so that the two-digit answer 12 is a valid
  // index.
  for (int i = 0; i < 13; ++i) {
    JuxLib::CJuxAggregate branch = JuxLib::CJuxAggregate::Create(*JuxRef_BranchDefinition());
    ASSERT_EQ(branches.Append(branch), S_OK);
  }
  StoreValues(kView, JuxId_viewbranches, branches);
  const struct {
    const char* body;
    std::int64_t next;
    std::vector<std::string> entries;
  } cases[] = {
      {"p1=12%235002%3B0_1_3%3BADD*7",
       12,
       {"sys_branchexpr=ADD", "sys_branchindex=1,3", "sys_branchpage=0", "sys_modified=0",
        "sys_object=object"}},
      {"p1=0&p2=i2_0_5",
       0,
       {"sys_branchindex=0,5", "sys_branchpage=2", "sys_modified=0", "sys_object=object"}},
      {"p1=0&p2=2_x",
       0,
       {"sys_branchindex=0", "sys_branchpage=2", "sys_modified=0", "sys_object=object"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // A new dictionary for each case, so that the sys_branchexpr of the first cannot show up in
    // the lists of the others.
    request_dictionary_ = NewDictionary();
    ASSERT_EQ(Read(c.body), S_OK);
    EXPECT_EQ(answer_.next, c.next);
    EXPECT_EQ(RequestEntries(), c.entries);
  }
}

TEST_F(ReadViewResultsTest, BadInputIsAClearErrorThatWritesNothing) {
  const struct {
    const char* body;
    const char* error;
  } cases[] = {
      {"p1=7", "cannot get branch with id 7"},
      {"p1=nobranch", "cannot get branch with id -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_TRUE(FAILED(Read(c.body)));
    EXPECT_EQ(EngineErrors().back(), c.error);
    EXPECT_TRUE(RequestEntries().empty());
  }
  EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(JuxId_SetRole).empty());
}

// Field names that are no writer's, or name pages the view does not have,
// in any order: read errors of their fields, no engine failure, nothing
// changed, no branch run.
TEST_F(ReadViewResultsTest, FieldsItCannotPlaceRunNothing) {
  for (const char* body : {"p1=0&f3_x=1", "p1=0&f2_0=a&f1_0=b"}) {
    SCOPED_TRACE(body);
    const std::size_t errors = EngineErrors().size();
    // The result is not checked: what matters here is what the read leaves behind, not how it
    // answers a field error.
    Read(body);
    // The message is evaluated only when the counts differ, so back() is not called on an empty
    // list while the test passes.
    EXPECT_EQ(EngineErrors().size(), errors) << EngineErrors().back();
    // sys_modified is present even though the read was not clean; the branch entries, which
    // FinishCleanRead writes, are missing.
    EXPECT_EQ(RequestEntries(), std::vector<std::string>{"sys_modified=0"}) << "nothing changed";
  }
  EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(JuxId_SetRole).empty());
}

TEST_F(ReadViewResultsTest, AnActionCallTakesItsLiteralsOnceAndAnswers5003) {
  // Decoded, these are Exit() and 'g',2,true, with a trailing comma. Neither yields three values,
  // so CallRoleAction fails before it reaches an action, which is why one role call is counted
  // below.
  for (const char* command : {"Exit%28%29", "%27g%27%2C2%2Ctrue%2C"}) {
    EXPECT_TRUE(FAILED(Read(std::string("p1=5011&p3=") + command))) << command;
    EXPECT_EQ(EngineErrors().back(), "the action call needs three values");
  }
  ASSERT_EQ(Read("p1=5011&p3=%27g%27%2C2%2Ctrue"), S_OK);
  EXPECT_EQ(answer_.next, kCommandUpdateCm);
  EXPECT_EQ(answer_.branches.GetValueCount(), 0u);
  const std::vector<JuxLib::RecordedCall> roles =
      JuxLib::ActionRegistry::Get().GetCalls(JuxId_SetRole);
  ASSERT_EQ(roles.size(), 1u) << "called once";
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(roles[0].arguments[0]), "g");
  EXPECT_TRUE(JuxLib::ActionRegistry::Get().GetCalls(JuxId_SetTenant).empty()) << "no fourth value";
  call_result_ = E_FAIL;
  JuxLib::ActionRegistry::Get().Script(JuxId_SetRole,
                                       [](JuxLib::ActionContext&) { return E_ACCESSDENIED; });
  // The fourth value 't' makes the tenant call run before the role. The role's failure goes into
  // `answer_.status` and the read itself still succeeds; a failing tenant call would end the read
  // instead.
  ASSERT_EQ(Read("p1=5011&p3=%27g%27%2C2%2Ctrue%2C%27t%27"), S_OK);
  EXPECT_EQ(answer_.status, E_ACCESSDENIED) << "the role's failure is the action status";
  EXPECT_EQ(JuxLib::ActionRegistry::Get().GetCalls(JuxId_SetTenant).size(), 1u);
}

TEST_F(ReadViewResultsTest, TheRequestHistoryNamesTheViewAndObjectTheAnswerCameFrom) {
  ASSERT_EQ(Read("p1=save"), S_OK);
  std::vector<std::uint32_t> events;
  for (const nlohmann::json& line : journal_.Lines()) {
    // Indexing a const JSON object with a missing key is undefined, so lines without an event must
    // be skipped first.
    if (!line.contains("event")) continue;
    const std::uint32_t event = line["event"];
    if (event == kEventSourceAppView || event == kEventSourceObject) events.push_back(event);
  }
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], kEventSourceAppView);
  EXPECT_EQ(events[1], kEventSourceObject);
}

TEST_F(ReadViewResultsTest, TheClientsCmAndHelp) {
  ASSERT_EQ(Read("p1=5003&p3=UPDATECM", "cm=17"), S_OK);
  EXPECT_EQ(state_.GetEntryValue("cm").ToInteger(), 17);
  // Text that is no number is stored as 0 and replaces the 17, rather than leaving the old value
  // in place.
  ASSERT_EQ(Read("p1=5003&p3=UPDATECM", "cm=x"), S_OK);
  EXPECT_EQ(state_.GetEntryValue("cm").ToInteger(), 0);
  ASSERT_EQ(Read("p1=5003&p3=OTHER", "cm=5"), S_OK);
  // The 0 is left from the read before; had the other command been stored, this would be 5.
  EXPECT_EQ(state_.GetEntryValue("cm").ToInteger(), 0) << "only UPDATECM";
  EXPECT_EQ(Read("p1=5008"), E_UNEXPECTED) << "no engine state runs";
}

// A search view's query stays in the step's scope after the commands that
// show it again, and only after those.
TEST_F(ReadViewResultsTest, ASearchViewKeepsItsQueryInTheScopeAfterTheCommandsThatShowItAgain) {
  // This value makes the view a search view, without which ReadViewResults returns before
  // KeepQueryInScope.
  StoreValues(kView, JuxId_viewperobject, JuxLib::CJuxInteger::FromInt64(1));
  const struct {
    const char* body;
    bool kept;
  } cases[] = {{"p1=5002&p3=ADD", true}, {"p1=5003&p3=UPDATECM", true},
               {"p1=5010", true},        {"p1=5020&p3=text", true},
               {"p1=0", false},          {"p1=5001", false},
               {"p1=5024", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // A query kept by an earlier case would otherwise still be in the scope and make a case that
    // keeps none fail.
    ASSERT_EQ(scope_.ClearEntry("sys_query"), S_OK);
    ASSERT_EQ(Read(c.body), S_OK);
    ASSERT_TRUE(request_dictionary_.HasEntry("sys_query")) << "the read's query";
    EXPECT_EQ(scope_.HasEntry("sys_query"), c.kept);
    if (c.kept) {
      EXPECT_STREQ(JuxLib::CJuxString::GetChars(scope_.GetEntryValue("sys_query")),
                   JuxLib::CJuxString::GetChars(request_dictionary_.GetEntryValue("sys_query")));
    }
  }
}

TEST_F(ReadViewResultsTest, AnOpenedObjectMustBeReadable) {
  const std::string thing = Object(kThing).GetAddress().GetChars();
  ASSERT_EQ(Read("p1=5013&p3=" + thing), S_OK);
  EXPECT_TRUE(JuxLib::CJuxObject::FromValue(result_.application) == Object(kThing));
  EXPECT_FALSE(JuxLib::HasValue(result_.command)) << "the address is consumed";
  // An address without an object behind it does not fail the read; the application just stays
  // empty.
  ASSERT_EQ(Read("p1=5013&p3=JUX.1.1.1.987654"), S_OK);
  EXPECT_FALSE(JuxLib::HasValue(result_.application)) << "a missing object is dropped";
}

}  // namespace
