// The evaluation step of an item's preparation: once per request, and the
// zoom into one attribute.
#include "viewtree/item/itempreparation.h"

#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

namespace {

class ItemPreparationTest : public EvaluationTest {
 protected:
  HRESULT Prepare(bool check, bool force = true) {
    ItemPreparation preparation;
    preparation.check = check;
    return item_.PrepareItemEvalOnly(context_, preparation, force);
  }
};

TEST_F(ItemPreparationTest, AZoomIntoAnAttributeShowsItsItemAloneAndFailsWhenItIsHidden) {
  item_.active = true;
  context_.zoom_attribute = Object(Documents::kPages);
  const struct {
    const char* what;
    JuxLib::ObjectId definition;
    bool check;
    bool shown_before;
    HRESULT result;
    bool shown_after;
  } cases[] = {
      {"another attribute is hidden", Documents::kTitle, true, true, S_OK, false},
      {"without the check nothing is hidden", Documents::kTitle, false, true, S_OK, true},
      {"the zoomed attribute stays shown", Documents::kPages, true, true, S_OK, true},
  };
  for (const auto& c : cases) {
    item_.definition = JuxLib::CJuxObject::FromValue(Object(c.definition));
    item_.shown = c.shown_before;
    EXPECT_EQ(Prepare(c.check), c.result) << c.what;
    EXPECT_EQ(item_.shown, c.shown_after) << c.what;
  }
  item_.shown = false;
  EXPECT_TRUE(FAILED(Prepare(true))) << "its own item hidden";
  EXPECT_EQ(JuxLib::GetKernelError().error, JuxId_ErrNotChangeable);
  EXPECT_NE(JuxLib::GetKernelError().text.find("pages"), std::string::npos)
      << JuxLib::GetKernelError().text;
}

TEST_F(ItemPreparationTest, AnItemIsEvaluatedOncePerRequestUnlessForced) {
  item_.active = true;
  context_.request_serial = 7;
  context_.zoom_attribute = Object(Documents::kPages);
  item_.definition = JuxLib::CJuxObject::FromValue(Object(Documents::kTitle));
  ASSERT_EQ(Prepare(true, false), S_OK);
  EXPECT_EQ(item_.prepared_serial, 7u);
  item_.shown = true;
  ASSERT_EQ(Prepare(true, false), S_OK);
  EXPECT_TRUE(item_.shown) << "prepared already in this request";
  ASSERT_EQ(Prepare(true, true), S_OK);
  EXPECT_FALSE(item_.shown) << "forced";
}

}  // namespace
