// The form views of a value form: used again while their guards hold,
// replaced in place when one changed.
#include "viewtree/lists/formviews.h"

#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

namespace {

// A guard answering what the test sets.
class SetGuard : public ViewGuard {
 public:
  // The guard keeps the address, not the answer, so a test can change the outcome after adding it;
  // the variable must live as long as the guard is checked.
  explicit SetGuard(const HRESULT* answer) : answer_(answer) {}
  HRESULT Check(ViewProcessContext&, Item*) override { return *answer_; }

 private:
  const HRESULT* answer_;
};

class FormViewsTest : public EvaluationTest {
 protected:
  // Checks the result as well, and gives null when TakeFormView fails.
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
  // One guard goes in each list, so both halves of RevalidateGuards are exercised.
  ASSERT_EQ(one->passed.Add<SetGuard>(&held), S_OK);
  ASSERT_EQ(one->failed.Add<SetGuard>(&missed), S_OK);
  EXPECT_EQ(Take(kOne), one) << "every guard answers as recorded";
  EXPECT_EQ(RevalidateGuards(*one, context_, item_), S_OK);

  // The guard of the `failed` list changes first, then that of `passed`; either alone must replace
  // the view.
  for (HRESULT* changed : {&missed, &held}) {
    *changed = S_FALSE;
    FormView* fresh = Take(kOne);
    ASSERT_EQ(views_.size(), 2u);
    EXPECT_EQ(views_[0].get(), fresh) << "in the place of the old one";
    EXPECT_EQ(views_[1].get(), five);
    EXPECT_EQ(fresh->passed.Count() + fresh->failed.Count(), 0u) << "a new, empty view";
    EXPECT_TRUE(fresh->object == JuxLib::CJuxValue(Object(kOne)));
    // The replacement starts without guards, so both are added again; otherwise the next round
    // would have nothing to check and would keep the view.
    ASSERT_EQ(fresh->passed.Add<SetGuard>(&held), S_OK);
    ASSERT_EQ(fresh->failed.Add<SetGuard>(&missed), S_OK);
    *changed = S_OK;
  }

  // `held` still answers S_OK, so the check gets past `passed` and meets the failure in the other
  // list.
  missed = E_FAIL;
  FormView* kept = views_[0].get();
  EXPECT_EQ(Take(kOne, E_FAIL), nullptr) << "a guard without an answer";
  EXPECT_EQ(views_[0].get(), kept) << "nothing is replaced";
  // The failing guard belongs to the view of another object and is not asked here.
  EXPECT_TRUE(Take(kNine)->object == JuxLib::CJuxValue(Object(kNine)));
  EXPECT_EQ(views_.size(), 3u) << "a new object's view goes at the end";
}

TEST_F(FormViewsTest, AValueFormsViewIsReusedWhileItsItemsValueHoldsWithItsSubItemsMarked) {
  const JuxLib::CJuxValue letter = context_.object;
  item_.value = Text("x");
  JuxLib::CJuxValueArray attributes;
  ValueFormRequest request{.parent = Object(kOne), .object = Object(kFive)};
  request.attributes = &attributes;
  FormView* slot = nullptr;
  ASSERT_EQ(PrepareValueForm(item_, context_, request, slot), S_OK);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->passed.Count(), 1u) << "the item's value text is the view's guard";
  EXPECT_TRUE(slot->object == JuxLib::CJuxValue(Object(kFive)));
  EXPECT_TRUE(context_.object == letter) << "the current object is put back";
  // A sub-item the form gave: a reused view only marks it.
  auto* sub_item = new Item(0, 0);
  sub_item->definition = Object(Documents::kTitle);
  // Starts as true so that the marking below visibly turns it to false.
  sub_item->same_object = true;
  slot->items.Append(sub_item);
  FormView* built = slot;
  // The first pass notes the title attribute, the second finds it there, so the count stays at 1.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(PrepareValueForm(item_, context_, request, slot), S_OK);
    EXPECT_EQ(slot, built) << "reused, pass " << pass;
    EXPECT_FALSE(sub_item->same_object) << "the parent is not the object shown";
    EXPECT_EQ(attributes.GetCount(), 1u) << "noted once";
  }
  // The guard recorded "x", so the next call replaces the view and `built` must not be used after
  // it.
  item_.value = Text("y");
  ASSERT_EQ(PrepareValueForm(item_, context_, request, slot), S_OK);
  EXPECT_EQ(item_.form_views.size(), 1u) << "replaced in place";
  EXPECT_EQ(slot->items.GetCount(), 0u) << "built anew";
  // The object is the same, yet the count goes from 1 to 2 because the cached views are not
  // searched.
  request.reuse = false;
  ASSERT_EQ(PrepareValueForm(item_, context_, request, slot), S_OK);
  EXPECT_EQ(item_.form_views.size(), 2u) << "without reuse a view is added";
}

TEST_F(FormViewsTest, AValueFormItemsViewRecordsNoValueGuardAndKeepsACurrentObject) {
  item_.value_form = true;
  const JuxLib::CJuxValue letter = context_.object;
  FormView* slot = nullptr;
  // The empty parent takes the branch that falls back to the saved current object; the other
  // parent leaves it untaken.
  for (const JuxLib::CJuxValue& parent : {JuxLib::CJuxValue(Object(kOne)), JuxLib::CJuxValue()}) {
    // Without reuse each pass builds a view of its own.
    ValueFormRequest request{.parent = parent, .object = Object(kFive), .reuse = false};
    ASSERT_EQ(PrepareValueForm(item_, context_, request, slot), S_OK);
    EXPECT_EQ(slot->passed.Count() + slot->failed.Count(), 0u);
    EXPECT_TRUE(context_.object == letter);
  }
}

}  // namespace
