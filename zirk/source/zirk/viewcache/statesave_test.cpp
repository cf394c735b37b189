// The state save: what each part holds, that the parts come back through
// the request-state restore, the state service with its fallback, and the
// least page that carries the parts.
#include "viewcache/statesave.h"

#include "appstate/testing/appstatetest.h"
#include "h/engineevents.h"
#include "h/juxvaluearray.h"
#include "h/loggable.h"
#include "host/hostrequest.h"
#include "request/appcontrol.h"
#include "request/zirkcontrol.h"
#include "steps/state/engstate.h"
#include "viewcache/statepage.h"
#include "viewtree/cachedviews/cacheappviewguard.h"
#include "wytgui/escape.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace {

using AppstateTesting::AppStateTest;
using JuxLib::CJuxDictionary;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

// Gives the StatePart for an index into state or tagged_state, so the order must stay S1 to S5.
constexpr StatePart kParts[] = {StatePart::kS1, StatePart::kS2, StatePart::kS3, StatePart::kS4,
                                StatePart::kS5};

// A null second member means that the call returns false and leaves "before" in place. "x#y#z" is
// cut at its first "#" and gives "#y#z"; in "x#" the mark is at 1 and the size is 2, so nothing
// follows it and the call fails.
TEST(StateSaveTextTest, TransactionChanges) {
  const std::pair<const char*, const char*> backups[] = {
      {"x#y", "#y"}, {"x#y#z", "#y#z"}, {"x#", nullptr}, {"xy", nullptr}, {"", nullptr}};
  for (const auto& [backup, changes] : backups) {
    std::string s4 = "before";
    EXPECT_EQ(TransactionChanges(backup, s4), changes != nullptr) << backup;
    EXPECT_EQ(s4, changes != nullptr ? changes : "before") << backup;
  }
}

// Prepares a context with the inputs FixState reads: a transaction, an adapter with an attached
// control, the state values and an index path. Tests compare context_.state, the parts as made,
// with context_.tagged_state, the parts as they go to the page.
class StateSaveTest : public AppStateTest {
 protected:
  void SetUp() override {
    AppStateTest::SetUp();
    transaction_ = Changed();
    // An empty value means no variables to carry, so S5 is not made unless the transaction is a
    // clone.
    ScriptCarried(CJuxValue());
    control_ = NewControl({}, CZIRKControl::kXhrRequest);
    ASSERT_EQ(adapter_.Attach(control_->AsUnknown()), S_OK);
    state_.SetEntryValue("count", JuxLib::CJuxInteger::FromInt64(2));
    context_.transaction = transaction_;
    context_.adapter = &adapter_;
    // The run's state dictionary is the context's values; the step's own
    // variables stay out of S2.
    scope_.SetEntryValue("local", JuxLib::CJuxInteger::FromInt64(7));
    context_.parameters = state_;
    context_.variables = scope_;
    context_.object = Letter();
    JuxLib::CJuxValueArray path;
    path.Append(JuxLib::CJuxInteger::FromInt64(4));
    path.Append(JuxLib::CJuxInteger::FromInt64(1));
    context_.index_path = path;
  }

  // The transaction variables the kernel hands the save.
  void ScriptCarried(const CJuxValue& carried) {
    // The value is handed back through parameter 1 of the scripted method and arrives in
    // SaveTransactionParts as `carried`. The lambda holds its own copy because it runs long after
    // this function has returned. A later call takes the place of the script set in SetUp.
    JuxLib::ActionRegistry::Get().Script(JuxId_SaveTransactionVariables,
                                         [carried](JuxLib::ActionContext& call) {
                                           return JuxLib::SetParameter(call.method, 1, {}, carried);
                                         });
  }

