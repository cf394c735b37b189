/*
 * Runs the request gate's steps one at a time against a control whose request comes from a
 * scripted host. A test first sets the host's query string and header variables and scripts the
 * kernel actions, then calls the step, and last reads back the control's flags, the host's status
 * and headers, and the recorded calls. The steps that work on an EngineState get one built around
 * a control value. The order matters throughout, because a step reads its arguments and asks the
 * kernel during the call itself.
 */
#include "gate/requestgate.h"

#include "gate/testing/gatetest.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "steps/state/engstate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using JuxLib::ActionContext;
using JuxLib::ActionRegistry;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

// Wraps the control the way a request passes it on, as an interface value, so that an EngineState
// can find the control again from its call value.
JuxLib::CJuxInterface ValueOf(ComObject<CZIRKControl>& control) {
  return JuxLib::CJuxInterface::FromPointer(control.AsUnknown());
}

// An engine state for `control` with the state dictionary `dictionary`.
EngineState MakeState(const JuxLib::CJuxTransaction& transaction, const CJuxValue& call_value,
                      const CJuxValue& dictionary = CJuxValue()) {
  // Returned as a temporary, so the state is built directly in the caller's variable and no second
  // one comes and goes. That matters because the state's lifetime decides whether a request counts
  // as running on the thread.
  return EngineState(S_OK, transaction, call_value, CJuxObject(), JuxLib::CJuxValueArray(),
                     dictionary);
}

// ---- Client debugging

struct ClientDebugCase {
  const char* query;
  bool component_default;
  bool before;
  bool after;
};

// googletest finds this by argument-dependent lookup when it prints a failing parameter, so it has
// to stay in the same namespace as the case type.
void PrintTo(const ClientDebugCase& c, std::ostream* out) {
  *out << "\"" << c.query << "\" default " << c.component_default << " from " << c.before;
}

class ClientDebugTest : public GateTest, public testing::WithParamInterface<ClientDebugCase> {};

TEST_P(ClientDebugTest, FollowsTheArgumentElseTheComponent) {
  const ClientDebugCase& c = GetParam();
  // Only rows with the default on write the attribute. The other rows leave it unset, which
  // therefore has to read as "off".
  if (c.component_default) {
    ASSERT_EQ(Object("JUX.1.1001.1.32400")
                  .SetAttributeValue(transaction_, Object("JUX.1.1.1.10294"),
                                     JuxLib::CJuxEnum::FromInt64(10)),
              S_OK);
  }
  host_->query = c.query;
  // Except in the two "cd=2" rows, the flag starts as the opposite of the expected value, so a
  // step that did nothing would fail.
  control_->SetClientDebugFlag(c.before);
  EXPECT_EQ(ReadClientDebugArgument(transaction_, *control_.Get()), S_OK);
  EXPECT_EQ(control_->IsClientDebug(), c.after);
}

// The "cd=2" rows expect the flag to stay as it was: with default on and flag off it stays off,
// with default off and flag on it stays on, so neither the default nor a reset is applied. Other
// text that is not a true value, such as "abc" or "1x", turns the flag off instead of asking for
// the default. Only an empty or absent "cd" takes the default.
INSTANTIATE_TEST_SUITE_P(Values, ClientDebugTest,
                         testing::Values(ClientDebugCase{"cd=2", true, false, false},
                                         ClientDebugCase{"cd=2", false, true, true},
                                         ClientDebugCase{"cd=abc", false, true, false},
                                         ClientDebugCase{"cd=FALSE", true, true, false},
                                         ClientDebugCase{"cd=0", false, true, false},
                                         ClientDebugCase{"cd=TRUE", false, false, true},
                                         ClientDebugCase{"cd=1", false, false, true},
                                         ClientDebugCase{"cd=1x", false, true, false},
                                         ClientDebugCase{"cd=", true, false, true},
                                         ClientDebugCase{"", true, false, true},
                                         ClientDebugCase{"", false, true, false}));

class IsClientDebugTest : public GateTest {
 protected:
  // The use case's answer: its result and parameter 1 (blank when unset).
  std::pair<HRESULT, CJuxValue> Ask() {
    // The method starts without parameters, so a value read back at position 1 can only have been
    // put there by the use case.
    JuxLib::CJuxMethod method = JuxLib::MakeMethod(CJuxObject(), CJuxObject(), {}, {});
    CJuxObject object;
    JuxLib::CJuxTransaction transaction = transaction_;
    const HRESULT hr = OVTZIRKIsClientDebug(&object, &transaction, &method);
    return {hr, JuxLib::GetParameterValue(method, 1)};
  }
};

