// The form use cases as the kernel calls them, over a scripted form action.
#include "juxlib/testing/callaction.h"
#include "viewtree/testing/historymodel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::MakeId;
using JuxLib::ObjectId;

// The first three ids are bound to the exported use cases in SetUp; kFormAction is the action
// beneath the lookups, which the tests script.
constexpr ObjectId kFormViews = MakeId(1001, 900661);
constexpr ObjectId kHasDashboard = MakeId(1001, 900662);
constexpr ObjectId kFormObject = MakeId(1001, 900663);
constexpr ObjectId kFormAction = MakeId(1, 13422);
constexpr ObjectId kWidgetPage = JuxId_posterpage;

// Runs the real use cases and the lookups under them, and replaces only the form action. Its
// scripted answer decides the outcome, and its recorded parameters show what the lookup was
// handed.
class FormUseCasesTest : public HistoryTest {
 protected:
  static constexpr ObjectId kForm = MakeId(500, 7480);
  static constexpr ObjectId kPlainView = MakeId(500, 7481);
  static constexpr ObjectId kWidgetView = MakeId(500, 7482);

  // Of the two views only kWidgetView has the widget attribute set, so the dashboard flag depends
  // on which views a test lets the action answer.
  void SetUp() override {
    HistoryTest::SetUp();
    JuxLib::ModelBuilder b;
    b.SetEntry("formusecases");
    b.AddClassAttributes(JuxId_ViewDefinition, {kWidgetPage});
    b.Object(kForm, Documents::kLetter, "form");
    b.Object(kPlainView, JuxId_ViewDefinition, "plain");
    b.Object(kWidgetView, JuxId_ViewDefinition, "widgets");
    b.Set(kWidgetView, kWidgetPage, List({JuxLib::CJuxBoolean::FromBool(true)}));
    b.Grant(MakeId(500, 7489), {Documents::kEditors}, {JuxId_ViewDefinition},
            {JuxLib::Meta::kRightRead});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry& actions = JuxLib::ActionRegistry::Get();
    actions.BindUseCase(kFormViews, "ovtzirk", "OVTZIRKGetFormViews");
    actions.BindUseCase(kHasDashboard, "ovtzirk", "OVTZIRKHasFormpageDashboard");
    actions.BindUseCase(kFormObject, "ovtzirk", "OVTZIRKGetFormObjectCached");
  }

  // The form action names the form, [form] as its first list and `views` as
  // its second; it records its parameters, or fails with `failure`.
  void AnswerForm(std::vector<ObjectId> views, HRESULT failure = S_OK) {
    // The lambda runs after AnswerForm has returned, so `views` and `failure` are captured by
    // copy. `passed_` is cleared on entry and therefore holds the parameters of the latest call
    // only.
    JuxLib::ActionRegistry::Get().Script(kFormAction, [=, this](JuxLib::ActionContext& call) {
      passed_.clear();
      for (std::uint32_t i = 1; i <= 8; ++i)
        passed_.push_back(JuxLib::GetParameter(call.method, i));
      // Comes after the recording and before the outputs are set, so a failing action leaves its
      // outputs alone.
      if (FAILED(failure)) return failure;
      JuxLib::SetParameter(call.method, 5, CJuxObject(), Object(kForm));
      JuxLib::SetParameter(call.method, 6, CJuxObject(), List({Object(kForm)}));
      return JuxLib::SetParameter(call.method, 8, CJuxObject(),
                                  JuxLib::ModelBuilder::ObjectList(views));
    });
  }
  HRESULT Call(ObjectId use_case, std::vector<CJuxValue>& arguments) {
    return JuxLib::Testing::CallWithArguments(Object(Documents::kLetterObject),
                                              context_.transaction, Object(use_case), arguments);
  }
  static std::vector<ObjectId> Ids(const CJuxValue& list) {
    std::vector<ObjectId> ids;
    for (std::uint32_t i = 0; i < list.GetValueCount(); ++i) {
      ids.push_back(CJuxObject::FromValue(JuxLib::GetListElement(list, i)).GetID());
    }
    return ids;
  }

  // Zero-based: passed_[0] is the action's parameter 1.
  std::vector<CJuxValue> passed_;
};

