/*
 * Checks how the error, warnings and post-commit applications are started, and which document
 * messages are written. The start action is scripted in the registry, so no application runs; the
 * tests read the recorded calls and their parameters instead. Message writes are checked by the
 * calls the page test's control records. The script also touches the event queue, which lets the
 * post-commit test see the queue as it stood during the start.
 */
#include "generation/answers/resultapplication.h"

#include "generation/answers/warningsapplication.h"
#include "generation/pipeline/documentmessages.h"
#include "generation/pipeline/showerrorapplication.h"
#include "generation/pipeline/showpostcommitapplication.h"
#include "generation/testing/pagetest.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxValue;

CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }

class ResultApplicationTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // Drops scripts and recorded calls from before, so that the number of starts counts this test
    // alone.
    JuxLib::ActionRegistry::Get().Reset();
    JuxLib::ActionRegistry::Get().Script(JuxId_StartResultApplication,
                                         [this](JuxLib::ActionContext&) {
                                           // Read before the script queues its own event, so it
                                           // holds just what the starter left in the queue.
                                           started_events_ = control_request_->QueuedEventNames();
                                           // Stands for an event raised by the started
                                           // application. It shows where such an event ends up
                                           // relative to the ones queued earlier.
                                           QueueEvent("during");
                                           return S_OK;
                                         });
  }
  void TearDown() override {
    // The script captures this fixture, so it has to be gone from the registry before the fixture
    // is destroyed.
    JuxLib::ActionRegistry::Get().Reset();
    PageTest::TearDown();
  }

  void QueueEvent(const char* name) {
    JuxLib::CJuxValueArray names;
    // The queue is a plain value that may hold no list yet. Existing names are copied into an
    // array first, the new one goes behind them, and the array is stored back as the whole queue.
    if (!JuxLib::IsEmptyValueList(control_request_->QueuedEventNames())) {
      names.Assign(control_request_->QueuedEventNames());
    }
    names.Append(Text(name));
    control_request_->QueuedEventNames() = names;
  }

  static std::vector<JuxLib::RecordedCall> Starts() {
    return JuxLib::ActionRegistry::Get().GetCalls(JuxId_StartResultApplication);
  }
  static CJuxDictionary Parameters(const JuxLib::RecordedCall& call) {
    // The recorded arguments leave out the user and the transaction: 0 is the request, 1 the
    // application, 2 the parameters.
    return CJuxDictionary::FromValue(call.arguments.at(2));
  }

  CJuxValue started_events_;
};

