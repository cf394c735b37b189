// The request entry over a test host: the road from the arguments to the
// answer, with the kernel's actions scripted where a test looks at them.
#include "entry/requestroad/requestentry.h"

#include "com/bstr.h"
#include "entry/requestroad/argumenttext.h"
#include "entry/requestroad/requestanswer.h"
#include "entry/requestroad/requestoperations.h"
#include "entry/requestroad/requestroad.h"
#include "entry/requestroad/requestsession.h"
#include "entry/testing/requestroadtest.h"
#include "request/requestsessionargument.h"
#include "resources/dispatchers/tmpdirectory.h"
#include "state/enginestatecache.h"
#include "wytgui/escape.h"
#include "wyttp/escapehtml.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace RequestRoadTesting;
using JuxLib::Testing::Documents;

class RequestEntryTest : public RequestRoadTest {};

TEST_F(RequestEntryTest, AnswersThePageWithItsStatusAndNoStoreCaching) {
  // An unusual status shows that the line is built from the host's own status and not from a fixed
  // 200.
  host_->status = 203;
  const TestingHost::Answer& answer = Ask("");
  EXPECT_FALSE(answer.error);
  EXPECT_EQ(answer.status_line, "203 Non-Authoritative Information");
  EXPECT_EQ(answer.content_type, "text/html; charset=utf-8");
  EXPECT_EQ(answer.body, page_);
  EXPECT_EQ(host_->Header("Cache-Control"), "no-store");
  EXPECT_EQ(GetEngineStateCache()->top, nullptr) << "the request's engine state is gone";
  EXPECT_EQ(GetEngineStateCache()->operation, 0) << "the operation letter is cleared";
}

TEST_F(RequestEntryTest, TheDispatcherLogsInForTheSignedInUserWithTheApplication) {
  Ask("xhr=1&ax=JUX.1.1001.1.38384&dx=JUX.1.1001.1.512400");
  const std::vector<JuxLib::RecordedCall> logins = Calls(JuxId_LoginProcedure);
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(Address(logins[0].target), "JUX.1.1001.1.512400");
  EXPECT_EQ(Address(logins[0].arguments[1]), "JUX.1.1001.1.38384");
  // "ax" and "dx" are not repeated in the argument text, while "cx" is there although the request
  // sent none.
  EXPECT_EQ(ArgumentText(), "&cx=" + UserContextText(Object(Documents::kAnna)) + "&xhr=1");
}

TEST_F(RequestEntryTest, TheOperationFollowsTheFirstLetterOfOp) {
  // Only the first character counts, in either case. Anything but d, k or x means a page request,
  // so "1d" and " d" give 'V' although a 'd' follows.
  EXPECT_EQ(OperationLetter(""), 'V');
  const std::pair<const char*, char> cases[] = {{"d", 'D'},  {"Dx", 'D'}, {"k", 'K'}, {"KEEP", 'K'},
                                                {"x", 'X'},  {"X1", 'X'}, {"v", 'V'}, {"page", 'V'},
                                                {"1d", 'V'}, {" d", 'V'}};
  for (const auto& [op, letter] : cases) EXPECT_EQ(OperationLetter(op), letter) << op;

  // On the road: the letter is in force while the use case ends.
  // A direct call's record also names its method.
  char seen = 0;
  RequestStatusText recorded;
  ActionRegistry::Get().Script(JuxId_EndUseCase, [&](JuxLib::ActionContext&) {
    // Letter and record are read inside the action, because both are cleared before Process
    // returns.
    seen = GetEngineStateCache()->operation;
    recorded = ReadRequestStatus(host_->record);
    return S_OK;
  });
  const struct {
    const char* op;
    char letter;
    // The query names a method every time, yet only the direct call may record it.
    const char* method;
  } operations[] = {{"D", 'D', "save"}, {"k", 'K', ""}, {"X", 'X', ""}, {"", 'V', ""}};
  for (const auto& [op, letter, method] : operations) {
    // Reset for each round; otherwise a request that never reached the action could pass with the
    // letter of the round before.
    seen = 0;
    recorded = {};
    host_->query = std::string("ax=JUX.1.1001.1.91489&method=save&op=") + op;
    EXPECT_EQ(Process(), S_OK) << op;
    EXPECT_EQ(seen, letter) << op;
    EXPECT_EQ(recorded.operation, letter) << op;
    EXPECT_EQ(recorded.method, method) << op;
    ReleaseStatusValues(host_->record);
  }
  // The record outlives the request, so it has to be cleared as well.
  EXPECT_EQ(host_->record.operation, 0);
}