TEST_F(IsClientDebugTest, AnswersTheRunningRequestsFlag) {
  control_->SetClientDebugFlag(true);
  // Not a leftover: while this variable lives, its request is the running one on this thread.
  // Without it the use case would answer false, as in WithoutARequestTheAnswerIsFalse.
  const EngineState state = MakeState(transaction_, ValueOf(*control_.Get()));
  const auto [hr, flag] = Ask();
  EXPECT_EQ(hr, S_OK);
  EXPECT_TRUE(flag.GetBooleanOr(false));
}

TEST_F(IsClientDebugTest, ChildControlsAnswerTheirRequestsFlag) {
  // The flag is set on the main control only, and the state below is bound to a child. A true
  // answer therefore shows that the lookup goes from the child to its request.
  control_->SetClientDebugFlag(true);
  ComPtr<IOVTZIRKControlAccess> child;
  ASSERT_EQ(control_->CreateControl(child.Put()), S_OK);
  const EngineState state =
      MakeState(transaction_, JuxLib::CJuxInterface::FromPointer(child.Get()));
  EXPECT_TRUE(Ask().second.GetBooleanOr(false));
}

TEST_F(IsClientDebugTest, WithoutARequestTheAnswerIsFalse) {
  const auto [hr, flag] = Ask();
  EXPECT_EQ(hr, S_OK);
  // The fallback is true on purpose: a parameter left blank would read as true and fail, so this
  // passes only when false was really stored.
  EXPECT_FALSE(flag.GetBooleanOr(true));
}

TEST_F(IsClientDebugTest, ARequestValueThatIsNoControlFailsAndSetsNothing) {
  const EngineState state = MakeState(transaction_, CJuxString::FromCStr("no control"));
  const auto [hr, flag] = Ask();
  EXPECT_TRUE(FAILED(hr));
  // Checks for blank and not for false, since false is the regular answer without a request and
  // would hide the difference between the two situations.
  EXPECT_TRUE(JuxLib::IsNullValue(flag));
}

// ---- State ids

struct StateIdCase {
  // Becomes part of the googletest name, so it may hold only letters, digits and underscores and
  // has to be unique within the suite.
  const char* name;
  const char* query;
  const char* active;    // null: not sent
  const char* required;  // null: not sent
  bool refused;
  // Read only for refused rows; in the others it is false and has no effect.
  bool with_detail;
};

void PrintTo(const StateIdCase& c, std::ostream* out) { *out << c.name; }

class StateIdTest : public GateTest, public testing::WithParamInterface<StateIdCase> {
 protected:
  void SetUp() override {
    GateTest::SetUp();
    ScriptServerStateId(CJuxString::FromCStr("s-7"));
  }

  // Can be called again within a test, and the later script then replaces the one from SetUp. The
  // id is captured by value because the action runs long after this function has returned.
  static void ScriptServerStateId(const CJuxValue& id) {
    ActionRegistry::Get().Script(JuxId_GetActiveStateId, [id](ActionContext& call) {
      return JuxLib::SetParameter(call.method, 1, CJuxObject(), id);
    });
  }

  void Send(const char* query, const char* active, const char* required) {
    host_->query = query;
    // Request headers reach the gate as server variables: "HTTP_" followed by the name with
    // underscores for dashes. A null argument does not remove a variable that an earlier Send has
    // set.
    if (active != nullptr) host_->variables["HTTP_X_OVT_ACTIVESTATEID"] = active;
    if (required != nullptr) host_->variables["HTTP_X_OVT_REQUIREDSTATEID"] = required;
  }
};

TEST_P(StateIdTest, RefusesAClientWithAnotherState) {
  const StateIdCase& c = GetParam();
  Send(c.query, c.active, c.required);
  bool answered = false;
  // A refusal is a success too: the result stays S_OK and only `answered` tells the entry to stop.
  EXPECT_EQ(CheckStateIdHeaders(transaction_, &answered, *control_.Get()), S_OK);
  EXPECT_EQ(answered, c.refused);
  EXPECT_EQ(control_->GetStateId().View(), "s-7") << "kept whatever the answer";
  if (!c.refused) {
    EXPECT_EQ(host_->status, 200);
    EXPECT_TRUE(host_->headers.empty());
    return;
  }
  EXPECT_EQ(host_->status, 428);
  EXPECT_EQ(host_->Header("X-OVT-ACTIVESTATEID"), "s-7");
  EXPECT_EQ(host_->Header("X-OVT-ERRORID"), c.with_detail ? "JUX.1.1001.1.439371" : "<none>");
}

