#include "steps/state/engstate.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "juxlib/method.h"
#include "juxlib/result.h"
#include "juxlib/testing/metamodel.h"
#include "state/enginestatecache.h"
#include "steps/testing/steptest.h"
#include "steps/viewsteps/viewlayer.h"
#include "wytgui/env.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::ObjectId;

// A page request of the user for kApp, whose expression calls kPassAction on
// the request's "mosk_object" each pass; the dispatcher kDispatcher. The
// start and end actions are recorded.
class EngineStateTest : public StepTest {
 protected:
  static constexpr ObjectId kRole = JuxLib::MakeId(1, 9940);
  static constexpr ObjectId kUser = JuxLib::MakeId(1, 9941);
  static constexpr ObjectId kDispatcher = JuxLib::MakeId(1, 9942);
  static constexpr ObjectId kGrant = JuxLib::MakeId(1, 9943);

  void SetUp() override {
    StepTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Role(kRole, "stepusers");
    b.User(kUser, "stepuser", {kRole});
    b.Object(kDispatcher, kThingClass, "stepdispatcher");
    ASSERT_TRUE(b.Commit()) << b.GetError();
    StoreValues(kPlainApp, JuxId_bodyexpression,
                JuxLib::CJuxString::FromCStr("BOOLEAN(juxobj.JUX.1.1.1.9914())"));
    JuxLib::ActionRegistry& registry = JuxLib::ActionRegistry::Get();
    registry.Script(JuxId_ApplicationStart, [](JuxLib::ActionContext&) { return S_OK; });
    registry.Script(JuxId_ApplicationEnd, [this](JuxLib::ActionContext&) { return end_result_; });
    control_->SetProfileObject(Object(kDispatcher));
    // A page load: a failed request answers the plain fatal-error page.
    control_->SetResponseKind(CZIRKControl::kPageLoad);
    state_.SetEntryValue("mosk_object", Object(kThing));
  }

  // Runs the request for `application`.
  HRESULT Run(ObjectId application = kPlainApp) {
    const CJuxValue call_value = JuxLib::CJuxInterface::FromPointer(control_->AsUnknown());
    EngineState state(S_OK, transaction_, call_value, Object(application), JuxLib::CJuxValueArray(),
                      state_);
    return state.ProcessRequest(CJuxValue(), CJuxValue());
  }

  static std::size_t Calls(ObjectId action) {
    return JuxLib::ActionRegistry::Get().GetCalls(action).size();
  }

  static bool HasError(HRESULT result, ObjectId error) {
    return JuxLib::CJuxResult::GetError(result) == Object(error);
  }

  // A failed run answers with the fatal-error page, which shows the
  // failure's text; the request's result is the page's.
  bool AnsweredFailure(HRESULT result, std::string_view text) const {
    WytGuiBase::AnsiStr body;
    WytGuiBase::AnsiStr type;
    return SUCCEEDED(result) && SUCCEEDED(control_->GetResponse(&body, &type)) &&
           body.View().find("<html>") != std::string_view::npos &&
           body.View().find(text) != std::string_view::npos;
  }

  HRESULT end_result_ = S_OK;
};

TEST_F(EngineStateTest, ANewStartRunsTheApplicationBetweenItsStartAndItsEnd) {
  end_result_ = 7;
  EXPECT_EQ(Run(), 7) << "the end action answers the request";
  EXPECT_EQ(passes_, 1);
  const std::vector<JuxLib::RecordedCall> starts =
      JuxLib::ActionRegistry::Get().GetCalls(JuxId_ApplicationStart);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_TRUE(starts[0].target == Object(kDispatcher));
  ASSERT_EQ(starts[0].arguments.size(), 5u);
  EXPECT_EQ(starts[0].arguments[0].GetTag(), JuxLib::JuxTag::kInterface);
  EXPECT_TRUE(starts[0].arguments[1] == Object(kDispatcher));
  EXPECT_TRUE(starts[0].arguments[2] == Object(kPlainApp));
  EXPECT_TRUE(starts[0].arguments[4] == state_);
  EXPECT_EQ(Calls(JuxId_ApplicationEnd), 1u);
  EXPECT_EQ(GetEngineStateCache()->top, nullptr);
}

