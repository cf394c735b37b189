// The form views of a value form: used again while their guards hold,
// replaced in place when one changed.
#include "viewtree/lists/formviews.h"

#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

namespace {

// A guard answering what the test sets.
class SetGuard : public ViewGuard {
 public:
  explicit SetGuard(const HRESULT* answer) : answer_(answer) {}
  HRESULT Check(ViewProcessContext&, Item*) override { return *answer_; }

 private:
  const HRESULT* answer_;
};

class FormViewsTest : public EvaluationTest {
 protected:
  FormView* Take(JuxLib::ObjectId object, HRESULT expected = S_OK) {
    FormView* used = nullptr;
    EXPECT_EQ(TakeFormView(views_, Object(object), context_, item_, used), expected);
    return used;
  }

  FormViews views_;
};

TEST_F(FormViewsTest, ACachedFormViewIsUsedWhileItsGuardsHoldAndReplacedInPlaceWhenOneChanged) {
  FormView* one = Take(kOne);
  FormView* five = Take(kFive);
  ASSERT_EQ(views_.size(), 2u);
  HRESULT held = S_OK;
  HRESULT missed = S_OK;
  ASSERT_EQ(one->passed.Add<SetGuard>(&held), S_OK);
  ASSERT_EQ(one->failed.Add<SetGuard>(&missed), S_OK);
  EXPECT_EQ(Take(kOne), one) << "every guard answers as recorded";
  EXPECT_EQ(RevalidateGuards(*one, context_, item_), S_OK);

  for (HRESULT* changed : {&missed, &held}) {
    *changed = S_FALSE;
    FormView* fresh = Take(kOne);
    ASSERT_EQ(views_.size(), 2u);
    EXPECT_EQ(views_[0].get(), fresh) << "in the place of the old one";
    EXPECT_EQ(views_[1].get(), five);
    EXPECT_EQ(fresh->passed.Count() + fresh->failed.Count(), 0u) << "a new, empty view";
    EXPECT_TRUE(fresh->object == JuxLib::CJuxValue(Object(kOne)));
    ASSERT_EQ(fresh->passed.Add<SetGuard>(&held), S_OK);
    ASSERT_EQ(fresh->failed.Add<SetGuard>(&missed), S_OK);
    *changed = S_OK;
  }

  missed = E_FAIL;
  FormView* kept = views_[0].get();
  EXPECT_EQ(Take(kOne, E_FAIL), nullptr) << "a guard without an answer";
  EXPECT_EQ(views_[0].get(), kept) << "nothing is replaced";
  EXPECT_TRUE(Take(kNine)->object == JuxLib::CJuxValue(Object(kNine)));
  EXPECT_EQ(views_.size(), 3u) << "a new object's view goes at the end";
}

}  // namespace