// The first two rows show that a requirement outranks the active id: active "s-1" passes because
// required "s-7" equals the server's, while active "s-7" is refused because required "s-1" does
// not. The exempt rows send ids that would be refused otherwise, so they pass only through the
// exemption. "op=X" and "op=Dx" show that case is ignored and that the first letter alone decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, StateIdTest,
    testing::Values(StateIdCase{"RequiredEqualsServer", "", "s-1", "s-7", false, false},
                    StateIdCase{"RequiredDiffers", "", "s-7", "s-1", true, true},
                    StateIdCase{"ActiveEqualsServer", "", "s-7", nullptr, false, false},
                    StateIdCase{"ActiveDiffers", "", "s-1", nullptr, true, false},
                    StateIdCase{"ActiveComparedByteForByte", "", "S-7", nullptr, true, false},
                    StateIdCase{"NoActiveId", "", nullptr, "s-1", false, false},
                    StateIdCase{"KeepAlive", "op=k", "s-1", "s-1", false, false},
                    StateIdCase{"Abort", "op=X", "s-1", nullptr, false, false},
                    StateIdCase{"ExemptDirectCall", "op=d&ACTION=JUX.1.1.1.17322", "s-1", nullptr,
                                false, false},
                    StateIdCase{"OtherExemptDirectCall", "op=Dx&ACTION=JUX.1.1001.1.439211", "s-1",
                                "s-2", false, false},
                    StateIdCase{"OtherDirectCall", "op=d&ACTION=JUX.1.1.1.1", "s-1", nullptr, true,
                                false},
                    StateIdCase{"PageRequest", "op=v", "s-1", nullptr, true, false}),
    [](const testing::TestParamInfo<StateIdCase>& info) { return info.param.name; });

TEST_F(StateIdTest, ReportsTheThreeIdsToTelemetry) {
  Send("", "s-1", "s-2");
  bool answered = false;
  CheckStateIdHeaders(transaction_, &answered, *control_.Get());
  const std::vector<nlohmann::json> events = journal_.Lines("APMEventParam");
  // Stops the test here when the count is wrong, since events[0] would otherwise be read from an
  // empty list.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], 1115);
  // The order is fixed: the client's active id, the required id, then the server's.
  EXPECT_EQ(events[0]["params"], nlohmann::json::array({"s-1", "s-2", "s-7"}));
}

TEST_F(StateIdTest, WithoutAServerIdNothingIsComparedOrKept) {
  // A blank value and an empty list both mean that the server has no id. The ids sent would be
  // refused against any real one, so passing shows that the comparison was skipped.
  for (const CJuxValue& none : {CJuxValue(), CJuxValue(JuxLib::CJuxValueArray())}) {
    ScriptServerStateId(none);
    Send("", "s-1", "s-2");
    bool answered = false;
    EXPECT_EQ(CheckStateIdHeaders(transaction_, &answered, *control_.Get()), S_OK);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(control_->GetStateId().IsEmpty());
  }
  // The headers from the last Send are still set, so the failing action also meets a client whose
  // ids could be refused.
  ActionRegistry::Get().Script(JuxId_GetActiveStateId, [](ActionContext&) { return E_FAIL; });
  bool answered = false;
  EXPECT_EQ(CheckStateIdHeaders(transaction_, &answered, *control_.Get()), S_OK);
  EXPECT_FALSE(answered);
}

TEST_F(StateIdTest, AServerIdThatIsNoTextNeverEqualsTheClients) {
  // The integer 7 is not converted to the text "7". The server does have an id, so the client is
  // refused, but what the control keeps is empty. This differs from having no id, where nothing is
  // refused.
  ScriptServerStateId(JuxLib::CJuxInteger::FromInt64(7));
  Send("", "7", nullptr);
  bool answered = false;
  CheckStateIdHeaders(transaction_, &answered, *control_.Get());
  EXPECT_TRUE(answered);
  EXPECT_TRUE(control_->GetStateId().IsEmpty());
  EXPECT_EQ(host_->status, 428);
}

