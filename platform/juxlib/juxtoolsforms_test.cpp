/*
 * Tests the form tools against a scripted form action, so that no real form lookup is needed. The
 * fixture builds a small model with one form and two views, logs in and takes the thread's
 * transaction. AnswerViews then binds an action that records its eight parameters in passed_ and
 * answers a chosen list of views. The last part tests the sorting of entry lists with the meta
 * model alone and needs neither fixture nor action.
 */
#include "juxlib/juxtoolsforms.h"

#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/mainroadactions.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/documents.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JuxTools {
namespace {

using namespace JuxLib;
using Documents = Testing::Documents;

constexpr ObjectId kViewClass = MakeId(1, 2641);
constexpr ObjectId kWidgetPage = MakeId(1, 17690);
constexpr ObjectId kForm = MakeId(500, 7401);
constexpr ObjectId kPlainView = MakeId(500, 7402);
constexpr ObjectId kWidgetView = MakeId(500, 7403);

CJuxObject FormObject(ObjectId id) { return Store::Get().MakeObject(id); }

// Each test gets a fresh model and login. The transaction is the thread's own, so it is fetched
// only after the login has succeeded.
class FormToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Documents::Load();
    ModelBuilder b;
    b.Attribute(kWidgetPage, "widgetpage", Meta::kBooleanAttribute);
    b.Class(kViewClass, "ViewDefinition", {Meta::kComponentObject}, {kWidgetPage});
    // The form is an object of the letter class and not of kViewClass, so it can also stand in an
    // answered list as something that is no view.
    b.Object(kForm, Documents::kLetter, "form");
    b.Object(kPlainView, kViewClass, "plain");
    b.Object(kWidgetView, kViewClass, "widgets");
    // Only this view has the widget attribute set; kPlainView leaves it unset, which has to read
    // as false.
    b.Set(kWidgetView, kWidgetPage, CJuxValueArray::FromValues(&yes_, 1));
    b.Grant(MakeId(500, 7409), {Documents::kEditors}, {kViewClass}, {Meta::kRightRead});
    ASSERT_TRUE(b.Commit()) << b.GetError();
    ASSERT_EQ(CJuxRuntime::Login(FormObject(Documents::kAnna)), S_OK);
    transaction_ = CJuxRuntime::GetThreadTransaction();
  }
  // The scripted action captures `this`, so it must not stay registered after the fixture is gone.
  void TearDown() override { ActionRegistry::Get().Reset(); }

  // The form action answers `views` as its list 8 and records what it got.
  void AnswerViews(std::vector<ObjectId> views) {
    // `views` is captured by copy, because the action runs after AnswerViews has returned.
    ActionRegistry::Get().Script(kActionDetermineForm, [this, views](ActionContext& call) {
      passed_.clear();
      // Parameters count from 1 and passed_ from 0, so parameter 4 is found in passed_[3]. They
      // are recorded before the out parameters are set and so show what the caller gave.
      for (std::uint32_t i = 1; i <= 8; ++i) passed_.push_back(GetParameterValue(call.method, i));
      SetParameter(call.method, 5, CJuxObject(), FormObject(kForm));
      SetParameter(call.method, 6, CJuxObject(), CJuxValueArray::FromObject(FormObject(kForm)));
      return SetParameter(call.method, 8, CJuxObject(), ModelBuilder::ObjectList(views));
    });
  }

  // FromValues takes the address of a value, so the boolean needs a named object and cannot be a
  // temporary.
  const CJuxValue yes_ = CJuxBoolean::FromBool(true);
  CJuxTransaction transaction_;
  std::vector<CJuxValue> passed_;
};

// The four inputs are all different: a widget view, a text, a plain view and a class. Two
// arguments swapped on the way to the action would therefore be noticed.
TEST_F(FormToolsTest, GetFormHandsItsArgumentsToTheFormActionAndTakesBothLists) {
  AnswerViews({kPlainView});
  CJuxValue first;
  CJuxValue second;
  const CJuxValue texts = CJuxValueArray::FromString(CJuxString::FromCStr("v%"));
  const CJuxValue preferred = FormObject(kPlainView);
  const CJuxValue form = GetFormA(
      transaction_, FormObject(Documents::kLetterObject), FormObject(Documents::kLetter),
      CJuxValueArray::FromObject(FormObject(kWidgetView)), first, &preferred, &texts, second);
  EXPECT_TRUE(CJuxObject::FromValue(form) == FormObject(kForm));
  // The one value is the form that the script puts into parameter 6.
  EXPECT_EQ(first.GetValueCount(), 1u);
  EXPECT_TRUE(CJuxObject::FromValue(second.Scalar()) == FormObject(kPlainView));
  ASSERT_EQ(passed_.size(), 8u);
  EXPECT_TRUE(CJuxObject::FromValue(passed_[0].Scalar()) == FormObject(kWidgetView));
  EXPECT_EQ(std::string(CJuxString::GetChars(passed_[1].Scalar())), "v%");
  EXPECT_TRUE(CJuxObject::FromValue(passed_[2].Scalar()) == FormObject(kPlainView));
  EXPECT_TRUE(CJuxObject::FromValue(passed_[3].Scalar()) == FormObject(Documents::kLetter));
}