  // Builds a form post in which fields[0] becomes "s1", fields[1] becomes "s2" and so on. An empty
  // field is still sent, as in "s5=", which keeps the numbering aligned with the parts. The values
  // are escaped because an "&" or "=" inside one would otherwise split the form.
  ComPtr<ComObject<CZIRKControl>> NewControl(std::vector<std::string> fields,
                                             CZIRKControl::ResponseKind kind) {
    HostRequestInput input;
    input.method = "POST";
    input.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    std::string body;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (!body.empty()) body += '&';
      body += "s" + std::to_string(i + 1) + "=" + WytGuiBase::EscapeURL(fields[i]);
    }
    input.body = body;
    // AttachRequest receives a plain pointer, so hosts_ holds a reference to each request for the
    // life of the fixture.
    hosts_.push_back(HostRequest::Create(std::move(input)));
    ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create();
    control->AttachRequest(hosts_.back().Get());
    control->SetResponseKind(kind);
    return control;
  }

  // Posts the tagged parts back as a fresh request; the restore's result.
  HRESULT RestoreInto(const std::array<std::string, 5>& tagged, CJuxTransaction& transaction) {
    // The control and the restored state are members, not locals, so that a test can still query
    // restored_ after this returns. A second call replaces both.
    restoring_ = NewControl({tagged.begin(), tagged.end()}, CZIRKControl::kXhrRequest);
    restored_.emplace(S_OK, transaction,
                      JuxLib::CJuxInterface::FromPointer(restoring_->AsUnknown()),
                      JuxLib::CJuxObject(), "IIS", 0);
    bool started = false;
    return restored_->RestoreRequestState(CJuxValue(), CJuxValue(), &started);
  }

  // Every tagged part opened: one page id shared by all. The page control
  // gets the same tagged parts as the result texts 1 to 5.
  std::vector<std::string> OpenedParts() const {
    // The result has one text for each part, with an empty text for a part that was not tagged, so
    // index i is always part S(i + 1). The same `page` goes through each check and must end up as
    // the context's page id.
    std::vector<std::string> opened;
    std::string page;
    for (std::size_t i = 0; i < context_.tagged_state.size(); ++i) {
      EXPECT_EQ(context_.result_texts[i + 1].View(), context_.tagged_state[i]) << i;
      std::string text;
      if (!context_.tagged_state[i].empty()) {
        EXPECT_EQ(
            VerifyStatePart(kParts[i], kDefaultStateValidity, page, context_.tagged_state[i], text),
            TagVerdict::kValid);
      }
      opened.push_back(text);
    }
    EXPECT_EQ(page, context_.state_page_id);
    return opened;
  }

  CJuxTransaction transaction_;
  CJuxDictionary state_ = JuxLib::CJuxRuntime::CreateDictionary();
  CJuxDictionary scope_ = JuxLib::CJuxRuntime::CreateDictionary();
  // Members are destroyed in reverse order: context_ goes before the adapter_ it points to,
  // adapter_ before control_, and the controls before the requests they were attached to. Keep
  // this order when adding members.
  std::vector<ComPtr<ComObject<HostRequest>>> hosts_;
  ComPtr<ComObject<CZIRKControl>> control_;
  ComPtr<ComObject<CZIRKControl>> restoring_;
  APPControl adapter_;
  ViewProcessContext context_;
  std::optional<EngineState> restored_;
};

TEST_F(StateSaveTest, ThePartsHoldPathStateAndTransactionUnderOnePage) {
  ASSERT_EQ(context_.FixState(false), S_OK);
  const auto& [s1, s2, s3, s4, s5] = context_.state;
  // The index path 4, 1 from SetUp, joined into one text. The names of the other parts are added
  // only to the tagged copy, so state[0] stays "4_1" even after tagging.
  EXPECT_EQ(s1, "4_1");
  CJuxDictionary saved = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(saved.Restore(s2.c_str()), S_OK);
  EXPECT_EQ(saved.GetEntryValue("count").ToInteger(), 2);
  EXPECT_FALSE(saved.TestEntry("local")) << "the step's variables are not the state";
  const std::string requirement = JuxLib::CJuxString::GetChars(saved.GetEntryValue("sys_swcreq"));
  EXPECT_TRUE(requirement.starts_with("JUX.1.1001.1.32400:")) << requirement;
  EXPECT_TRUE(requirement.ends_with(",cd:0")) << requirement;
  EXPECT_EQ(s3, BackupOf(transaction_));
  EXPECT_EQ(s4, s3.substr(s3.find('#')));
  EXPECT_EQ(s5, "") << "no variables to carry and no clone";
  // "s1" goes out naming the parts written with it.
  EXPECT_EQ(OpenedParts(), (std::vector<std::string>{"4_1;234;", s2, s3, s4, s5}));

  const std::array<std::string, 5> first = context_.tagged_state;
  state_.SetEntryValue("count", JuxLib::CJuxInteger::FromInt64(3));
  ASSERT_EQ(context_.FixState(false), S_OK);
  EXPECT_EQ(context_.state[1], s2) << "a part once made is kept";
  EXPECT_EQ(OpenedParts().size(), 5u) << "and the page id with it";
  EXPECT_EQ(context_.tagged_state[0].substr(0, 27), first[0].substr(0, 27));
}