TEST_F(RequestEntryTest, OnlyALanguageThatLxChoseIsKeptForTheRestore) {
  std::string kept;
  ActionRegistry::Get().Script(JuxId_EndUseCase, [&](JuxLib::ActionContext&) {
    // The two texts keep a control that is gone apart from a control that holds no language.
    kept = control_ != nullptr ? Address(control_->RequestLanguage()) : "(no control)";
    return S_OK;
  });
  const std::pair<const char*, std::string> cases[] = {
      {"lx=JUX.1.1.1.192", Address(Object(Documents::kGerman))},
      {"lx=JUX.1.1001.1.38384", "(none)"},  // no language: traced, the default serves
      {"", "(none)"},                       // the user's or the browser's language
  };
  for (const auto& [query, language] : cases) {
    kept.clear();
    host_->query = std::string("ax=JUX.1.1001.1.91489&") + query;
    EXPECT_EQ(Process(), S_OK) << query;
    EXPECT_EQ(kept, language) << query;
  }
}

TEST_F(RequestEntryTest, WithoutAxMxAndBxChooseTheApplication) {
  // Present counts, even empty; a bare name is no argument.
  const std::pair<const char*, const char*> cases[] = {
      {"xhr=1&mx=", "JUX.1.1001.1.38384"},
      {"xhr=1&mx=&bx=1", "JUX.1.1001.1.38384"},
      {"xhr=1&bx=", "JUX.1.1001.1.254805"},
      {"xhr=1&mx&bx=", "JUX.1.1001.1.254805"},
      {"xhr=1&ax=JUX.1.1001.1.435204&mx=", "JUX.1.1001.1.435204"},
      {"xhr=1&ax=JUX.9.9.9.9&bx=", "JUX.1.1001.1.254805"},
  };
  for (const auto& [query, application] : cases) {
    EXPECT_FALSE(Ask(query).error) << query;
    // The newest recorded login is the one that belongs to this query.
    EXPECT_EQ(Address(Calls(JuxId_LoginProcedure).back().arguments[1]), application) << query;
  }
  // Neither: a scripted request has no application.
  const TestingHost::Answer& answer = Ask("xhr=1");
  // "xhr=1" marks the scripted request; the page load below differs only in leaving it out.
  EXPECT_TRUE(answer.error);
  EXPECT_EQ(answer.status_line, "400 Bad Request");
  // A page load always runs the page application.
  EXPECT_FALSE(Ask("").error);
}

TEST_F(RequestEntryTest, TheContextTextIsTheUsersOwnUnlessTheRequestSendsOne) {
  // Worked out by hand from the address words (1001, 1, 32400).
  const CJuxObject engine = Object(JuxLib::MakeId(1001, 32400));
  EXPECT_EQ(UserContextText(engine), "xqPZraAB-mUVFdnL");
  const std::string anna = UserContextText(Object(Documents::kAnna));
  EXPECT_EQ(anna, "pnpvjSnEm.by70Rk");
  // Different address words have to give a different text.
  EXPECT_NE(UserContextText(Object(Documents::kBob)), anna);

  Ask("xhr=1&ax=JUX.1.1001.1.91489");
  EXPECT_EQ(ArgumentText(), "&cx=" + anna + "&xhr=1");
  Ask("xhr=1&ax=JUX.1.1001.1.91489");
  EXPECT_EQ(ArgumentText(), "&cx=" + anna + "&xhr=1") << "the same for every request";
  // The value arrives decoded as "a b&c" and must be escaped again when it is repeated; a bare '&'
  // would end the argument early.
  Ask("xhr=1&ax=JUX.1.1001.1.91489&cx=a%20b%26c");
  EXPECT_EQ(ArgumentText(), "&cx=a%20b%26c&xhr=1");
}