TEST_F(GateTest, ExemptActionsAreNamedExactly) {
  // The action has to match byte for byte: lower case, a trailing letter and a missing ACTION all
  // fail. An empty operation and "v" fail earlier, at the letter.
  for (const char* query :
       {"op=d&ACTION=jux.1.1.1.17322", "op=d&ACTION=JUX.1.1.1.17322x", "op=d", "op=", "op=v", ""}) {
    host_->query = query;
    ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create();
    control->AttachRequest(host_.Get());
    EXPECT_FALSE(IsXkdRequest(*control.Get())) << query;
    control->DetachRequest(nullptr);
  }
}

// ---- The start-object redirect

class RedirectTest : public GateTest {
 protected:
  static constexpr const char* kStartApplication = "JUX.1.1001.1.32498";

  // The start list answers one entry with these fields (null: unset).
  void ScriptStartList(const char* object, const char* view, const char* fallback_view) {
    // The entry is filled before it goes into the list, and the script hands out that same list on
    // each call until another script replaces it.
    JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(kStartEntry));
    SetField(entry, "JUX.1.1001.1.156288", object);
    SetField(entry, "JUX.1.1001.1.439450", view);
    SetField(entry, "JUX.1.1001.1.156289", fallback_view);
    const JuxLib::CJuxValueArray list = JuxLib::CJuxValueArray::FromAggregate(entry);
    ActionRegistry::Get().Script(JuxId_GetStartEntries, [list](ActionContext& call) {
      return JuxLib::SetParameter(call.method, 1, CJuxObject(), list);
    });
  }

  // Redirects the start application; the answer and the Location header.
  std::pair<bool, std::string> Redirect(const char* application = kStartApplication,
                                        std::string_view ovtargs = {}) {
    bool answered = false;
    const HRESULT hr = RedirectToStartObject(transaction_, &answered, *control_.Get(),
                                             Object(application), ovtargs);
    EXPECT_EQ(hr, S_OK);
    // Ties the status to `answered` for every caller. The helper does not reset the host, so a
    // test that expects no redirect must not have been redirected before.
    EXPECT_EQ(host_->status, answered ? 302 : 200);
    return {answered, host_->Header("Location")};
  }

 private:
  static void SetField(JuxLib::CJuxAggregate& entry, const char* attribute, const char* value) {
    // A null leaves the attribute unset, which is not the same as an attribute holding an empty
    // object.
    if (value != nullptr) entry.SetAttributeValue(Object(attribute), Object(value));
  }
};

TEST_F(RedirectTest, TheStartListGivesTheObjectAndItsView) {
  Login(kEntryListUser);
  // Both views are given, so the result ending in .32 and not .33 shows that the entry's own view
  // wins.
  ScriptStartList(kHome, kView, kFallbackView);
  EXPECT_EQ(Redirect(), std::make_pair(true, std::string("ovtplom.dll?bx=JUX.1.2300.1.31"
                                                         "&mosk_view=JUX.1.2300.1.32")));
}

TEST_F(RedirectTest, AnEntryWithoutViewGivesItsFallbackView) {
  Login(kEntryListUser);
  ScriptStartList(kHome, nullptr, kFallbackView);
  EXPECT_EQ(Redirect().second, "ovtplom.dll?bx=JUX.1.2300.1.31&mosk_view=JUX.1.2300.1.33");
  // With neither view the mosk_view argument disappears altogether instead of being written empty.
  ScriptStartList(kHome, nullptr, nullptr);
  // Drops the Location header of the first redirect, so that the next check cannot read the old
  // one.
  host_->headers.clear();
  EXPECT_EQ(Redirect().second, "ovtplom.dll?bx=JUX.1.2300.1.31");
}

TEST_F(RedirectTest, OtherStartModesAskTheStartProvider) {
  Login(kProviderUser);
  ActionRegistry::Get().Script(JuxId_ProvideStartObject, [](ActionContext& call) {
    // The provider answers through two parameters, the object in 1 and the view in 2, where the
    // start list gives a single list of entries.
    JuxLib::SetParameter(call.method, 1, CJuxObject(), Object(kHome));
    return JuxLib::SetParameter(call.method, 2, CJuxObject(), Object(kView));
  });
  EXPECT_EQ(Redirect().second, "ovtplom.dll?bx=JUX.1.2300.1.31&mosk_view=JUX.1.2300.1.32");
  const std::vector<JuxLib::RecordedCall> calls =
      ActionRegistry::Get().GetCalls(JuxId_ProvideStartObject);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].target.GetAddress().GetChars(), std::string(kStartProvider));
  // Argument 2 carries the user's start mode to the provider.
  EXPECT_EQ(calls[0].arguments.at(2).ToInteger(), 1) << "an unset start mode is 1";
}