TEST_F(ResultApplicationTest, TheErrorApplicationsParametersFollowItsMode) {
  const CJuxValue object = *JuxRef_WebApplication();
  struct Case {
    const char* what;
    bool test_mode;
    CJuxValue page;
    std::vector<const char*> present;
    std::vector<const char*> absent;
  };
  // The three rows differ in the two conditions that decide the entries: whether a cell is passed,
  // and whether that cell has a page. An empty page leaves "mosk_testpage" out instead of adding
  // an empty entry.
  const Case cases[] = {
      {"plain",
       false,
       CJuxValue(),
       {"mosk_errorstring", "cm"},
       {"mosk_showinplaceread", "mosk_testobject", "mosk_testpage"}},
      {"test mode without page",
       true,
       CJuxValue(),
       {"mosk_showinplaceread", "mosk_testattrdef", "mosk_testobject", "mosk_ismulticontrol"},
       {"mosk_testpage"}},
      {"test mode with page", true, object, {"mosk_testpage"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One object serves as row and attribute definition, since only the presence of the entries is
    // checked.
    const ErrorApplicationTest test{object, object, c.page};
    ASSERT_EQ(ShowErrorApplication(context_, E_FAIL, Text("shown"), CJuxValue(),
                                   c.test_mode ? &test : nullptr),
              S_OK);
    // The calls of the earlier rows are still recorded, so the last one belongs to this row.
    const CJuxDictionary parameters = Parameters(Starts().back());
    for (const char* key : c.present) EXPECT_TRUE(parameters.HasEntry(key)) << key;
    for (const char* key : c.absent) EXPECT_FALSE(parameters.HasEntry(key)) << key;
    EXPECT_STREQ(JuxLib::CJuxString::GetChars(parameters.GetEntryValue("mosk_errorstring")),
                 "shown");
    EXPECT_EQ(parameters.GetEntryValue("cm").ToInteger(), 2);
  }
}

TEST_F(ResultApplicationTest, ARequestsErrorApplicationServesOneFailure) {
  CJuxDictionary own = JuxLib::CJuxRuntime::CreateDictionary();
  // Differs from the fixed close mode on purpose: the 2 expected below proves that the start
  // replaces the value, while "mine" shows that other entries survive.
  own.SetEntryValue("cm", JuxLib::CJuxInteger::FromInt64(7));
  own.SetEntryValue("mine", Text("kept"));
  // Any application other than the default error application would do; this one makes the two
  // starts distinguishable.
  control_request_->ErrorApplication() = *JuxRef_WarningsApplication();
  control_request_->ErrorApplicationArguments() = own;

  ASSERT_EQ(ShowErrorApplication(context_, E_FAIL, CJuxValue(), CJuxValue()), S_OK);
  // The same call again: the first start used up the request's own application, so this one falls
  // back to the default.
  ASSERT_EQ(ShowErrorApplication(context_, E_FAIL, CJuxValue(), CJuxValue()), S_OK);

  const auto starts = Starts();
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(starts[0].arguments[1]).GetID(),
            JuxRef_WarningsApplication()->GetID());
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(Parameters(starts[0]).GetEntryValue("mine")), "kept");
  EXPECT_EQ(Parameters(starts[0]).GetEntryValue("cm").ToInteger(), 2) << "always 2";
  EXPECT_EQ(JuxLib::CJuxObject::FromValue(starts[1].arguments[1]).GetID(),
            JuxRef_DefaultErrorApplication()->GetID());
  EXPECT_FALSE(JuxLib::HasValue(control_request_->ErrorApplication()));
}

TEST_F(ResultApplicationTest, TheWarningsApplicationStartsAlsoWithoutWarnings) {
  // Empty warnings do not prevent the start; they only leave out their entry, which is why two
  // starts are expected below.
  ASSERT_EQ(ShowWarningsApplication(context_, CJuxValue(), Text("x"), CJuxValue()), S_OK);
  ASSERT_EQ(ShowWarningsApplication(context_, Text("w"), CJuxValue(), Text("a")), S_OK);
  const auto starts = Starts();
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_FALSE(Parameters(starts[0]).HasEntry("sys_warnings"));
  EXPECT_TRUE(Parameters(starts[1]).HasEntry("sys_warnings"));
  EXPECT_TRUE(Parameters(starts[1]).HasEntry("sys_warningaction"));
}

TEST_F(ResultApplicationTest, APostCommitApplicationStartsWithTheClientEventsParked) {
  JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(*JuxRef_PostCommitUIEntry());
  const CJuxValue object = *JuxRef_WebApplication();
  const CJuxValue application = *JuxRef_WidgetApplication();
  // An entry pairs the object with the application to start for it, each as a one-element list.
  entry.SetAttribute(*JuxRef_postcommituifirst(), JuxLib::CJuxValueArray::FromValues(&object, 1));
  entry.SetAttribute(*JuxRef_postcommituisecond(),
                     JuxLib::CJuxValueArray::FromValues(&application, 1));
  JuxLib::CJuxValueArray queue;
  queue.Append(entry);
  // The same entry twice: one call starts one application, so one entry has to remain.
  queue.Append(entry);
  control_request_->PostCommitUIList() = queue;
  control_request_->PostCommitUIDepth() = JuxLib::CJuxInteger::FromInt64(2);
  // Set so that the check below can show that the call clears the mark.
  control_request_->MarkCommitted();
  context_.caller_values[0] = JuxLib::CJuxInteger::FromInt64(5);
  context_.parameters = JuxLib::CJuxRuntime::CreateDictionary();
  QueueEvent("first");
  QueueEvent("second");

  ASSERT_EQ(ShowPostCommitApplication(context_, true), S_OK);

  ASSERT_EQ(Starts().size(), 1u);
  EXPECT_TRUE(JuxLib::IsEmptyValueList(started_events_)) << "parked while it starts";
  JuxLib::CJuxValueArray events;
  events.Assign(control_request_->QueuedEventNames());
  // Two events were queued before and one during the start. The parked ones go back behind the new
  // one, giving during, first, second.
  ASSERT_EQ(events.GetCount(), 3u);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(events[0]), "during");
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(events[1]), "first");
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(events[2]), "second");
  EXPECT_FALSE(control_request_->IsCommitted());
  // Two entries were queued and one was started, which leaves 1.
  EXPECT_EQ(CJuxDictionary::FromValue(context_.parameters).GetEntryValueCount("sys_postcommitui"),
            1u)
      << "what stays queued";

  // Without an adapter there is no request and so no queue to read, which is reported as a failure
  // and not as an empty queue.
  context_.adapter = nullptr;
  EXPECT_EQ(ShowPostCommitApplication(context_, true), E_POINTER);
}