TEST_F(RequestEntryTest, ADotIsNoTenantAndNoEnvironment) {
  const auto argument = [&](JuxLib::ObjectId action) {
    const std::vector<JuxLib::RecordedCall> calls = Calls(action);
    // An action called with an empty object gives "(none)", one that was not called gives "(not
    // called)", so the checks below prove that the call was made.
    return calls.empty() ? "(not called)" : Address(calls.back().arguments[0]);
  };
  Ask("xhr=1&ax=JUX.1.1001.1.91489&xx=.&ux=.");
  EXPECT_EQ(argument(JuxId_SetTenant), "(none)");
  EXPECT_EQ(argument(JuxId_SetEnvironment), "(none)");
  // The dots are repeated although they choose nothing, so the page's next requests say the same.
  EXPECT_NE(ArgumentText().find("&xx=.&ux=."), std::string::npos) << ArgumentText();

  host_->variables["HTTP_X_OVT_XX"] = "JUX.1.1001.1.32597";
  EXPECT_FALSE(Ask("xhr=1&ax=JUX.1.1001.1.91489").error);
  EXPECT_EQ(argument(JuxId_SetTenant), "JUX.1.1001.1.32597") << "the header stands in";

  // The host keeps its variables between requests, so the tenant header must go before the next
  // case.
  host_->variables.erase("HTTP_X_OVT_XX");
  EXPECT_TRUE(Ask("xhr=1&ax=JUX.1.1001.1.91489&ux=JUX.9.9.9.9").error)
      << "an address that names nothing fails the request";
}

TEST_F(RequestEntryTest, AllRolesLeaveTheRoleAndMarkTheTransaction) {
  for (const char* all : {"all", "ALL", "aLl"}) {
    // The mark lives in the transaction; a new one for each spelling keeps an earlier mark from
    // hiding a missing one.
    transaction_ = CJuxTransaction(CJuxTransaction::kCreateNew);
    EXPECT_FALSE(Ask(std::string("xhr=1&ax=JUX.1.1001.1.91489&px=.&gx=") + all).error);
    EXPECT_TRUE(Calls(JuxId_SetRole).empty()) << all;
    // Slot 24 is kAllRolesSlot in pagesettings.cpp, and the two numbers must change together.
    const CJuxValue marked =
        transaction_.GetVariableValue(*JuxRef_TxVarKernel(), 24, *JuxRef_Boolean());
    EXPECT_TRUE(JuxLib::HasValue(marked) && marked.ToBoolean()) << all;
  }
  // A dot is a role text like any other here, so SetRole is called for it, unlike for "all".
  Ask("xhr=1&ax=JUX.1.1001.1.91489&gx=.&px=.");
  EXPECT_EQ(Calls(JuxId_SetRole).size(), 1u) << "any other role text goes to the kernel";
}

TEST_F(RequestEntryTest, TheTimeZoneIsClampedAndTheMachinesAgainAfterTheRequest) {
  // Whole numbers are clamped to -720 and 840. Text that is no whole number gives no bias at all,
  // and neither does one too large for 32 bits: 99999999999 is not clamped to 840.
  const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
      {"60", 60},  {"-60", -60}, {"900", 840}, {"-800", -720}, {"840", 840},       {"-720", -720},
      {"abc", {}}, {"", {}},     {"12x", {}},  {"1.5", {}},    {"99999999999", {}}};
  for (const auto& [text, bias] : cases) EXPECT_EQ(ParseTimeZoneBias(text), bias) << text;

  std::int32_t during = 0;
  ActionRegistry::Get().Script(JuxId_EndUseCase, [&](JuxLib::ActionContext&) {
    // Read during the request, because the road puts the thread's bias back before it returns.
    during = JuxLib::CJuxRuntime::GetThreadTimeZoneBias();
    return S_OK;
  });
  const std::int32_t before = JuxLib::CJuxRuntime::GetThreadTimeZoneBias();
  host_->variables["HTTP_X_OVT_TZ"] = "900";
  Ask("xhr=1&ax=JUX.1.1001.1.91489");
  EXPECT_EQ(during, 840);
  EXPECT_EQ(JuxLib::CJuxRuntime::GetThreadTimeZoneBias(), before);
  host_->variables["HTTP_X_OVT_TZ"] = "-800";
  Ask("xhr=1&ax=JUX.1.1001.1.91489");
  EXPECT_EQ(during, -720);
  // Text that is no number leaves the bias as it was; it is not an error.
  host_->variables["HTTP_X_OVT_TZ"] = "east";
  Ask("xhr=1&ax=JUX.1.1001.1.91489");
  EXPECT_EQ(during, before);
}

