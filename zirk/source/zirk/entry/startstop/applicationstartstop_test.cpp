/*
 * Calls the entries OVTZIRKStarting and OVTZIRKStopping directly with hand-made methods and checks
 * what they leave behind. For the start this is the dictionary it fills; for the stop it is the
 * answer text, the fate of the transaction, the deletions and the application run after a commit.
 * The fixture keeps one fake host and replaces the control for each new request, so a test calls
 * NewRequest first and sets up the control afterwards.
 */
#include "entry/startstop/startstopusecases.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/valueconvert.h"
#include "request/testing/fakehost.h"
#include "request/testing/postedform.h"
#include "state/enginestatecache.h"
#include "steps/state/engstate.h"
#include "steps/testing/steptest.h"
#include "steps/testing/tracefile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

CJuxValue Text(const char* text) { return CJuxString::FromCStr(text); }
CJuxValue Integer(std::int64_t number) { return JuxLib::CJuxInteger::FromInt64(number); }
std::string Chars(const CJuxValue& value) { return CJuxString::GetChars(value); }

// Whether python3's json module reads `text` as one JSON document, refusing
// NaN, the infinities and repeated member names.
bool PythonReadsJson(const std::string& text) {
  // The process id in the name keeps test processes that run at the same time from overwriting
  // each other's file.
  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / (std::to_string(::getpid()) + "-answer.json");
  // The temporary stream is closed at the end of this statement, so the text is complete on disk
  // before python3 opens it.
  std::ofstream(file) << text;
  const std::string command =
      "python3 -c '"
      "import json, sys\n"
      "def pairs(members):\n"
      "    names = [name for name, _ in members]\n"
      "    if len(names) != len(set(names)): raise ValueError(\"repeated name\")\n"
      "    return dict(members)\n"
      "def constant(name): raise ValueError(name)\n"
      "json.load(open(sys.argv[1]), object_pairs_hook=pairs, parse_constant=constant)\n"
      "' " +
      file.string();
  // An exception in the script makes python3 exit with a code other than 0. A machine without
  // python3 therefore also reads as "no JSON".
  const int status = std::system(command.c_str());
  std::filesystem::remove(file);
  return status == 0;
}

// The exact frame around a script answer. The tests compare whole bodies with it and also use it
// to cut the JSON out of a switch answer.
constexpr std::string_view kHtmlBegin =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" "
    "/></head><body><script type=\"text/javascript\">";
constexpr std::string_view kHtmlEnd = "</script></body></html>";

std::string Html(std::string_view script) {
  return std::string(kHtmlBegin) + std::string(script) + std::string(kHtmlEnd);
}

class StartStopTest : public StepTest {
 protected:
  void SetUp() override {
    StepTest::SetUp();
    control_->AttachRequest(host_.Get());
    // Stands in for the real delete action: it notes the target and marks it "deleted" in the
    // transaction it was given. For kOtherThing it then reports a failure although the mark was
    // written, so a test can see whether the transaction of a failed deletion is kept.
    JuxLib::ActionRegistry::Get().Script(JuxId_DeleteObject, [this](JuxLib::ActionContext& call) {
      deleted_.push_back(call.target.GetID());
      const HRESULT written =
          call.target.SetAttribute(call.transaction, Object(JuxId_templatebranch), Text("deleted"));
      return call.target.GetID() == kOtherThing ? E_ACCESSDENIED : written;
    });
  }

  CJuxValue Request() const { return JuxLib::CJuxInterface::FromPointer(control_->AsUnknown()); }

  // The entries are set in the order given, so a key named twice would be set twice.
  static CJuxDictionary Dictionary(std::vector<std::pair<const char*, CJuxValue>> entries) {
    CJuxDictionary dictionary = NewDictionary();
    for (const auto& [key, value] : entries) dictionary.SetEntryValue(key, value);
    return dictionary;
  }

