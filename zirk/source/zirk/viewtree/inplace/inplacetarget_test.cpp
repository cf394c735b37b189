/*
 * Checks where ResolveInplaceTarget ends up for different attribute paths. SetUp gives documents
 * an aggregate attribute and makes a new reply the owner of the letter object, so a path through
 * the owner leads from one to the other. Resolve builds an item from a path, runs the call from
 * the letter object and leaves the result code in `result_`.
 */
#include "viewtree/inplace/inplacetarget.h"

#include "h/juxrefs.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "viewtree/item/item.h"
#include "viewtree/testing/viewtreetest.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

using JuxLib::CJuxObject;
using JuxLib::ObjectId;
using JuxLib::Testing::Documents;

constexpr ObjectId kReply = JuxLib::MakeId(500, 7701);
constexpr ObjectId kLines = JuxLib::MakeId(500, 7702);
constexpr ObjectId kLineType = JuxLib::MakeId(500, 7703);

class InplaceTargetTest : public ViewTreeTest {
 protected:
  void SetUp() override {
    ViewTreeTest::SetUp();
    LoadEngineModel();
    JuxLib::ModelBuilder b;
    b.SetEntry("reply");
    b.AggregateType(kLineType, "line", {Documents::kTitle});
    b.Attribute(kLines, "lines", JuxLib::Meta::kAggregateAttribute, kLineType, true);
    b.AddClassAttributes(Documents::kDocument, {kLines});
    b.Object(kReply, Documents::kLetter, "reply");
    // The reply itself gets no owner, so a path with two owner steps breaks at the second.
    b.Set(Documents::kLetterObject, Documents::kOwner, Object(kReply));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  InplaceTarget Resolve(std::initializer_list<ObjectId> path, bool force = false) {
    Item item(Item::kColumnKind, 0);
    // The item's own definition is the first of the path, which is why the forced path owner,
    // title expects owner as its attribute.
    item.definition = Object(*path.begin());
    item.multiple = multiple_;
    for (ObjectId definition : path) item.attribute_path.definitions.Append(Object(definition));
    InplaceTarget target;
    target.object = Object(Documents::kLetterObject);
    result_ = ResolveInplaceTarget(item, context_, target, force);
    // Holds for failures too, since the definitions are copied before anything is checked.
    EXPECT_EQ(target.definitions.GetCount(), path.size());
    return target;
  }

  bool multiple_ = false;
  // Starts as a failure so that S_OK can only come from a call.
  HRESULT result_ = E_FAIL;
};

TEST_F(InplaceTargetTest, ObjectStepsLeadToTheObjectThatHoldsTheAttribute) {
  struct Case {
    const char* what;
    // The arrays behind these lists live as long as `cases`, which they initialize directly; a
    // copy of a Case kept longer would refer to dead storage.
    std::initializer_list<ObjectId> path;
    bool force;
    bool multiple;
    ObjectId attribute;
    ObjectId object;
    bool aggregate;
  };
  const Case cases[] = {
      {"one definition",
       {Documents::kTitle},
       false,
       false,
       Documents::kTitle,
       Documents::kLetterObject,
       false},
      {"one multiple definition",
       {Documents::kTitle},
       false,
       true,
       Documents::kTitle,
       Documents::kLetterObject,
       true},
      {"one aggregate definition", {kLines}, false, false, kLines, Documents::kLetterObject, true},
      {"a forced path",
       {Documents::kOwner, Documents::kTitle},
       true,
       false,
       Documents::kOwner,
       Documents::kLetterObject,
       false},
      {"an object step",
       {Documents::kOwner, Documents::kTitle},
       false,
       false,
       Documents::kTitle,
       kReply,
       false},
      {"an aggregate in the path",
       {kLines, Documents::kTitle},
       false,
       false,
       kLines,
       Documents::kLetterObject,
       true},
      {"an object step to an aggregate",
       {Documents::kOwner, kLines, Documents::kTitle},
       false,
       false,
       kLines,
       kReply,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    multiple_ = c.multiple;
    const InplaceTarget target = Resolve(c.path, c.force);
    EXPECT_EQ(result_, S_OK);
    EXPECT_EQ(target.attribute_definition, Object(c.attribute));
    EXPECT_EQ(target.object, Object(c.object));
    EXPECT_EQ(target.aggregate, c.aggregate);
  }
}

TEST_F(InplaceTargetTest, TheSingleAggregateAttributeIsNeverEditedAsAWhole) {
  // Being multiple would make another definition a whole-value edit, so this shows that the
  // exclusion wins.
  multiple_ = true;
  const InplaceTarget target = Resolve({JuxId_SingleAggregateAttribute});
  EXPECT_EQ(result_, S_OK);
  EXPECT_FALSE(target.aggregate);
}

TEST_F(InplaceTargetTest, AnObjectStepThatFindsNoneNamesBothDefinitions) {
  // The first owner leads to the reply, whose owner is blank. The second step therefore fails with
  // title as the next definition and owner as this one, giving "title: owner" in the text, and the
  // object stays at the reply.
  const InplaceTarget target = Resolve({Documents::kOwner, Documents::kOwner, Documents::kTitle});
  EXPECT_TRUE(FAILED(result_));
  EXPECT_EQ(target.object, Object(kReply)) << "the last step reached";
  const JuxLib::KernelError& error = JuxLib::GetKernelError();
  EXPECT_EQ(error.error, JuxId_ErrInplacePathBroken);
  const std::string& text = error.text;
  EXPECT_NE(text.find("title: owner"), std::string::npos)
      << "the next one, then this one: " << text;
}

}  // namespace