TEST_F(RequestEntryTest, OnlyValuesThatBeginEvalexprAreExpressions) {
  // The prefix is matched exactly: lower case, at the very start and complete, so "evalexp", one
  // letter short, is an ordinary value.
  const std::pair<const char*, bool> cases[] = {{"evalexp", false},
                                                {"evalexpr", true},
                                                {"evalexpr1+1", true},
                                                {"EVALEXPR1+1", false},
                                                {"Evalexpr1", false},
                                                {"x evalexpr1", false},
                                                {"", false}};
  for (const auto& [value, expression] : cases) {
    EXPECT_EQ(IsRequestExpression(value), expression) << value;
  }
  // Request expressions are off: the direct call is refused before the
  // kernel's direct-call action.
  EXPECT_TRUE(Ask("op=d&xhr=1&v=evalexpr1%2B1").error);
  EXPECT_TRUE(Calls(JuxId_DirectCall).empty());
  // An ordinary value: the action answers, nothing is written here.
  host_->answers.clear();
  host_->query = "op=d&xhr=1&v=evalexp";
  // Process is called in place of Ask because there is no answer here to hand back.
  EXPECT_EQ(Process(), S_OK);
  EXPECT_TRUE(host_->answers.empty());
  EXPECT_EQ(Calls(JuxId_DirectCall).size(), 1u);
}

TEST_F(RequestEntryTest, TheResponseLimitIsCountedIn64Bits) {
  constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
  const struct {
    std::uint64_t length;
    std::int64_t limit;
    bool fits;
  } cases[] = {
      {kMiB, 1, true},
      {kMiB + 1, 1, false},
      {0, 0, true},
      {kMiB * 9, -1, true},
      {kMiB * 4096, 4096, true},
      {kMiB * 4096 + 1, 4096, false},
      {kMiB * 4097, 4096, false},
      {std::uint64_t{1} << 62, INT64_MAX, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitsResponseLimit(c.length, c.limit), c.fits) << c.length << " of " << c.limit;
  }
  configuration_[JuxId_responselimit] = JuxLib::CJuxInteger::FromInt64(1);
  // The configured 1 is in MiB, so a page of 1048576 bytes passes and the single byte added below
  // is refused.
  page_ = std::string(kMiB, 'a');
  EXPECT_FALSE(Ask("").error) << "exactly the limit";
  page_ += 'a';
  const TestingHost::Answer& answer = Ask("");
  EXPECT_TRUE(answer.error);
  EXPECT_EQ(answer.status_line, "400 Bad Request");
}

TEST_F(RequestEntryTest, KeepAliveTakesTheQuerysBackupWithoutAPostedOne) {
  const std::string tagged = Tagged(StatePart::kTx, BackupOf(Changed("Dear Keep")));
  // "tx" is given in the query alone and no form is posted.
  EXPECT_FALSE(Ask("op=k&xhr=1&tx=" + WytGuiBase::EscapeURL(tagged)).error);
  EXPECT_EQ(Title(transaction_), "Dear Keep") << "restored into the request transaction";

  // A part tagged as another one is refused: the restore never starts.
  const std::string other = Tagged(StatePart::kTc, BackupOf(Changed("Dear Other")));
  // Without a new transaction the title restored above would still be there and the last check
  // would mean nothing.
  transaction_ = CJuxTransaction(CJuxTransaction::kCreateNew);
  EXPECT_TRUE(Ask("op=k&xhr=1&tx=" + WytGuiBase::EscapeURL(other)).error);
  EXPECT_EQ(Title(transaction_), "Dear Anna");
}

// "xt" and "tc" come back under their own names: a part tagged as another
// is refused before anything in it is read.
TEST_F(RequestEntryTest, TheBackupsToDropAndToKeepPassTheirOwnTags) {
  // One backup serves all the cases, so the part named in the tag is the only difference between
  // accepted and refused.
  const std::string backup = BackupOf(Changed("Dear Kept"));
  for (const auto& [name, part] : {std::pair{"xt", StatePart::kXt}, {"tc", StatePart::kTc}}) {
    const std::string own = WytGuiBase::EscapeURL(Tagged(part, backup));
    const std::string other = WytGuiBase::EscapeURL(Tagged(StatePart::kTx, backup));
    EXPECT_FALSE(Ask(std::string("xhr=1&ax=JUX.1.1001.1.91489&") + name + "=" + own).error) << name;
    EXPECT_TRUE(Ask(std::string("xhr=1&ax=JUX.1.1001.1.91489&") + name + "=" + other).error)
        << name << " tagged as tx";
  }
  EXPECT_EQ(Title(transaction_), "Dear Anna") << "neither touches the request transaction";
}