// The same script serves both use cases: one lists the views in their order, the other reports
// whether one of them shows widgets.
TEST_F(FormUseCasesTest, FormViewsAndTheDashboardFlagComeFromTheObjectsForm) {
  AnswerForm({kPlainView, kWidgetView});
  std::vector<CJuxValue> views(2);
  ASSERT_EQ(Call(kFormViews, views), S_OK);
  EXPECT_EQ(Ids(views[0]), (std::vector<ObjectId>{kPlainView, kWidgetView}));
  std::vector<CJuxValue> dashboard(1);
  ASSERT_EQ(Call(kHasDashboard, dashboard), S_OK);
  EXPECT_TRUE(dashboard[0].ToBoolean());

  // `dashboard` still holds true from the call before, so the false below must have been newly
  // written. The tag check tells a written false from an unset value.
  AnswerForm({kPlainView});
  ASSERT_EQ(Call(kHasDashboard, dashboard), S_OK);
  EXPECT_EQ(dashboard[0].Scalar().GetTag(), JuxLib::JuxTag::kBoolean);
  EXPECT_FALSE(dashboard[0].ToBoolean());
}

// All three use cases share one argument vector of eight, preset with a text that would reveal a
// write.
TEST_F(FormUseCasesTest, AFailedLookupIsReturnedAndNothingIsWritten) {
  AnswerForm({}, E_ACCESSDENIED);
  for (const ObjectId use_case : {kFormViews, kHasDashboard, kFormObject}) {
    std::vector<CJuxValue> arguments(8, Text("untouched"));
    // For this use case parameter 1 is an input that has to be an object, not the marker text.
    if (use_case == kFormObject) arguments[0] = Object(Documents::kLetterObject);
    EXPECT_EQ(Call(use_case, arguments), E_ACCESSDENIED);
    // The first output is parameter 6 (index 5) for the form object and parameter 1 (index 0) for
    // the other two.
    const std::size_t out = use_case == kFormObject ? 5 : 0;
    EXPECT_EQ(TextOf(arguments[out]), "untouched");
  }
}

// Checks which inputs reach the form action and that its form and two lists come back as
// parameters 6, 7 and 8.
TEST_F(FormUseCasesTest, FormObjectPassesOptionalArgumentsOnlyWhenTheyHoldValues) {
  AnswerForm({kPlainView});
  const struct {
    const char* what;
    CJuxValue third;
    CJuxValue texts;
    bool third_passed;
    bool texts_passed;
  } cases[] = {
      {"unset and empty", CJuxValue(), List({}), false, false},
      {"both set", Object(kWidgetView), List({Text("p%")}), true, true},
  };
  for (const auto& c : cases) {
    std::vector<CJuxValue> arguments{Object(Documents::kLetterObject),
                                     Object(Documents::kLetter),
                                     c.third,
                                     List({Object(kPlainView)}),
                                     c.texts,
                                     CJuxValue(),
                                     CJuxValue(),
                                     CJuxValue()};
    ASSERT_EQ(Call(kFormObject, arguments), S_OK) << c.what;
    EXPECT_EQ(Ids(arguments[5]), (std::vector<ObjectId>{kForm})) << c.what;
    EXPECT_EQ(Ids(arguments[6]), (std::vector<ObjectId>{kForm})) << c.what;
    EXPECT_EQ(Ids(arguments[7]), (std::vector<ObjectId>{kPlainView})) << c.what;
    ASSERT_EQ(passed_.size(), 8u);
    // The action orders its inputs differently from the use case: its 1 is the object list (4),
    // its 2 the texts (5), its 3 the optional object (3) and its 4 the second object (2).
    EXPECT_EQ(Ids(passed_[0]), (std::vector<ObjectId>{kPlainView})) << c.what;
    EXPECT_EQ(JuxLib::HasValue(passed_[1]), c.texts_passed) << c.what;
    EXPECT_EQ(JuxLib::HasValue(passed_[2]), c.third_passed) << c.what;
    EXPECT_EQ(Ids(passed_[3]), (std::vector<ObjectId>{Documents::kLetter})) << c.what;
  }
}

}  // namespace