TEST_F(RedirectTest, CarriesTheArgumentsFromTheQueryElseTheHeaders) {
  Login(kEntryListUser);
  ScriptStartList(kHome, nullptr, nullptr);
  // The query is decoded and escaped again: "g%201" is read as "g 1" and written as "g%201". gx
  // keeps its query value although a header is set too, while the empty px falls back to the
  // header's "p/2", written "p%2F2". sx is in neither place and is left out.
  host_->query = "gx=g%201&px=&xx=a%26b&cd=on%3D1";
  host_->variables["HTTP_X_OVT_GX"] = "from-header";
  host_->variables["HTTP_X_OVT_PX"] = "p/2";
  // The line break has to come out as %0D%0A; written raw, it would end the Location header and
  // begin another one.
  host_->variables["HTTP_X_OVT_UX"] = "u\r\nX-Evil: 1";
  EXPECT_EQ(Redirect().second,
            "ovtplom.dll?bx=JUX.1.2300.1.31&gx=g%201&px=p%2F2&ux=u%0D%0AX-Evil%3A%201"
            "&xx=a%26b&cd=on%3D1");
}

TEST_F(RedirectTest, RedirectsOnlyTheStartApplicationWithoutArguments) {
  Login(kEntryListUser);
  ScriptStartList(kHome, kView, nullptr);
  EXPECT_FALSE(Redirect("JUX.1.1001.1.91489").first);
  EXPECT_FALSE(Redirect(kStartApplication, "x=1").first);
  EXPECT_EQ(host_->status, 200);
  // The start list is not even asked, so the application and its arguments are checked before any
  // kernel action is spent.
  EXPECT_TRUE(ActionRegistry::Get().GetCalls(JuxId_GetStartEntries).empty());
}

TEST_F(RedirectTest, WithoutAStartObjectTheRequestGoesOn) {
  Login(kEntryListUser);
  // Three ways to have no start object: an empty list, a failing list action and, after the change
  // of user, a failing provider. None of them may turn into an error or a redirect.
  ActionRegistry::Get().Script(JuxId_GetStartEntries, [](ActionContext& call) {
    return JuxLib::SetParameter(call.method, 1, CJuxObject(), JuxLib::CJuxValueArray());
  });
  EXPECT_FALSE(Redirect().first);
  ActionRegistry::Get().Script(JuxId_GetStartEntries, [](ActionContext&) { return E_FAIL; });
  EXPECT_FALSE(Redirect().first);
  Login(kProviderUser);
  ActionRegistry::Get().Script(JuxId_ProvideStartObject, [](ActionContext&) { return E_FAIL; });
  EXPECT_FALSE(Redirect().first);
  EXPECT_EQ(host_->status, 200);
}

// ---- Applications that need client state

struct ReplaceCase {
  const char* application;
  const char* body;
  const char* after;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) {
  *out << c.application << " \"" << c.body << "\"";
}

class ReplaceApplicationTest : public GateTest, public testing::WithParamInterface<ReplaceCase> {
 protected:
  // A control whose posted form is `body`, read through a stream that fails
  // after `fail_after` bytes.
  static ComPtr<ComObject<CZIRKControl>> Posted(std::string body,
                                                std::size_t fail_after = std::string::npos) {
    // The default npos lies beyond any body's length, so the stream fails only in a test that asks
    // for it.
    ComPtr<ComObject<CZIRKControl>> control = ComObject<CZIRKControl>::Create();
    ComPtr<ISequentialStream> stream = ChunkedStream::Create(std::move(body), 64, fail_after);
    // No host is attached to this control; the form can come only from the stream, and it is named
    // as URL-encoded so that it is read as form fields.
    control->SetRequestInput(JuxLib::CJuxInterface::FromPointer(stream.Get()),
                             WytGuiBase::AnsiStr(), WytGuiBase::AnsiStr("m"), CJuxValue(),
                             WytGuiBase::AnsiStr("application/x-www-form-urlencoded"));
    return control;
  }
};