TEST_F(RequestEntryTest, DiscardWithoutABackupAnswersEmptyAndNormally) {
  const TestingHost::Answer& answer = Ask("op=x&xhr=1");
  EXPECT_FALSE(answer.error);
  EXPECT_EQ(answer.status_line, "200 OK");
  EXPECT_EQ(answer.body, page_) << "only what the login wrote";
}

TEST_F(RequestEntryTest, AStaleClientStateGets428AndNoOperation) {
  // The script gives the server's state id as "server-2" while the headers below say "client-1";
  // that mismatch makes the gate stop the road.
  ActionRegistry::Get().Script(JuxId_GetActiveStateId, [](JuxLib::ActionContext& call) {
    return JuxLib::SetParameter(call.method, 1, CJuxObject(),
                                JuxLib::CJuxString::FromCStr("server-2"));
  });
  host_->variables["HTTP_X_OVT_ACTIVESTATEID"] = "client-1";
  host_->variables["HTTP_X_OVT_REQUIREDSTATEID"] = "client-1";
  const TestingHost::Answer& answer = Ask("op=d&xhr=1");
  // The 428 is a prepared response sent the normal way, not the host's error answer.
  EXPECT_FALSE(answer.error);
  EXPECT_EQ(answer.status_line, "428 Precondition Required");
  EXPECT_EQ(host_->Header("X-OVT-ACTIVESTATEID"), "server-2");
  EXPECT_TRUE(Calls(JuxId_DirectCall).empty()) << "the operation is skipped";
  // Run returns before SetUpPage, which is what would store the argument text.
  EXPECT_TRUE(ArgumentText().empty()) << "and so is the rest of the set-up";
}

TEST_F(RequestEntryTest, ADirectCallWhoseFriendlyUrlCannotBeLookedUpIsNotCalled) {
  ActionRegistry::Get().Script(JuxId_GetConfigurationList, [](JuxLib::ActionContext& call) {
    const CJuxObject key = CJuxObject::FromValue(JuxLib::GetParameterValue(call.method, 1));
    // Only the list of friendly URLs fails. The other lists answer S_OK, so that the road gets as
    // far as the operation.
    return key.GetID() == JuxId_friendlyurls ? E_FAIL : S_OK;
  });
  const TestingHost::Answer& answer = Ask("op=d&method=CALL&url=%2Fapp%2Fcrm%2Fx");
  EXPECT_TRUE(answer.error);
  EXPECT_TRUE(Calls(JuxId_DirectCall).empty());
}

// A query that cannot be read fails the request, and the error answer says
// why.
TEST_F(RequestEntryTest, AQueryThatCannotBeReadGetsTheErrorAnswerSayingWhy) {
  const std::pair<const char*, const char*> cases[] = {
      {"a=1&b=%zz&c=3", "invalid percent escape at byte 6"},
      {"a=%4", "invalid percent escape at byte 2"},
      {"ab%00cd=1", "zero byte in a name at byte 2"}};
  for (const auto& [query, reason] : cases) {
    const TestingHost::Answer& answer = Ask(query);
    EXPECT_TRUE(answer.error) << query;
    EXPECT_EQ(answer.status_line, "400 Bad Request") << query;
    // The body carries the exact reason, so a change to these texts or to the way bytes are
    // counted shows up here.
    EXPECT_EQ(answer.body, std::string("The request cannot be read: ") + reason);
  }
}

