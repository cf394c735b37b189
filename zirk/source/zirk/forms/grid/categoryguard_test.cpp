/*
 * Checks that a registered guard holds while the category variable stays as it was, fails once the
 * variable names another aspect, and that registration needs a guard list.
 */
#include "forms/grid/categoryguard.h"

#include "viewtree/testing/guardtest.h"

#include <gtest/gtest.h>

namespace {

class CategoryGuardTest : public GuardTest {};

TEST_F(CategoryGuardTest, TheGuardRecordsTheCategoryFoundAndHoldsWhileItStays) {
  Set(Aspect(2), JuxId_aspectchanged, List({DateTime(5, 0)}));
  SetVariable("mosk_templatecategory", Aspect(2));
  JuxLib::CJuxValueArray values;
  ASSERT_EQ(RegisterCategoryGuard(setup_, values), S_OK);
  ASSERT_NE(passed_.At(0), nullptr);
  EXPECT_EQ(passed_.At(0)->Check(context_, nullptr), S_OK);
  // The guard keeps the category found at registration and compares it with the one found at each
  // check.
  SetVariable("mosk_templatecategory", Aspect(3));
  EXPECT_EQ(passed_.At(0)->Check(context_, nullptr), S_FALSE) << "another category";
}

TEST_F(CategoryGuardTest, AnObjectWithoutCategoryIsGuardedUntilItGetsOne) {
  JuxLib::CJuxValueArray values;
  ASSERT_EQ(RegisterCategoryGuard(setup_, values), S_OK);
  EXPECT_EQ(values.GetCount(), 0u);
  ASSERT_NE(passed_.At(0), nullptr);
  EXPECT_EQ(passed_.At(0)->Check(context_, nullptr), S_OK);
  // The guard was recorded over no category, so gaining one counts as a change.
  SetVariable("mosk_templatecategory", Aspect(2));
  EXPECT_EQ(passed_.At(0)->Check(context_, nullptr), S_FALSE);
}

TEST_F(CategoryGuardTest, WithoutAGuardListNothingIsRecorded) {
  setup_.passed = nullptr;
  JuxLib::CJuxValueArray values;
  EXPECT_EQ(RegisterCategoryGuard(setup_, values), E_POINTER);
}

}  // namespace