TEST_F(StateSaveTest, ThePartsComeBackThroughTheRestore) {
  ASSERT_EQ(context_.FixState(false), S_OK);
  // A new transaction has none of the fixture's changes, so the title checked below can only come
  // from the posted parts.
  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  ASSERT_EQ(RestoreInto(context_.tagged_state, fresh), S_OK);
  EXPECT_EQ(Title(fresh), "Dear Bob");
  const CJuxDictionary state = CJuxDictionary::FromValue(restored_->GetStateDictionary());
  EXPECT_EQ(state.GetEntryValue("count").ToInteger(), 2);
  EXPECT_FALSE(state.TestEntry("sys_swcreq")) << "the requirement is checked and dropped";

  std::array<std::string, 5> mixed = context_.tagged_state;
  // The copy shares the transaction and the adapter, but its parts and page id are cleared. Both
  // matter: FixState keeps a part that already has text, and TagParts makes a new id only when
  // there is none. With the old id kept, the exchanged "s1" would belong to the same page and the
  // mix would not be tested.
  ViewProcessContext other = context_;
  other.state = {};
  other.state_page_id.clear();
  ASSERT_EQ(other.FixState(false), S_OK);
  mixed[0] = other.tagged_state[0];
  CJuxTransaction untouched(CJuxTransaction::kCreateNew);
  EXPECT_TRUE(FAILED(RestoreInto(mixed, untouched))) << "parts of two answers do not mix";
  // The refused restore must leave the transaction as a newly created one, with no part of the
  // posted backup applied.
  EXPECT_EQ(Title(untouched), Title(CJuxTransaction(CJuxTransaction::kCreateNew)));
}

TEST_F(StateSaveTest, CarriedVariablesGoToS5AndTheSkipLeavesTheTransactionParts) {
  JuxLib::CJuxValueArray carried;
  carried.Append(JuxLib::CJuxString::FromCStr("carried"));
  ScriptCarried(carried);
  ASSERT_EQ(context_.FixState(false), S_OK);
  CJuxDictionary s5 = JuxLib::CJuxRuntime::CreateDictionary();
  ASSERT_EQ(s5.Restore(context_.state[4].c_str()), S_OK);
  EXPECT_EQ(std::string(JuxLib::CJuxString::GetChars(s5.GetEntryValue("txvars"))), "carried");
  EXPECT_FALSE(s5.GetEntryValue("txisclone").ToBoolean());

  // S1 and S2 are empty and get made again, while the other three hold marker texts that would
  // change if the transaction step ran.
  context_.state = {"", "", "s3#kept", "#old", "s5"};
  ASSERT_EQ(context_.FixState(true), S_OK);
  EXPECT_EQ(context_.state[0], "4_1");
  EXPECT_FALSE(context_.state[1].empty());
  EXPECT_EQ(context_.state[2], "s3#kept");
  EXPECT_EQ(context_.state[3], "#old");
  EXPECT_EQ(context_.state[4], "s5");
  // The single call belongs to the first save; the skipping save never reaches the kernel action.
  EXPECT_EQ(JuxLib::ActionRegistry::Get().GetCalls(JuxId_SaveTransactionVariables).size(), 1u);
}