  HRESULT Starting(const CJuxValue& request, const CJuxValue& dictionary) {
    // The entries read the request from parameter 1 and the dictionary from parameter 5; the three
    // between stay blank.
    JuxLib::CJuxMethod method =
        JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {},
                           {request, CJuxValue(), CJuxValue(), CJuxValue(), dictionary});
    CJuxObject object;
    return OVTZIRKStarting(&object, &transaction_, &method);
  }
  // Takes the transaction from the caller, because several tests need a fresh or an empty one and
  // look at what became of it.
  HRESULT Stopping(const CJuxValue& dictionary, CJuxTransaction& transaction) {
    JuxLib::CJuxMethod method =
        JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {},
                           {Request(), CJuxValue(), CJuxValue(), CJuxValue(), dictionary});
    CJuxObject object;
    return OVTZIRKStopping(&object, &transaction, &method);
  }
  HRESULT Stopping(const CJuxValue& dictionary) { return Stopping(dictionary, transaction_); }

  // A new request of the kind the query's "xhr" gives.
  void NewRequest(const char* query) {
    // A new control starts without the script, events, response text and refresh mark of the case
    // before. The host gets its query before the flags are read, since they come from it.
    control_ = ComObject<CZIRKControl>::Create();
    host_->query = query;
    control_->AttachRequest(host_.Get());
    control_->ReadRequestFlags(nullptr);
    // An empty query is made a page load by hand. A test with other arguments and no "xhr" has to
    // set the kind itself.
    if (std::string_view(query).empty()) control_->SetResponseKind(CZIRKControl::kPageLoad);
  }

  std::string Body() const {
    WytGuiBase::AnsiStr body;
    WytGuiBase::AnsiStr type;
    control_->GetResponse(&body, &type);
    return std::string(body.View());
  }
  std::string ContentType() const { return std::string(control_->GetContentType().View()); }

  bool Traced(const std::string& text) const {
    for (const std::string& line : trace_.Lines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // kOtherThing's text as a new transaction sees it.
  static std::string Stored(JuxLib::ObjectId id) {
    // A new transaction sees what was committed and not what another one still holds, which lets a
    // test tell a commit from an abort.
    const CJuxTransaction later(CJuxTransaction::kCreateNew);
    return Chars(Object(id).GetAttributeValue(later, Object(JuxId_templatebranch), 0));
  }

  TraceFile trace_{"startstop.log"};
  ComPtr<ComObject<TestingHost::FullHost>> host_ = TestingHost::MakeHost<TestingHost::FullHost>();
  std::vector<JuxLib::ObjectId> deleted_;
};

// ---- OVTZIRKStarting

TEST_F(StartStopTest, StartingCopiesTheRequestButNotWhatSteersTheEngine) {
  // The query mixes plain arguments ("name", "n") with ones that must not reach the application.
  // "held" also stands in the caller's dictionary, to show which of the two values stays.
  NewRequest(
      "ru=%2Fback&cm=2&name=abc&n=42&commit=1&cm0=3&sys_objectstodelete=JUX.1.1.1.9902"
      "&zirkexpr_state=x&mosk_object=JUX.1.1.1.9902&dx=JUX.1.1.1.9903&held=request"
      "&e=evalexpr(1)");
  // The query is not empty and has no "xhr", so NewRequest did not set this kind.
  control_->SetResponseKind(CZIRKControl::kPageLoad);
  CJuxDictionary start = Dictionary({{"held", Text("caller")}});
  ASSERT_EQ(Starting(Request(), start), S_OK);
  EXPECT_EQ(Chars(start.GetEntryValue("ru")), "/back");
  EXPECT_EQ(start.GetEntryValue("cm").GetTag(), JuxLib::JuxTag::kInteger);
  EXPECT_EQ(start.GetEntryValue("cm").ToInteger(), 2);
  EXPECT_EQ(Chars(start.GetEntryValue("name")), "abc");
  EXPECT_EQ(start.GetEntryValue("n").ToInteger(), 42);
  EXPECT_EQ(Chars(start.GetEntryValue("held")), "caller") << "the caller's entry wins";
  // Each of these names must be absent and must also leave its own trace line, so that dropping an
  // argument can be followed in the log.
  for (const char* engine :
       {"commit", "cm0", "sys_objectstodelete", "zirkexpr_state", "mosk_object"}) {
    EXPECT_FALSE(start.HasEntry(engine)) << engine;
    EXPECT_TRUE(Traced(std::string("CopyStartArguments: engine argument ") + engine + " skipped"))
        << engine;
  }
  // These two are checked for absence alone; no trace is expected of them here.
  for (const char* skipped : {"dx", "e"}) EXPECT_FALSE(start.HasEntry(skipped)) << skipped;
}

// Pairs return addresses with close modes. The marker -1 means "no entry", because 0 is a real
// outcome: "cm=x" is stored as 0, while "cm=" is not stored. An empty "ru" is simply absent, and
// only a refused one is traced.
TEST_F(StartStopTest, StartingKeepsOnlyASafeReturnAndAnyCloseMode) {
  const struct {
    const char* query;
    const char* ru;   // null: none
    std::int64_t cm;  // -1: none
    bool traced;
  } cases[] = {
      {"ru=javascript%3Awindow.close()&cm=1", "javascript:window.close()", 1, false},
      {"ru=jsoncbk%3Aapp.done", "jsoncbk:app.done", -1, false},
      {"ru=javascript%3Aalert(1)&cm=x", nullptr, 0, true},
      {"ru=%2F%2Fevil.example%2F&cm=", nullptr, -1, true},
      {"ru=", nullptr, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    NewRequest(c.query);
    CJuxDictionary start = NewDictionary();
    ASSERT_EQ(Starting(Request(), start), S_OK);
    EXPECT_EQ(start.HasEntry("ru"), c.ru != nullptr);
    if (c.ru != nullptr) {
      EXPECT_EQ(Chars(start.GetEntryValue("ru")), c.ru);
    }
    EXPECT_EQ(start.HasEntry("cm"), c.cm >= 0);
    if (c.cm >= 0) {
      EXPECT_EQ(start.GetEntryValue("cm").ToInteger(), c.cm);
    }
    if (c.traced) {
      WytGuiBase::AnsiStr ru;
      // The trace holds the decoded address, so the expected line is built from the control's
      // reading of "ru" and not from the encoded query.
      control_->GetQueryArgumentStatus("ru", &ru);
      EXPECT_TRUE(Traced(std::string("Starting: ignore unsafe argument:ru = ") + ru.GetChars()));
    }
  }
}

// "a" comes both in the query and in the body, and the query's value must stay; "c" comes only in
// the body and is added. "sys_trace" shows that posted names pass the same filter as those of the
// query.
TEST_F(StartStopTest, StartingAddsThePostedValuesAfterTheQuery) {
  const ComPtr<ComObject<HostRequest>> posted =
      PostedForm("a=body&c=posted&sys_trace=1", "a=query&xhr=1");
  control_->AttachRequest(posted.Get());
  control_->ReadRequestFlags(nullptr);
  CJuxDictionary start = NewDictionary();
  ASSERT_EQ(Starting(Request(), start), S_OK);
  EXPECT_EQ(Chars(start.GetEntryValue("a")), "query");
  EXPECT_EQ(Chars(start.GetEntryValue("c")), "posted");
  EXPECT_FALSE(start.HasEntry("sys_trace"));
  EXPECT_FALSE(start.HasEntry("xhr"));
}

TEST_F(StartStopTest, StartingRefusesWhatItCannotFill) {
  NewRequest("name=abc");
  CJuxValue failed;
  SetStatusValue(failed, E_ACCESSDENIED);
  // A blank dictionary has its own code, while a value that carries a failure hands that failure
  // on. The same holds for the request parameter two lines down.
  EXPECT_EQ(Starting(Request(), CJuxValue()), OLE_E_BLANK);
  EXPECT_EQ(Starting(Request(), failed), E_ACCESSDENIED);
  EXPECT_EQ(Starting(failed, NewDictionary()), E_ACCESSDENIED);
  EXPECT_TRUE(FAILED(Starting(CJuxValue(), NewDictionary())));
  EXPECT_EQ(LastError(journal_), "cannot access control");
  // Null pointers are refused before the method's parameters are read.
  EXPECT_EQ(OVTZIRKStarting(nullptr, nullptr, nullptr), E_POINTER);

  // With this kind the call must succeed without copying "name", although the request and the
  // dictionary are both good.
  control_->SetResponseKind(CZIRKControl::kNoOutput);
  CJuxDictionary start = NewDictionary();
  EXPECT_EQ(Starting(Request(), start), S_OK);
  EXPECT_FALSE(start.HasEntry("name")) << "a request without page output starts nothing";
}

// ---- OVTZIRKStopping: the answer

TEST_F(StartStopTest, APageLoadAnswersAnHtmlPage) {
  // Each expected script has the same order: the client events, the client script, what the
  // request had written before, then the return address or callback, and the close call last. In
  // an address ";" becomes "%3B", and a quote or "<" is escaped, so the text can end neither the
  // string nor the script element.
  const struct {
    const char* what;
    const char* ru;
    std::int64_t cm;      // -1: none
    const char* written;  // what the request wrote before
    const char* script;   // the page's script
  } cases[] = {
      {"address and close", "/list?a=1;b=2", 1, "",
       "[{\"e\":1}]\nshown();\n"
       "window.zirknoconfirm=true;window.location.href=\"/list?a=1%3Bb=2\";\nwindow.close()"},
      {"script callback after what was written", "javascript:window.close()", -1, "early();",
       "[{\"e\":1}]\nshown();\nearly();\nwindow.close()\n"},
      {"JSON callback kept whole", "jsoncbk:app.done", 0, "",
       "[{\"e\":1}]\nshown();\njsoncbk:app.done\n"},
      {"an address is a quoted script string", "/a\"b</script>", -1, "",
       "[{\"e\":1}]\nshown();\n"
       "window.zirknoconfirm=true;window.location.href=\"/a\\\"b\\u003C/script>\";\n"},
      {"an unsafe return is left out", "javascript:alert(1)", -1, "", "[{\"e\":1}]\nshown();\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewRequest("");
    control_->ClientScript() = WytGuiBase::AnsiStr("shown();");
    control_->AppendClientEventText("{\"e\":1}");
    // This text is already in the response when the stop begins; the second case shows that it is
    // kept and placed before the callback.
    control_->GetResponseBuffer()->Append(c.written);
    CJuxDictionary start = Dictionary({{"ru", Text(c.ru)}});
    // The entry is left out for -1, so that a case can tell a missing close mode from the mode 0,
    // which does not close the window.
    if (c.cm >= 0) start.SetEntryValue("cm", Integer(c.cm));
    ASSERT_EQ(Stopping(start), S_OK);
    EXPECT_EQ(Body(), Html(c.script));
    EXPECT_EQ(ContentType(), "text/html; charset=utf-8");
    EXPECT_TRUE(control_->ClientScript().View().empty()) << "the script was taken";
  }
  EXPECT_TRUE(Traced("Stopping: ignore unsafe argument:ru = javascript:alert(1)"));
}

// Fills every part that this answer can show and then reads the JSON back. The body goes through
// python3 first, because the parser used below does not refuse repeated member names.
TEST_F(StartStopTest, AnXhrRequestAnswersThePageElementInJson) {
  NewRequest("xhr=1");
  control_->ClientScript() = WytGuiBase::AnsiStr("run(\"</script>\");");
  control_->AppendClientEventText("{\"a\":\"x\"}");
  APPControl adapter;
  ASSERT_EQ(adapter.Attach(control_->AsUnknown()), S_OK);
  // The two events differ in their third argument, which comes back as "p$enablefocus" for the
  // first one.
  adapter.QueueEvent(Text("save"), Text("1"), true, false);
  adapter.QueueEvent(Text("close"), Text("2"), false, false);
  control_->SetRefreshPending();
  control_->RefreshList() = List({Object(kThing), Object(kOtherThing)});
  // Only "cm0" is given and no "cm", so the close mode in the answer has to come from "cm0".
  CJuxDictionary start = Dictionary({{"ru", Text("/next;x")},
                                     {"cm0", Integer(2)},
                                     {"sys_isswitchout", JuxLib::CJuxBoolean::FromBool(true)}});
  ASSERT_EQ(Stopping(start), S_OK);
  const std::string body = Body();
  EXPECT_TRUE(PythonReadsJson(body)) << body;
  EXPECT_EQ(ContentType(), "application/json; charset=utf-8");
  const nlohmann::json page = nlohmann::json::parse(body);
  EXPECT_EQ(page["p$redirect"], "/next%3Bx");
  EXPECT_EQ(page["p$isswitchout"], 1);
  EXPECT_FALSE(start.HasEntry("sys_isswitchout")) << "the switch-out mark is taken";
  EXPECT_EQ(page["p$closemode"], 2) << "cm0 stands in for an empty cm";
  EXPECT_EQ(page["p$refreshpending"], 1);
  EXPECT_EQ(page["p$clientaction"], "[{\"a\":\"x\"}]");
  // Compared after parsing, so the script must come through whole, however the body escapes it.
  EXPECT_EQ(page["p$script"], "run(\"</script>\");");
  ASSERT_EQ(page["p$docQueuedEvent"].size(), 2u) << body;
  EXPECT_EQ(page["p$docQueuedEvent"][0]["p$queuedevent"], "save");
  EXPECT_EQ(page["p$docQueuedEvent"][0]["p$enablefocus"], 1);
  EXPECT_EQ(page["p$docQueuedEvent"][1]["p$queuedevarg"], "2");
  ASSERT_EQ(page["p$refreshSelection"].size(), 2u) << body;
  EXPECT_EQ(page["p$refreshSelection"][1],
            std::string(Object(kOtherThing).GetAddress().GetChars()));
  EXPECT_FALSE(page.contains("p$sound")) << "no user allows sounds";
}

// The prefixes "javascript:" and "cbk:" are taken off the final script, while "jsoncbk:" stays in
// front of its name. A refused script leaves the member out altogether.
TEST_F(StartStopTest, TheFinalScriptOfTheJsonAnswer) {
  const struct {
    const char* ru;
    const char* final_script;  // null: none
  } cases[] = {
      {"javascript:window.close()", "window.close()"},
      {"cbk:zirkclosewindow(true)", "zirkclosewindow(true)"},
      {"jsoncbk:app.done", "jsoncbk:app.done"},
      {"javascript:alert(1)", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ru);
    NewRequest("xhr=1");
    // Close mode 0 gives the stop something to answer in each case. With the refused script alone
    // there would be no body to parse.
    ASSERT_EQ(Stopping(Dictionary({{"ru", Text(c.ru)}, {"cm", Integer(0)}})), S_OK);
    const std::string body = Body();
    ASSERT_TRUE(PythonReadsJson(body)) << body;
    const nlohmann::json page = nlohmann::json::parse(body);
    EXPECT_EQ(page.contains("p$finalscript"), c.final_script != nullptr) << body;
    if (c.final_script != nullptr) {
      EXPECT_EQ(page["p$finalscript"], c.final_script);
    }
    EXPECT_EQ(page["p$closemode"], 0);
  }
}

// A value of "xhr" other than 1 is answered with an HTML page whose script hands the JSON to the
// parent window, or null when there is nothing to say.
TEST_F(StartStopTest, AnotherXhrHandsTheAnswerToTheSwitch) {
  NewRequest("xhr=switch");
  ASSERT_EQ(Stopping(NewDictionary()), S_OK);
  EXPECT_EQ(Body(), Html("window.parent.zirkctl.switchResponse(null, true);"))
      << "nothing to answer";
  EXPECT_EQ(ContentType(), "text/html; charset=utf-8");

  NewRequest("xhr=switch");
  control_->ClientScript() = WytGuiBase::AnsiStr("go(\"</script>\");");
  ASSERT_EQ(Stopping(Dictionary({{"cm", Integer(1)}})), S_OK);
  const std::string body = Body();
  const std::string begin = std::string(kHtmlBegin) + "window.parent.zirkctl.switchResponse(";
  const std::string end = ", true);" + std::string(kHtmlEnd);
  ASSERT_TRUE(body.starts_with(begin) && body.ends_with(end)) << body;
  // What is left between the frame and the closing ", true);" is the JSON argument itself.
  const std::string json = body.substr(begin.size(), body.size() - begin.size() - end.size());
  EXPECT_TRUE(PythonReadsJson(json)) << json;
  // The JSON stands inside a script element, where a literal "</script>" would end it early. The
  // script must still read back unchanged after parsing, so the character has to be escaped and
  // not removed.
  EXPECT_EQ(json.find("</"), std::string::npos) << "the script element ends only once";
  EXPECT_EQ(nlohmann::json::parse(json)["p$script"], "go(\"</script>\");");
}

// The client script, the close mode and the return address are all set here, and none of them may
// appear: the whole body is compared, not single members.
TEST_F(StartStopTest, AScriptAnswerCarriesOnlyTheClientActions) {
  NewRequest("");
  control_->SetResponseKind(CZIRKControl::kScriptAnswer);
  control_->ClientScript() = WytGuiBase::AnsiStr("not(this);");
  control_->AppendClientEventText("{\"a\":1}");
  ASSERT_EQ(Stopping(Dictionary({{"cm", Integer(1)}, {"ru", Text("/back")}})), S_OK);
  EXPECT_EQ(Body(), R"({"p$clientaction":"[{\"a\":1}]"})");
  EXPECT_TRUE(PythonReadsJson(Body()));
  EXPECT_EQ(ContentType(), "application/json; charset=utf-8");
}

// An empty dictionary and an untouched control give an empty body for a page load as well as for
// "xhr=1". Tests that parse an answer therefore set at least a close mode.
TEST_F(StartStopTest, NothingToSayIsNoAnswer) {
  for (const char* query : {"", "xhr=1"}) {
    SCOPED_TRACE(query);
    NewRequest(query);
    ASSERT_EQ(Stopping(NewDictionary()), S_OK);
    EXPECT_EQ(Body(), "");
  }
}

TEST_F(StartStopTest, StoppingRefusesWhatItCannotEnd) {
  CJuxValue failed;
  SetStatusValue(failed, E_ACCESSDENIED);
  EXPECT_EQ(Stopping(CJuxValue()), OLE_E_BLANK);
  EXPECT_EQ(Stopping(failed), E_ACCESSDENIED);
  EXPECT_EQ(OVTZIRKStopping(nullptr, nullptr, nullptr), E_POINTER);
  // The request parameter is blank while the dictionary asks for a deletion. The stop must fail on
  // the request before it deletes anything.
  JuxLib::CJuxMethod method =
      JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {},
                         {CJuxValue(), CJuxValue(), CJuxValue(), CJuxValue(),
                          Dictionary({{"sys_objectstodelete", Object(kThing)}})});
  CJuxObject object;
  EXPECT_TRUE(FAILED(OVTZIRKStopping(&object, &transaction_, &method)));
  EXPECT_EQ(LastError(journal_), "cannot access control");
  EXPECT_TRUE(deleted_.empty()) << "nothing else happens";
}

// ---- OVTZIRKStopping: the commit, the application after it, the deletions

TEST_F(StartStopTest, CommitOrAbortAndWhatTheyRefresh) {
  // A true or non-zero "commit" keeps the changes and asks for a refresh; false, 0 or none drops
  // them. A pending-changes variable in the transaction settles the refresh alone: with 0 a commit
  // is kept but shows no refresh, with 1 an abort shows one although nothing is kept.
  const struct {
    const char* what;
    CJuxValue commit;
    bool request_refresh;
    int marker;  // the engine's pending-changes variable: -1 none, else its value
    bool kept;
    bool refresh;
  } cases[] = {
      {"true commits and refreshes", JuxLib::CJuxBoolean::FromBool(true), false, -1, true, true},
      {"a number commits", Integer(3), false, -1, true, true},
      {"an enumeration commits", JuxLib::CJuxEnum::FromInt64(1), false, -1, true, true},
      {"false aborts", JuxLib::CJuxBoolean::FromBool(false), false, -1, false, false},
      {"none aborts", CJuxValue(), false, -1, false, false},
      {"an abort keeps the request's refresh", Integer(0), true, -1, false, true},
      {"the variable decides over the commit", Integer(1), false, 0, true, false},
      {"the variable decides over the abort", Integer(0), false, 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewRequest("xhr=1");
    if (c.request_refresh) control_->SetRefreshPending();
    // Each case needs its own transaction, as the stop ends the one it is given.
    CJuxTransaction transaction(CJuxTransaction::kCreateNew);
    ASSERT_EQ(
        Object(kOtherThing).SetAttribute(transaction, Object(JuxId_templatebranch), Text(c.what)),
        S_OK);
    // For -1 the variable is not set at all, which differs from setting it to false.
    if (c.marker >= 0) {
      transaction.SetVariableValue(*JuxRef_TxVarEngine(), 2, *JuxRef_Boolean(),
                                   JuxLib::CJuxBoolean::FromBool(c.marker == 1));
    }
    // The close mode is there so that the cases without a refresh also have a body to parse.
    ASSERT_EQ(Stopping(Dictionary({{"commit", c.commit}, {"cm", Integer(0)}}), transaction), S_OK);
    // The stored text is the case's own name, so a text committed by an earlier case cannot be
    // taken for this one.
    EXPECT_EQ(Stored(kOtherThing) == c.what, c.kept);
    const nlohmann::json page = nlohmann::json::parse(Body());
    EXPECT_EQ(page.contains("p$refreshpending"), c.refresh) << Body();
  }
}

TEST_F(StartStopTest, ACommitOfChangesPlaysItsSoundWhereTheUserAllowsSounds) {
  constexpr JuxLib::ObjectId kEnvironmentClass = JuxLib::MakeId(1, 9950);
  constexpr JuxLib::ObjectId kEnvironment = JuxLib::MakeId(1, 9951);
  constexpr JuxLib::ObjectId kUser = JuxLib::MakeId(1, 9952);
  // Builds and logs in a user whose environment sets JuxId_envclientdebug to true. The earlier
  // JSON test has no such user and expects no "p$sound".
  JuxLib::ModelBuilder b;
  b.Class(kEnvironmentClass, "StopEnvironment", {JuxLib::Meta::kUserEnvironment},
          {JuxId_envclientdebug});
  b.Object(kEnvironment, kEnvironmentClass);
  b.Set(kEnvironment, JuxId_envclientdebug, JuxLib::CJuxBoolean::FromBool(true));
  b.User(kUser, "stopuser", {}, kEnvironment);
  ASSERT_TRUE(b.Commit()) << b.GetError();
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kUser)), S_OK);
  // A commit with changes adds sound 1 only where the request has none, so a sound of 4 stays 4.
  // The last case commits an untouched transaction and stays silent, which ties the sound to the
  // changes and not to the commit.
  const struct {
    const char* what;
    bool change;
    std::int64_t sound;     // the request's; 0: none
    std::int64_t answered;  // 0: no attribute
  } cases[] = {
      {"a commit of changes sounds 1", true, 0, 1},
      {"the request's sound stays", true, 4, 4},
      {"nothing changed, no sound", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewRequest("xhr=1");
    if (c.sound != 0) control_->Sound() = JuxLib::CJuxEnum::FromInt64(c.sound);
    CJuxTransaction transaction(CJuxTransaction::kCreateNew);
    if (c.change) {
      ASSERT_EQ(
          Object(kOtherThing).SetAttribute(transaction, Object(JuxId_templatebranch), Text(c.what)),
          S_OK);
    }
    ASSERT_EQ(Stopping(Dictionary({{"commit", Integer(1)}, {"cm", Integer(0)}}), transaction),
              S_OK);
    const nlohmann::json page = nlohmann::json::parse(Body());
    EXPECT_EQ(page.contains("p$sound"), c.answered != 0) << Body();
    if (c.answered != 0) {
      EXPECT_EQ(page["p$sound"], c.answered);
    }
  }
}

TEST_F(StartStopTest, AFailedCommitWritesNoAnswerButTheDeletionsRun) {
  NewRequest("xhr=1");
  // A transaction that was not created makes the commit fail with E_POINTER.
  CJuxTransaction none;
  const HRESULT result = Stopping(
      Dictionary(
          {{"commit", Integer(1)}, {"cm", Integer(1)}, {"sys_objectstodelete", Object(kThing)}}),
      none);
  EXPECT_EQ(result, E_POINTER) << "the commit's code";
  EXPECT_EQ(Body(), "");
  // The deletion still ran, and its success did not replace the commit's code as the result.
  EXPECT_EQ(deleted_, (std::vector<JuxLib::ObjectId>{kThing}));
}

TEST_F(StartStopTest, EachDeletionRunsInATransactionOfItsOwn) {
  NewRequest("xhr=1");
  CJuxDictionary start = Dictionary({{"cm", Integer(1)}});
  // The object whose deletion fails comes first, to show that the list goes on after it. The blank
  // value and the text are passed over, even though the text looks like an address, because only
  // object values are deleted.
  start.SetEntry("sys_objectstodelete",
                 List({Object(kOtherThing), CJuxValue(), Object(kThing), Text("JUX.1.1.1.9902")}));
  ASSERT_EQ(Stopping(start), S_OK) << "a failed deletion is not the answer";
  EXPECT_EQ(deleted_, (std::vector<JuxLib::ObjectId>{kOtherThing, kThing}));
  EXPECT_EQ(Stored(kThing), "deleted");
  // The scripted action had already written "deleted" before it failed, so the old text proves
  // that this write was dropped, while the write for kThing was committed.
  EXPECT_EQ(Stored(kOtherThing), "branch") << "the failed deletion kept nothing";
  EXPECT_TRUE(Traced("Stopping: cannot delete " +
                     std::string(Object(kOtherThing).GetAddress().GetChars())));
}

// kPlainApp follows the commit; each pass notes the run's start dictionary.
class PostCommitTest : public StartStopTest {
 protected:
  void SetUp() override {
    StartStopTest::SetUp();
    // The entry's parameters are a text: the run has no object of its own.
    StoreValues(kPlainApp, JuxId_bodyexpression,
                JuxLib::CJuxString::FromCStr("BOOLEAN(stepthing.JUX.1.1.1.9914())"));
    // The start and end actions are replaced by ones that just succeed, so the run depends on
    // nothing but the application's own body.
    for (const JuxLib::ObjectId action : {JuxId_ApplicationStart, JuxId_ApplicationEnd}) {
      JuxLib::ActionRegistry::Get().Script(action, [](JuxLib::ActionContext&) { return S_OK; });
    }
  }

  // A request whose view asked for kPlainApp after the commit.
  void QueueApplication() {
    NewRequest("xhr=1");
    control_->SetProfileObject(Object(kOtherThing));
    // Both the mark and the list entry are set here, as a view would leave them: the entry names
    // kThing first and the application to run second.
    control_->MarkPostCommitApplication();
    JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(JuxId_PostCommitUIEntry));
    entry.SetAttributeValue(Object(JuxId_postcommituifirst), Object(kThing));
    entry.SetAttributeValue(Object(JuxId_postcommituisecond), Object(kPlainApp));
    control_->PostCommitUIList() = List({entry});
    // Queued by a step below the stop's level.
    control_->PostCommitUIDepth() = Integer(1);
  }

  // Runs within the application, while its state is on top of the engine's stack, and keeps what
  // the test compares after the run.
  void Pass(int) override {
    const EngineState* state = GetEngineStateCache()->top;
    run_state_ = CJuxDictionary::FromValue(state->GetStateDictionary());
    // Kept just to compare identities; the pointer is not followed after the run.
    ran_in_ = state->GetTransaction().GetImp();
  }

  CJuxDictionary run_state_;
  const void* ran_in_ = nullptr;
};

// Follows the close mode into the application. With "cm" 1 and "cm0" 2 both entries arrive as 1,
// so "cm" overrides "cm0"; with "cm0" 2 alone only "cm0" arrives; with neither, none is made up.
TEST_F(PostCommitTest, TheApplicationAfterTheCommitRunsInsteadOfAnAnswer) {
  const struct {
    const char* what;
    std::vector<std::pair<const char*, CJuxValue>> start;
    std::int64_t cm;   // -1: none
    std::int64_t cm0;  // -1: none
  } cases[] = {
      {"cm goes as both", {{"cm", Integer(1)}, {"cm0", Integer(2)}}, 1, 1},
      {"cm0 alone", {{"cm0", Integer(2)}}, -1, 2},
      {"neither", {}, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QueueApplication();
    // The counter belongs to the fixture and would otherwise add up over the cases.
    passes_ = 0;
    std::vector<std::pair<const char*, CJuxValue>> entries = c.start;
    entries.emplace_back("commit", Integer(1));
    // The return address is there as a probe: an answer written by the stop would show it as
    // "p$redirect", so its absence tells that the application ran in place of that answer.
    entries.emplace_back("ru", Text("/back"));
    ASSERT_EQ(Stopping(Dictionary(entries)), S_OK);
    EXPECT_EQ(passes_, 1) << LastError(journal_) << Body();
    EXPECT_NE(ran_in_, transaction_.GetImp()) << "a transaction of its own";
    EXPECT_EQ(run_state_.HasEntry("cm"), c.cm >= 0);
    if (c.cm >= 0) {
      EXPECT_EQ(run_state_.GetEntryValue("cm").ToInteger(), c.cm);
    }
    EXPECT_EQ(run_state_.HasEntry("cm0"), c.cm0 >= 0);
    if (c.cm0 >= 0) {
      EXPECT_EQ(run_state_.GetEntryValue("cm0").ToInteger(), c.cm0);
    }
    EXPECT_EQ(Body().find("p$redirect"), std::string::npos) << "no answer of the stop: " << Body();
  }
}

// The queue is the same as in the test above and only the commit fails, so the count of 0 comes
// from the failure and not from a missing entry.
TEST_F(PostCommitTest, AFailedCommitRunsNoApplication) {
  QueueApplication();
  CJuxTransaction none;
  EXPECT_EQ(Stopping(Dictionary({{"commit", Integer(1)}}), none), E_POINTER);
  EXPECT_EQ(passes_, 0);
}

}  // namespace
