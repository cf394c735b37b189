/*
 * Covers what surrounds a portal switch: the context left on the request for the switch page, the
 * restore of breadcrumbs from the state, and the object context fetched for the use case log.
 * Kernel actions are replaced by scripted handlers, and the tests read the effects from the
 * control, the state dictionary and the journal.
 */
#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "steps/callapp/usecaselogaction.h"
#include "steps/scopes/enginetxvariable.h"
#include "steps/testing/steptest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

// Adds a page object to the step fixture, a recorder for kernel calls and a search of the journal
// for the switch event.
class PortalPageTest : public StepTest {
 protected:
  static constexpr ObjectId kPortalPage = JuxLib::MakeId(1, 9970);

  void SetUp() override {
    StepTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Object(kPortalPage, kThingClass, "portalpage");
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  static CJuxValue Integer(std::int64_t value) { return JuxLib::CJuxInteger::FromInt64(value); }

  // The kernel's calls of `action`, each with its first argument.
  void Record(ObjectId action) {
    // The handler writes into `calls_` through `this`, so repeated calls add up within a test and
    // the size tells how often the kernel was asked.
    JuxLib::ActionRegistry::Get().Script(action, [this](JuxLib::ActionContext& call) {
      calls_.push_back(JuxLib::GetParameterValue(call.method, 1));
      return S_OK;
    });
  }

  bool PortalSwitchTimed() {
    for (const nlohmann::json& line : journal_.Lines()) {
      // A line without an "event" field reads as 0 and so does not match.
      if (line.value("event", 0) == 220) return true;
    }
    return false;
  }

  std::vector<CJuxValue> calls_;
};

// With depth 1 the path 3, 1, 4 is recorded as the single value 3, and three scope dictionaries
// shrink to one. The two cuts differ: the path is cut for the request only and the frame's own
// keeps 3 entries, while the scopes are cut in the state dictionary itself.
TEST_F(PortalPageTest, ThePortalPageLeavesTheCutPathAndScopesOnTheRequest) {
  frame_->index_path = List({Integer(3), Integer(1), Integer(4)});
  frame_->path_depth = 1;
  frame_->scope_depth = 1;
  state_.SetEntry("sys_scopes", List({NewDictionary(), NewDictionary(), NewDictionary()}));

  frame_->CallPortalPage(Object(kApp), Object(kPortalPage), JuxLib::CJuxString::FromCStr("open"),
                         CJuxValue());
  const CZIRKControl::SwitchContext& recorded = control_->GetSwitchContext();
  EXPECT_TRUE(recorded.object == Object(kApp));
  EXPECT_EQ(recorded.index_path.GetValueCount(), 1u);
  EXPECT_EQ(recorded.index_path.ToInteger(), 3);
  EXPECT_EQ(frame_->index_path.GetValueCount(), 3u) << "the frame keeps its own path";
  EXPECT_EQ(state_.GetEntryValueCount("sys_scopes"), 1u);
  // The request gets the frame's state dictionary, so the cut scopes are what it carries.
  EXPECT_TRUE(JuxLib::CJuxDictionary::FromValue(recorded.dictionary) == state_);
  EXPECT_EQ(recorded.transaction.GetImp(), transaction_.GetImp());
  EXPECT_TRUE(PortalSwitchTimed()) << "the switch page was asked for";
}

TEST_F(PortalPageTest, WithoutARequestThereIsNoPortalPage) {
  // The first argument, the control, is null, which makes this a frame without a request.
  EngineStack alone(nullptr, S_OK, transaction_, nullptr, CJuxObject(), JuxLib::CJuxValueArray(),
                    state_);
  EXPECT_EQ(alone.CallPortalPage(Object(kApp), Object(kPortalPage), CJuxValue(), CJuxValue()),
            E_POINTER);
  EXPECT_FALSE(PortalSwitchTimed());
}

// Goes through three states on one frame: no "bc" text, a text with no entries in the transaction,
// and entries present. Only the middle one may reach the kernel.
TEST_F(PortalPageTest, TheBreadcrumbComesBackFromTheStateOnlyWhenTheTransactionLacksIt) {
  Record(JuxId_RestoreBreadcrumb);
  EXPECT_EQ(frame_->RestoreBreadcrumb(), S_OK);
  EXPECT_TRUE(calls_.empty()) << "no \"bc\" in the state";

  state_.SetEntryValue("bc", JuxLib::CJuxString::FromCStr("home|docs"));
  EXPECT_EQ(frame_->RestoreBreadcrumb(), S_OK);
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(calls_[0]), "home|docs");

  const JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::Create(Object(JuxId_BreadcrumbEntry));
  // Stores a list with one entry in the slot the restore looks at; the text "home|docs" is still
  // in the state, so the entry alone must hold the call back.
  ASSERT_EQ(transaction_.SetVariable(Object(JuxId_TxVarEngine), kTxSlotBreadcrumb,
                                     Object(JuxId_BreadcrumbEntry), List({entry})),
            S_OK);
  EXPECT_EQ(frame_->RestoreBreadcrumb(), S_OK);
  // Still the 1 call of the step before, since `calls_` was not cleared.
  EXPECT_EQ(calls_.size(), 1u) << "the transaction has its entries";
}

// The script sets parameters 1 and 3, which come back as the context object and the context text.
// Parameter 4 is left alone, so the category must have no value.
TEST_F(PortalPageTest, TheUseCaseLogGetsTheObjectsContextFromTheKernel) {
  HRESULT answer = S_OK;
  JuxLib::ActionRegistry::Get().Script(JuxId_GetObjectContext, [&](JuxLib::ActionContext& call) {
    JuxLib::SetParameter(call.method, 1, CJuxObject(), Object(kOtherThing));
    JuxLib::SetParameter(call.method, 3, CJuxObject(), JuxLib::CJuxString::FromCStr("letter"));
    return answer;
  });
  CJuxValue context_object, context_type, context_text, category;
  EXPECT_EQ(CallUseCaseLogAction(Object(kThing), transaction_, context_object, context_type,
                                 context_text, category),
            S_OK);
  EXPECT_TRUE(CJuxObject::FromValue(context_object) == Object(kOtherThing));
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(context_text), "letter");
  EXPECT_FALSE(JuxLib::HasValue(category));

  // The script reads `answer` by reference, so the second call fails with this code and the
  // wrapper must return it unchanged.
  answer = E_ACCESSDENIED;
  EXPECT_EQ(CallUseCaseLogAction(Object(kThing), transaction_, context_object, context_type,
                                 context_text, category),
            E_ACCESSDENIED);
}

}  // namespace