// A view layer that shows every view without generating it.
class ShownViews : public ViewLayer {
 public:
  HRESULT GenerateView(const CallRecord&, const ViewCallInput&) override { return S_OK; }
};

TEST_F(EngineStateTest, AnApplicationThatWaitsForTheUserIsNotEnded) {
  ShownViews shown;
  const ScopedViewLayer use(shown);
  JuxLib::ActionRegistry::Get().Script(kPassAction, [](JuxLib::ActionContext& call) {
    CJuxDictionary state = JuxLib::CJuxRuntime::CreateDictionary();
    state.SetEntryValue("zirkexpr_zirkstepobject", Object(kView));
    const EngineStack* frame = GetEngineStateCache()->top->GetTopFrame();
    CJuxDictionary::FromValue(frame->current_global_dictionary)
        .SetEntry("zirkexpr_statedictionary", JuxLib::CJuxValueArray::FromValues(&state, 1));
    (void)call;
    return S_OK;
  });
  EXPECT_EQ(Run(), S_OK);
  EXPECT_EQ(Calls(JuxId_ApplicationEnd), 0u);
}

TEST_F(EngineStateTest, OnlyAGrantedRightLetsTheRequestRun) {
  ASSERT_EQ(JuxLib::CJuxRuntime::Login(Object(kUser)), S_OK);
  // Each case adds its grant to those before.
  const struct Case {
    const char* what;
    ObjectId target;
    ObjectId right;
    const char* refusal;  // null: the application runs
  } cases[] = {
      {"the dispatcher may not run requests", kDispatcher, JuxLib::Meta::kRightRead,
       "No read access to stepdispatcher"},
      {"the application may not run", kPlainApp, JuxLib::Meta::kRightRead,
       "No read access to stepdispatcher"},
      {"the dispatcher may, the application may not", kDispatcher, JuxId_AccessSelectTheme,
       "No read access to plainapp"},
      {"both may", kPlainApp, JuxId_AccessSelectTheme, nullptr},
  };
  ObjectId grant = kGrant;
  for (const Case& c : cases) {
    JuxLib::ModelBuilder b;
    b.Grant(grant++, {kUser}, {c.target}, {c.right});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    const HRESULT result = Run();
    EXPECT_TRUE(SUCCEEDED(result)) << c.what;
    if (c.refusal != nullptr) {
      EXPECT_TRUE(AnsweredFailure(result, c.refusal)) << c.what;
      EXPECT_EQ(Calls(JuxId_ApplicationStart), 0u) << c.what;
    }
  }
  EXPECT_EQ(passes_, 1);
}

TEST_F(EngineStateTest, TheEndOfTheApplicationEndsTheRequestWithoutRollingBack) {
  JuxLib::ActionRegistry::Get().Script(kPassAction, [](JuxLib::ActionContext&) {
    return JuxLib::CJuxRuntime::SetError(Object(JuxId_ErrEndOfApplication), nullptr);
  });
  state_.SetEntryValue("commit", JuxLib::CJuxBoolean::FromBool(true));
  StoreValues(kThing, JuxId_templatebranch, JuxLib::CJuxString::FromCStr("stored"));
  ASSERT_EQ(Object(kThing).SetAttributeValue(transaction_, Object(JuxId_templatebranch),
                                             JuxLib::CJuxString::FromCStr("changed")),
            S_OK);
  end_result_ = 5;
  EXPECT_EQ(Run(), 5);
  EXPECT_EQ(Calls(JuxId_ApplicationEnd), 1u);
  EXPECT_FALSE(state_.GetEntryValue("commit").ToBoolean());
  EXPECT_TRUE(transaction_.IsModified()) << "not rolled back";
}

TEST_F(EngineStateTest, AFailedRunRollsBackAndEndsNothing) {
  JuxLib::ActionRegistry::Get().Script(kPassAction, [](JuxLib::ActionContext&) {
    return JuxLib::CJuxRuntime::SetError(Object(JuxId_ErrServerVersion), nullptr);
  });
  StoreValues(kThing, JuxId_templatebranch, JuxLib::CJuxString::FromCStr("stored"));
  ASSERT_EQ(Object(kThing).SetAttributeValue(transaction_, Object(JuxId_templatebranch),
                                             JuxLib::CJuxString::FromCStr("changed")),
            S_OK);
  const HRESULT result = Run();
  EXPECT_TRUE(HasError(result, JuxId_ErrServerVersion)) << "answered by the client's reload";
  EXPECT_FALSE(transaction_.IsModified());
  EXPECT_EQ(Calls(JuxId_ApplicationEnd), 0u);
}