TEST_P(ReplaceApplicationTest, ReplacesStatefulApplicationsWithoutState) {
  const ReplaceCase& c = GetParam();
  auto control = Posted(c.body);
  CJuxObject application = Object(c.application);
  EXPECT_TRUE(SUCCEEDED(ReplaceApplicationWithoutState(*control.Get(), &application)));
  EXPECT_EQ(application.GetAddress().GetChars(), std::string(c.after));
}

// The second row sends all four state fields empty along with a filled "s1": empty values count as
// absent, and "s1" does not count as state. One filled field of the four is enough to keep the
// application. The last row has no state either but names an application that needs none, so it
// stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceApplicationTest,
    testing::Values(ReplaceCase{"JUX.1.1001.1.435794", "", "JUX.1.1001.1.435204"},
                    ReplaceCase{"JUX.1.1001.1.238915", "s2=&s3=&s4=&s5=&s1=4",
                                "JUX.1.1001.1.435204"},
                    ReplaceCase{"JUX.1.1001.1.435794", "s5=x", "JUX.1.1001.1.435794"},
                    ReplaceCase{"JUX.1.1001.1.238915", "s2=state", "JUX.1.1001.1.238915"},
                    ReplaceCase{"JUX.1.1001.1.32498", "", "JUX.1.1001.1.32498"}));

TEST_F(ReplaceApplicationTest, AnUnreadableFormCountsAsNoStateAndIsTheResult) {
  // Failing after 0 bytes means that "s2=state" never arrives. The same body keeps its application
  // when it is readable; here the application is replaced and the read error is still returned.
  auto control = Posted("s2=state", 0);
  CJuxObject application = Object("JUX.1.1001.1.435794");
  EXPECT_EQ(ReplaceApplicationWithoutState(*control.Get(), &application),
            ChunkedStream::kReadFailure);
  EXPECT_EQ(application.GetAddress().GetChars(), std::string("JUX.1.1001.1.435204"));
}

// ---- The help flag

TEST_F(GateTest, TheHelpFlagFollowsTheStateDictionary) {
  struct Case {
    CJuxValue value;  // blank: no entry
    bool help;
  };
  // Numbers count by being non-zero, enumerations included. The text "true" does not count, and a
  // missing entry is the same as false.
  const Case cases[] = {{JuxLib::CJuxInteger::FromInt64(1), true},
                        {JuxLib::CJuxBoolean::FromBool(true), true},
                        {JuxLib::CJuxEnum::FromInt64(3), true},
                        {JuxLib::CJuxInteger::FromInt64(0), false},
                        {JuxLib::CJuxBoolean::FromBool(false), false},
                        {CJuxString::FromCStr("true"), false},
                        {CJuxValue(), false}};
  for (const Case& c : cases) {
    JuxLib::CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    if (!JuxLib::IsNullValue(c.value)) dictionary.SetEntryValue("sys_help", c.value);
    EngineState state = MakeState(transaction_, ValueOf(*control_.Get()), dictionary);
    // Binds the control to the state. This has to come before the step, which does nothing without
    // a control and would leave the flag at its starting value.
    ASSERT_EQ(state.GetAppControl().AttachValue(state.GetCallValue()), S_OK);
    // Starts from the opposite value, so the false cases show that the step clears the flag and
    // does not merely leave it unset.
    control_->SetHelp(!c.help);
    EXPECT_EQ(ReadHelpFlag(state), S_OK);
    EXPECT_EQ(control_->IsHelp(), c.help) << c.help;
  }
}

TEST_F(GateTest, TheHelpFlagGoesToTheBoundChild) {
  ComPtr<IOVTZIRKControlAccess> access;
  ASSERT_EQ(control_->CreateControl(access.Put()), S_OK);
  CZIRKControl* child = nullptr;
  access->GetControl(&child);
  JuxLib::CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
  dictionary.SetEntryValue("sys_help", JuxLib::CJuxBoolean::FromBool(true));
  EngineState state =
      MakeState(transaction_, JuxLib::CJuxInterface::FromPointer(access.Get()), dictionary);
  // The bound value is the child here, not the main control, and this binding alone decides which
  // of the two gets the flag.
  ASSERT_EQ(state.GetAppControl().AttachValue(state.GetCallValue()), S_OK);
  EXPECT_EQ(ReadHelpFlag(state), S_OK);
  EXPECT_TRUE(child->IsHelp());
  // The flag goes to one control only; the main control must not receive it as well.
  EXPECT_FALSE(control_->IsHelp());
}

}  // namespace