TEST_F(FormToolsTest, AFailedLookupAnswersItsStatusAndKeepsTheLists) {
  ActionRegistry::Get().Script(kActionDetermineForm, [](ActionContext&) { return E_ACCESSDENIED; });
  // Both lists start with a text, so any write to them on the failure path would show.
  CJuxValue first = CJuxString::FromCStr("kept");
  CJuxValue second = CJuxString::FromCStr("kept");
  const CJuxValue form = GetForm(transaction_, FormObject(Documents::kLetterObject), CJuxValue(),
                                 CJuxValueArray(), first, nullptr, nullptr, second);
  EXPECT_EQ(form.GetResult(), E_ACCESSDENIED);
  EXPECT_EQ(std::string(CJuxString::GetChars(first)), "kept");
  EXPECT_EQ(std::string(CJuxString::GetChars(second)), "kept");

  // Starts as true because a lookup that cleared the flag on failure would otherwise pass
  // unnoticed.
  bool dashboard = true;
  EXPECT_EQ(GetFormViews(transaction_, FormObject(Documents::kLetterObject), &dashboard, false,
                         nullptr, false)
                .GetResult(),
            E_ACCESSDENIED);
  EXPECT_TRUE(dashboard) << "left as it was";
}

// The first case answers a view, the form and the same view again, and only one view may remain.
// The second has a page of widgets in last place, so the flag must take account of every view. The
// third has no views at all, which is a success with an empty list and not a failure.
TEST_F(FormToolsTest, FormViewsAreTheViewsOfTheFormOnceEachAndTellAPageOfWidgets) {
  const struct {
    std::vector<ObjectId> answered;
    std::vector<ObjectId> views;
    bool dashboard;
  } cases[] = {
      {{kPlainView, kForm, kPlainView}, {kPlainView}, false},
      {{kPlainView, kWidgetView}, {kPlainView, kWidgetView}, true},
      {{}, {}, false},
  };
  for (const auto& c : cases) {
    AnswerViews(c.answered);
    // Starts as the opposite of what is expected, so the test passes only if GetFormViews really
    // writes the flag.
    bool dashboard = !c.dashboard;
    const CJuxValue views = GetFormViews(transaction_, FormObject(Documents::kLetterObject),
                                         &dashboard, true, nullptr, false);
    EXPECT_EQ(views.GetResult(), S_OK);
    std::vector<ObjectId> ids;
    for (std::uint32_t i = 0; i < views.GetValueCount(); ++i) {
      ids.push_back(CJuxObject::FromValue(CJuxValueArray::GetData(views)[i]).GetID());
    }
    EXPECT_EQ(ids, c.views);
    EXPECT_EQ(dashboard, c.dashboard);
    // GetFormViews has to pass the object's class as `second`, which the action sees as parameter
    // 4.
    EXPECT_TRUE(CJuxObject::FromValue(passed_[3].Scalar()) == FormObject(Documents::kLetter))
        << "the object's class";
  }
}

}  // namespace
}  // namespace JuxTools

namespace JuxTools {
namespace {

using namespace JuxLib;

TEST(DisplayItemListTest, EntriesKeepTheirOrderAndTheirPlacesInTheListAsGiven) {
  Testing::LoadMetaModel();
  const CJuxObject names = Store::Get().MakeObject(Meta::kNames);
  // Builds an aggregate that carries a text, by which the entry can be recognized after sorting.
  // It returns a value, so it uses EXPECT; ASSERT works only in functions returning void.
  const auto entry = [&](const char* text) {
    CJuxAggregate made = CJuxAggregate::Create(names);
    EXPECT_EQ(made.SetAttributeValue(Store::Get().MakeObject(Meta::kLangText),
                                     CJuxString::FromCStr(text)),
              S_OK);
    return made;
  };
  CJuxValueArray list;
  // The unset value in place 2 and the integer in place 4 are no aggregates and have to go.
  for (const CJuxValue& value : {CJuxValue(entry("a")), CJuxValue(), CJuxValue(entry("b")),
                                 CJuxValue(CJuxInteger::FromInt64(5)), CJuxValue(entry("c"))}) {
    ASSERT_EQ(list.Append(value), S_OK);
  }
  CJuxValue entries = list;
  CJuxValueArray positions;
  ASSERT_EQ(SortDisplayItemList(CJuxTransaction(), entries, positions), S_OK);
  // Joins each entry's text with its place, so one comparison covers the order, the places and the
  // number of entries. Here a, b and c came from places 1, 3 and 5.
  std::string order;
  for (std::uint32_t n = 0; n < entries.GetValueCount(); ++n) {
    const CJuxAggregate sorted = CJuxAggregate::FromValue(CJuxValueArray::GetData(entries)[n]);
    order += CJuxString::GetChars(
                 sorted.GetAttributeValue(Store::Get().MakeObject(Meta::kLangText), 0)) +
             std::to_string(positions[n].ToInteger()) + " ";
  }
  EXPECT_EQ(order, "a1 b3 c5 ");

  CJuxValue unset;
  // `positions` still holds the three places of the call above, which a failed call must not
  // clear.
  EXPECT_EQ(SortDisplayItemList(CJuxTransaction(), unset, positions), OLE_E_BLANK);
  EXPECT_EQ(positions.GetCount(), 3u) << "left as it was";
}

}  // namespace
}  // namespace JuxTools