// A start application whose start mode reads the selection from the
// request's variables.
class StartContextTest : public EngineStateTest {
 protected:
  void SetUp() override {
    EngineStateTest::SetUp();
    StoreValues(kPlainApp, JuxId_bodyexpression, JuxLib::CJuxString::FromCStr("1"));
    // The application's object hears of its start and end.
    JuxLib::ActionRegistry::Get().Script(JuxId_NotifyApplication,
                                         [](JuxLib::ActionContext&) { return S_OK; });
    JuxLib::ActionRegistry::Get().Script(
        JuxId_GetConfigurationValue, [this](JuxLib::ActionContext& call) {
          return JuxLib::SetParameter(call.method, 2, CJuxObject(),
                                      JuxLib::CJuxInteger::FromInt64(maximum_));
        });
  }

  void StartWith(ObjectId mode, const char* prefix_view, const char* selection,
                 const char* object) {
    StoreValues(kPlainApp, JuxId_startmode, Object(mode));
    state_.SetEntryValue(prefix_view, Object(kView));
    state_.SetEntry(selection, List({Object(kThing), Object(kOtherThing), Object(kDispatcher)}));
    state_.SetEntryValue(object, Object(kOtherThing));
  }

  CJuxValue CallContext(std::uint32_t entry, ObjectId type) const {
    return transaction_.GetVariableValue(Object(JuxId_TxVarCallContext), entry, Object(type));
  }

  std::int64_t maximum_ = 0;
};

TEST_F(StartContextTest, TheSelectionMayNotExceedAPositiveMaximum) {
  StartWith(JuxId_StartWithSelection, "sys_view", "sys_selobjects", "sys_object");
  const struct {
    std::int64_t maximum;
    bool runs;
  } cases[] = {{2, false}, {3, true}, {0, true}, {-1, true}};
  std::size_t ends = Calls(JuxId_ApplicationEnd);
  for (const auto& c : cases) {
    maximum_ = c.maximum;
    const HRESULT result = Run();
    EXPECT_EQ(Calls(JuxId_ApplicationEnd) > ends, c.runs) << c.maximum;
    ends = Calls(JuxId_ApplicationEnd);
    if (!c.runs) {
      EXPECT_TRUE(AnsweredFailure(result, "At most 2 objects may be selected"));
    }
  }
}

TEST_F(StartContextTest, TheStartModeChoosesTheEntriesOfTheCallContext) {
  const struct {
    ObjectId mode;
    const char* view;
    const char* selection;
    const char* object;
  } cases[] = {{JuxId_StartWithSelection, "sys_view", "sys_selobjects", "sys_object"},
               {JuxId_StartWithObjects, "mosk_view", "mosk_object", "mosk_parent"}};
  for (const auto& c : cases) {
    transaction_ = JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew);
    StartWith(c.mode, c.view, c.selection, c.object);
    EXPECT_EQ(Run(), S_OK) << c.view;
    const JuxLib::CJuxAggregate context =
        JuxLib::CJuxAggregate::FromValue(CallContext(1, JuxId_CallContext));
    EXPECT_TRUE(AggregateGetObject_ctxview(context) == Object(kView)) << c.view;
    EXPECT_EQ(AggregateGetObjectList_ctxselection(context).GetCount(), 3u) << c.view;
    EXPECT_TRUE(AggregateGetObject_ctxobject(context) == Object(kOtherThing)) << c.view;
    EXPECT_TRUE(CJuxObject::FromValue(CallContext(2, JuxId_ObjectRef)) == Object(kOtherThing))
        << c.view;
  }
}

// Request values beginning "evalexpr", with request expressions enabled.
class RequestExpressionTest : public EngineStateTest {
 protected:
  void SetUp() override {
    setenv("OVTZIRK_EVALEXPR_ENABLED", "true", 1);
    WytGuiBase::ResetEnvForTesting();
    EngineStateTest::SetUp();
  }
  void TearDown() override {
    unsetenv("OVTZIRK_EVALEXPR_ENABLED");
    EngineStateTest::TearDown();
  }

