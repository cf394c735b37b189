// The attributes that every selected object lets the user edit, kept per
// category and selection.
#include "lists/checks/commonattributes.h"

#include "h/juxrefs.h"
#include "juxlib/store.h"
#include "viewtree/testing/evaluationtest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;

class CommonAttributesTest : public EvaluationTest {
 protected:
  // The category's attributes: a text, a multiple integer, an object and a
  // text that versions may change.
  static CJuxValueArray Attributes() {
    return CJuxValueArray::FromValue(
        Objects({Documents::kTitle, Documents::kPages, Documents::kOwner, Documents::kNote}));
  }
  void Select(const CJuxValue& objects) { SetVariable("sys_selobjects", objects); }
  void PermitMultipleValues(bool permitted) {
    ASSERT_EQ(context_.transaction.SetVariableValue(*JuxRef_TxVarControls(), 60, *JuxRef_Boolean(),
                                                    JuxLib::CJuxBoolean::FromBool(permitted)),
              S_OK);
  }
  std::vector<ObjectId> Common(const CJuxValue& category) {
    CJuxValueArray common = CJuxValueArray::FromValue(Text("stale"));
    EXPECT_EQ(CollectCommonCategoryAttributes(context_, category, Attributes(), common), S_OK);
    std::vector<ObjectId> ids;
    for (std::uint32_t i = 0; i < common.GetCount(); ++i) {
      ids.push_back(JuxLib::CJuxObject::FromValue(common[i]).GetID());
    }
    return ids;
  }
  bool Kept(const char* name) const {
    CJuxValue value;
    return SUCCEEDED(context_.GetVariable(name, &value)) && JuxLib::HasValue(value);
  }
};

TEST_F(CommonAttributesTest, EverySelectedObjectMustAllowTheAttribute) {
  const CJuxValue letter_version =
      JuxLib::Store::Get().MakeObject(JuxLib::ObjectKey{Documents::kLetterObject, 1});
  CJuxValueArray with_version = CJuxValueArray::FromValue(Objects({kOne, kFive}));
  ASSERT_EQ(with_version.Append(letter_version), S_OK);
  const struct {
    const char* what;
    CJuxValue selection;
    bool permitted;
    std::vector<ObjectId> common;
  } cases[] = {
      {"a multiple attribute without the permission",
       Objects({kOne, kFive}),
       false,
       {Documents::kTitle, Documents::kOwner, Documents::kNote}},
      {"with the permission",
       Objects({kOne, kNine}),
       true,
       {Documents::kTitle, Documents::kPages, Documents::kOwner, Documents::kNote}},
      {"a version refuses what versions keep", with_version, false, {Documents::kNote}},
      {"an object without the attributes", Objects({kOne, Documents::kFolderObject}), true, {}},
  };
  for (const auto& c : cases) {
    Select(c.selection);
    PermitMultipleValues(c.permitted);
    EXPECT_EQ(Common(Object(Documents::kDocument)), c.common) << c.what;
  }
}

TEST_F(CommonAttributesTest, ARepeatAnswersTheKeptAnswerAndOneObjectAsksNothing) {
  Select(Objects({kOne}));
  EXPECT_TRUE(Common(Object(Documents::kDocument)).empty());
  EXPECT_FALSE(Kept("commoncategory")) << "one object touches nothing";

  Select(Objects({kOne, kFive}));
  PermitMultipleValues(true);
  const std::vector<ObjectId> first = Common(Object(Documents::kDocument));
  ASSERT_EQ(first.size(), 4u);
  PermitMultipleValues(false);
  EXPECT_EQ(Common(Object(Documents::kDocument)), first) << "the kept answer";
  EXPECT_TRUE(Kept("commoncategoryattributes"));

  Select(Objects({kOne, kNine}));
  EXPECT_EQ(Common(Object(Documents::kDocument)).size(), 3u) << "another selection asks again";
  PermitMultipleValues(true);
  EXPECT_EQ(Common(Object(Documents::kLetter)).size(), 4u) << "another category asks again";
}

}  // namespace