// A transaction message aggregate with `text`.
CJuxValue Message(const char* text) {
  JuxLib::CJuxAggregate message = JuxLib::CJuxAggregate::Create(*JuxRef_TxMessage());
  const CJuxValue value = Text(text);
  message.SetAttribute(JuxLib::Store::Get().MakeObject(JuxId_txmessagetext),
                       JuxLib::CJuxValueArray::FromValues(&value, 1));
  return message;
}

TEST_F(ResultApplicationTest, DocumentMessagesAreWrittenOncePerTextAndPerFieldAndText) {
  JuxLib::CJuxValueArray messages;
  // Three messages with two distinct texts: the second "saved" is dropped, which leaves two
  // writes.
  messages.Append(Message("saved"));
  messages.Append(Message("saved"));
  messages.Append(Message("checked"));
  context_.transaction = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
  // Stored under the same three keys that the last check reads, where the list must be empty after
  // the write.
  ASSERT_EQ(context_.transaction.SetVariable(*JuxRef_TxVarCallContext(), 7, *JuxRef_TxMessage(),
                                             messages),
            S_OK);
  ReadErrorLists& errors = context_.read_errors;
  // The second row repeats field and text and is dropped. The third has the same text but another
  // field, so it is kept.
  const char* rows[][2] = {{"name", "too long"}, {"name", "too long"}, {"city", "too long"}};
  for (const auto& row : rows) {
    // The lists run in parallel: entries at the same index describe one error, so each row appends
    // to all of them.
    errors.field_names.Append(Text(row[0]));
    errors.error_texts.Append(Text(row[1]));
    errors.error_references.Append(Text(""));
    errors.details.emplace_back();
    errors.codes.Append(JuxLib::CJuxInteger::FromInt64(4));
  }

  ASSERT_EQ(WriteDocumentMessages(view_, context_), S_OK);

  const auto written = control_.CallsOf("WriteDocError");
  // Two of the three transaction messages and two of the three read errors remain. The transaction
  // messages come first, with an empty field name and code 1; the read errors carry their own
  // field and code.
  ASSERT_EQ(written.size(), 4u);
  EXPECT_EQ(written[0].arguments, (std::vector<std::string>{"saved", "", "1"}));
  EXPECT_EQ(written[1].arguments, (std::vector<std::string>{"checked", "", "1"}));
  EXPECT_EQ(written[2].arguments, (std::vector<std::string>{"too long", "name", "4"}));
  EXPECT_EQ(written[3].arguments, (std::vector<std::string>{"too long", "city", "4"}));
  EXPECT_EQ(context_.transaction.GetVariable(*JuxRef_TxVarCallContext(), 7, *JuxRef_TxMessage())
                .GetValueCount(),
            0u)
      << "shown once";
}

TEST_F(ResultApplicationTest, TheFirstFailingMessageStopsTheWrites) {
  control_.failures["WriteDocError"] = E_FAIL;
  ReadErrorLists& errors = context_.read_errors;
  // The fields differ, so the equal texts do not count as duplicates. A single recorded write can
  // then only come from stopping at the failure.
  for (const char* field : {"a", "b"}) {
    errors.field_names.Append(Text(field));
    errors.error_texts.Append(Text("bad"));
    errors.error_references.Append(Text(""));
    errors.codes.Append(JuxLib::CJuxInteger::FromInt64(1));
  }
  EXPECT_EQ(WriteDocumentMessages(view_, context_), E_FAIL);
  EXPECT_EQ(control_.CallsOf("WriteDocError").size(), 1u);
}

}  // namespace