  void Query(const char* query) {
    control_->SetRequestInput(CJuxValue(), WytGuiBase::AnsiStr(query), WytGuiBase::AnsiStr(),
                              CJuxValue(), WytGuiBase::AnsiStr());
  }
};

TEST_F(RequestExpressionTest, ValuesBeginningEvalexprAreEvaluatedIntoTheState) {
  Query("sum=evalexpr1%2B2&empty=evalexpr&short=evalexp&upper=EVALEXPR1&=evalexpr4");
  EXPECT_EQ(Run(), S_OK);
  EXPECT_EQ(state_.GetEntryValue("sum").ToInteger(), 3);
  EXPECT_TRUE(state_.TestEntry("empty")) << "an empty expression stores the blank value";
  EXPECT_TRUE(JuxLib::IsNullValue(state_.GetEntryValue("empty")));
  EXPECT_FALSE(state_.TestEntry("short"));
  EXPECT_FALSE(state_.TestEntry("upper"));
  EXPECT_FALSE(state_.TestEntry("")) << "evaluated, not stored";
}

TEST_F(EngineStateTest, RefusedRequestExpressionsFailTheRequestBeforeTheApplicationRuns) {
  control_->SetRequestInput(CJuxValue(), WytGuiBase::AnsiStr("a=evalexpr1&b=evalexpr2"),
                            WytGuiBase::AnsiStr(), CJuxValue(), WytGuiBase::AnsiStr());
  EXPECT_TRUE(SUCCEEDED(Run())) << "the fatal-error page answers";
  EXPECT_EQ(passes_, 0);
  EXPECT_FALSE(state_.TestEntry("a"));
  EXPECT_EQ(LastError(journal_).find("The expression 1 is considered unsafe"), 0u)
      << LastError(journal_);
}

TEST(EngineStateSetupTest, TheRequirementTextMustMatchTheServer) {
  JuxLib::Testing::LoadMetaModel();
  ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::AddEngineModel());
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const std::string engine = "JUX.1.1001.1.32400";
  const struct Case {
    std::string requirement;
    bool client_debug;
    ObjectId error;  // 0: passes
  } cases[] = {
      {"cd:1", true, 0},
      {"cd:1", false, JuxId_ErrClientDebug},
      {"cd:0", false, 0},
      {"cd:", false, 0},
      {"cd:10", false, 0},
      {"cd:0", true, JuxId_ErrClientDebug},
      {engine + ":0,cd:0", false, 0},
      {engine + ":abc", false, 0},
      {engine + ":5", false, JuxId_ErrServerVersion},
      {engine + ":5,cd:1", false, JuxId_ErrServerVersion},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    const HRESULT result = EngineState::SetupState(transaction, c.requirement, c.client_debug);
    if (c.error == 0) {
      EXPECT_EQ(result, S_OK) << c.requirement;
    } else {
      EXPECT_TRUE(JuxLib::CJuxResult::GetError(result) == JuxLib::Store::Get().MakeObject(c.error))
          << c.requirement;
    }
  }
}

}  // namespace

namespace {

TEST_F(EngineStateTest, TheThreadsRecordNamesTheNewestRunsRequestObject) {
  const CJuxValue outer_request = JuxLib::CJuxString::FromCStr("outer");
  const CJuxValue inner_request = JuxLib::CJuxString::FromCStr("inner");
  {
    EngineState outer(S_OK, transaction_, outer_request, Object(kPlainApp),
                      JuxLib::CJuxValueArray(), CJuxValue());
    {
      EngineState inner(S_OK, transaction_, inner_request, Object(kPlainApp),
                        JuxLib::CJuxValueArray(), CJuxValue());
      inner.SetCallValue(JuxLib::CJuxString::FromCStr("replaced"));
      EXPECT_STREQ(JuxLib::CJuxString::GetChars(*GetEngineStateCache()->request_object),
                   "replaced");
    }
    EXPECT_STREQ(JuxLib::CJuxString::GetChars(*GetEngineStateCache()->request_object), "outer");
  }
  EXPECT_EQ(GetEngineStateCache()->request_object, nullptr);
}

}  // namespace