// A clone's variables are made, but a page carries them only in place of
// the transaction: "s1" names just what travels, so the post-back restores.
TEST_F(StateSaveTest, S1NamesOnlyThePartsThePageCarries) {
  // The open scope makes the transaction a clone. That alone is enough for S5 to be made, although
  // SetUp scripts no carried variables.
  ASSERT_EQ(transaction_.OpenScope(), S_OK);
  // With kBackup, S5 is cleared before tagging, so "s1" names 2, 3 and 4. With kVariables, S3 and
  // S4 are cleared, which leaves 2 and 5. The `tagged` flags follow the same choice, and S1 is
  // tagged in both cases.
  const struct {
    CarriedTransaction carried;
    const char* s1;
    std::array<bool, 5> tagged;
  } cases[] = {
      {.carried = CarriedTransaction::kBackup, .s1 = "4_1;234;", .tagged = {1, 1, 1, 1, 0}},
      {.carried = CarriedTransaction::kVariables, .s1 = "4_1;25;", .tagged = {1, 1, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    // Without this reset the second case would reuse the parts and the page id of the first.
    context_.state = {};
    context_.state_page_id.clear();
    ASSERT_EQ(context_.FixState(false, c.carried), S_OK);
    EXPECT_FALSE(context_.state[4].empty()) << "a clone's variables are made";
    EXPECT_EQ(OpenedParts()[0], c.s1);
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(!context_.tagged_state[i].empty(), c.tagged[i]) << c.s1 << " part " << i;
    }
  }
  context_.state = {};
  ASSERT_EQ(context_.FixState(false), S_OK);
  std::array<std::string, 5> posted = context_.tagged_state;
  CJuxTransaction fresh(CJuxTransaction::kCreateNew);
  EXPECT_EQ(RestoreInto(posted, fresh), S_OK) << "the page's parts are all it needs";
  EXPECT_TRUE(fresh.IsClone()) << "the backup brings the scope back";
}

TEST_F(StateSaveTest, AFailingKernelActionFailsTheSaveButKeepsWhatCouldBeMade) {
  JuxLib::ActionRegistry::Get().Script(JuxId_SaveTransactionVariables,
                                       [](JuxLib::ActionContext&) { return E_FAIL; });
  // S1 and S2 are made before the kernel action, so they survive its failure. The backup is taken
  // only while the result is still a success, which leaves S3 empty. Tagging runs regardless, and
  // its own success does not overwrite the kept E_FAIL.
  EXPECT_EQ(context_.FixState(false), E_FAIL);
  EXPECT_EQ(context_.state[0], "4_1");
  EXPECT_FALSE(context_.state[1].empty());
  EXPECT_EQ(context_.state[2], "") << "no backup after the failure";
  EXPECT_EQ(OpenedParts()[1], context_.state[1]);
}

TEST_F(StateSaveTest, TheSendSizesGoOutWithoutTheTransactionText) {
  ASSERT_EQ(context_.FixState(false), S_OK);
  const RequestStatusText status = ReadRequestStatus(*control_->GetHostLock());
  // The sizes are recorded before any part is posted to the state service, so they measure the
  // serialised texts. No service is set up here, and the texts in context_.state are still the
  // ones that were measured.
  EXPECT_EQ(status.s2_sent, context_.state[1].size());
  EXPECT_EQ(status.s3_sent, context_.state[2].size());
  bool sent = false;
  for (const nlohmann::json& line : journal_.Lines("APMEventParam")) {
    if (line["event"] != kEventSendSizeDetail) continue;
    sent = true;
    // The third parameter stands for the transaction text in its loggable form, never the text
    // itself.
    EXPECT_EQ(line["params"][2], LoggableSecret(context_.state[2]));
  }
  EXPECT_TRUE(sent);
  // The first 20 characters of the backup serve as a probe: they must not turn up anywhere in the
  // telemetry.
  EXPECT_EQ(TelemetryText().find(context_.state[2].substr(0, 20)), std::string::npos);
}

TEST_F(StateSaveTest, PostedPartsTravelAsReferencesAndAFailedPostStaysSerialised) {
  ScriptedStateService service;
  ASSERT_TRUE(service.Running());
  UseService(service.Address(), 600);
  // The parts are posted in the order S2, S3, S4. S2 uses up the four 500 answers through its
  // retries and is given up; S3 then gets "k3" and S4 gets "k4". One part's failure does not stop
  // the next, and the answers add up to the six requests counted below.
  service.Script(
      {{500, "down"}, {500, "down"}, {500, "down"}, {500, "down"}, {200, "k3"}, {200, "k4"}});
  ASSERT_EQ(context_.FixState(false), S_OK);
  const auto& [s1, s2, s3, s4, s5] = context_.state;
  EXPECT_TRUE(s2.starts_with("JUXDICT2;")) << "the refused part stays serialised";
  std::string date;
  // The stored part is now a token: the split returns the service's key and puts the date into
  // `date`.
  EXPECT_EQ(SplitStateToken(s3, date), "k3");
  EXPECT_TRUE(date.ends_with("GMT")) << date;
  EXPECT_EQ(SplitStateToken(s4, date), "k4");
  EXPECT_EQ(OpenedParts()[2], s3) << "references are tagged as the parts they stand for";

  const std::vector<nlohmann::json> fallback =
      Events("StateServer operation failed, use serialized state as the fallback.");
  // One report covers the whole save, however many parts failed, because it is sent after the loop
  // over the parts.
  ASSERT_EQ(fallback.size(), 1u);
  EXPECT_EQ(fallback[0]["id"], kStateFallbackEvent);
  EXPECT_EQ(fallback[0]["details"]["s2 (State S2)"], LoggableSecret(s2));
  const auto requests = service.Requests();
  ASSERT_EQ(requests.size(), 6u);
  // Requests 0 to 3 are the attempts for S2, so index 4 is the post of S3. It carries the 600
  // given to UseService as its validity and the whole transaction backup as its body.
  EXPECT_EQ(requests[4].Header("x-valid-secs"), "600");
  EXPECT_EQ(requests[4].body, BackupOf(transaction_));
}

TEST_F(StateSaveTest, ThePageCarriesTheTaggedPartsAndNothingElse) {
  // WriteStatePage runs FixState itself, so no save is needed beforehand. The control from SetUp
  // answers an xhr request, which selects JSON.
  ASSERT_EQ(WriteStatePage(context_), S_OK);
  EXPECT_EQ(control_->GetContentType().View(), "application/json; charset=utf-8");
  WytGuiBase::AnsiStr body;
  WytGuiBase::AnsiStr type;
  ASSERT_EQ(control_->GetResponse(&body, &type), S_OK);
  const nlohmann::json page = nlohmann::json::parse(body.View());
  // Empty parts are left out, as every empty attribute is.
  EXPECT_EQ(page, nlohmann::json({{"p$state1", context_.tagged_state[0]},
                                  {"p$state2", context_.tagged_state[1]},
                                  {"p$state3", context_.tagged_state[2]},
                                  {"p$state4", context_.tagged_state[3]}}));
}

TEST_F(StateSaveTest, APageRequestGetsTheXmlDocumentWithoutS5) {
  // This text survives the save, since S5 is only rewritten when there are variables to carry or
  // the transaction is a clone. The document still has no state5, because WriteStateDocument
  // passes an empty text for the fifth part.
  context_.state[4] = "variables";
  // Any kind other than kXhrRequest selects the XML form.
  control_->SetResponseKind(CZIRKControl::kPageLoad);
  ASSERT_EQ(WriteStatePage(context_), S_OK);
  EXPECT_EQ(control_->GetContentType().View(), "text/xml; charset=utf-8");
  WytGuiBase::AnsiStr body;
  WytGuiBase::AnsiStr type;
  ASSERT_EQ(control_->GetResponse(&body, &type), S_OK);
  const std::string_view xml = body.View();
  EXPECT_TRUE(xml.starts_with("<?xml")) << xml;
  EXPECT_NE(xml.find("state1=\"" + context_.tagged_state[0] + "\""), std::string::npos) << xml;
  EXPECT_EQ(xml.find("state5"), std::string::npos) << xml;
}

}  // namespace