// The names of what the request sent are read byte for byte, and a page
// that shows them shows valid UTF-8 whatever their bytes.
TEST_F(RequestEntryTest, TheRequestsNamesShowAsValidUtf8WhateverBytesTheyHold) {
  // In order: a byte that UTF-8 never uses, a valid two-byte letter, a lead byte without its
  // second, an encoded surrogate, and markup.
  host_->query = "ok%FF=1&caf%C3%A9=2&%C3=3&%ED%A0%80=4&%3Cb%3E=5";
  ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create();
  // The control is attached by hand and no road runs, since only the reading of the query is under
  // test.
  control->AttachRequest(host_.Get());
  const RequestPairs& pairs = control->GetRequestInput().GetQueryList().GetPairs();
  const std::pair<const char*, const char*> names[] = {{"ok\xFF", "ok\xEF\xBF\xBD"},
                                                       {"caf\xC3\xA9", "caf\xC3\xA9"},
                                                       {"\xC3", "\xEF\xBF\xBD"},
                                                       {"\xED\xA0\x80", nullptr},
                                                       {"<b>", "&lt;b&gt;"}};
  ASSERT_EQ(pairs.GetCount(), std::size(names));
  for (std::size_t i = 0; i < pairs.GetCount(); ++i) {
    const std::string name(pairs.names[i].View());
    // The stored name keeps its raw bytes; replacement happens when it is escaped for showing.
    EXPECT_EQ(name, names[i].first);
    EXPECT_EQ(pairs.values[i].GetLength(), 1u);
    const std::string shown = WytTP::EscapeHtml(name);
    // Invalid bytes would be replaced on the way through UTF-16, so text that comes back unchanged
    // was valid.
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(shown)), shown) << "valid UTF-8";
    if (names[i].second != nullptr) {
      EXPECT_EQ(shown, names[i].second);
    }
  }
  // Detached by hand, as the exported function that normally does this is not called here.
  control->DetachRequest(nullptr);
}

TEST_F(RequestEntryTest, KeepsTheSessionArgumentOfTheRequestForTheThread) {
  host_->variables["HTTP_X_OVT_SESSIONARGUMENT"] = "tab-9";
  Ask("");
  // The argument is still readable after the request has ended, because it is kept for the thread
  // and not in the control.
  EXPECT_EQ(GetThreadSessionArgument().View(), "tab-9");
  EXPECT_EQ(host_->Header("X-OVT-SESSIONARGUMENT"), "tab-9");
}

TEST_F(RequestEntryTest, WithoutAHostChannelNothingIsAnswered) {
  // An empty parameter and one holding a plain string both give no channel. The function then
  // fails before it creates a control, so there is nothing to answer through.
  EXPECT_TRUE(FAILED(Process(CJuxValue())));
  EXPECT_TRUE(FAILED(Process(JuxLib::CJuxString::FromCStr("no host"))));
  EXPECT_TRUE(host_->answers.empty());
}

TEST_F(RequestEntryTest, WithoutItsTemporaryDirectoryTheRequestEndsUnanswered) {
  // The directory is process-wide state, so one set up earlier has to be forgotten before the
  // missing variable can matter.
  ResetTmpDirectoryForTesting();
  host_->variables.erase("REPLICATIONDIRECTORY");
  EXPECT_TRUE(FAILED(Process()));
  // The road ends before its first stage and before AnswerRequest, so the host gets no error
  // answer either.
  EXPECT_TRUE(host_->answers.empty());
}

TEST_F(RequestEntryTest, AHostThatRefusesTheRequestGetsTheErrorAnswer) {
  host_->refusals = {"the module is stopped"};
  const TestingHost::Answer& answer = Ask("");
  EXPECT_TRUE(answer.error);
  EXPECT_EQ(answer.status_line, "400 Bad Request");
  // The refusal keeps the login from being called, but the failed road still reaches the answer.
  EXPECT_TRUE(Calls(JuxId_LoginProcedure).empty());
}

TEST_F(RequestEntryTest, AResponseThatCannotBeWrittenGetsTheErrorAnswer) {
  // The refused header is the "Cache-Control" one, added before the page is sent, so the error
  // answer is the only answer the host sees.
  host_->add_header_result = E_ACCESSDENIED;
  const TestingHost::Answer& answer = Ask("");
  EXPECT_TRUE(answer.error);
  EXPECT_EQ(answer.status_line, "400 Bad Request");
}

TEST_F(RequestEntryTest, AClientThatWentAwayGetsNoErrorAnswer) {
  // The same code as kClientClosed in requestanswer.cpp. AnswerRequest hands it back unchanged,
  // where any other send failure would lead to a second, error answer.
  host_->send_result = HRESULT_FROM_WIN32(0x2746);
  EXPECT_EQ(Process(), HRESULT_FROM_WIN32(0x2746));
  EXPECT_FALSE(OnlyAnswer().error);
}

}  // namespace
