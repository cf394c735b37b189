#include "juxlib/accessactions.h"

#include "h/juxvaluearray.h"
#include "juxlib/metamodel.h"
#include "juxlib/testing/documents.h"

#include <gtest/gtest.h>

#include <vector>

namespace JuxLib {
namespace {

using Testing::Documents;

CJuxObject Obj(ObjectId id) { return Store::Get().MakeObject(id); }

// A right that no grant of the documents model gives.
constexpr ObjectId kRightManage = Meta::Sys(1911);

class KeepHeldAccessTypesTest : public ::testing::Test {
 protected:
  void SetUp() override { Documents::Load(); }

  // The action on `receiver` for `object` (0: unset), asking about
  // change, manage and read in that order; the ids left in the list.
  std::vector<ObjectId> Held(ObjectId receiver, ObjectId object) {
    CJuxValue target = object != 0 ? CJuxValue(Obj(object)) : CJuxValue();
    CJuxValue kind = CJuxEnum::FromInt64(2);
    const CJuxValue asked[] = {Obj(Meta::kRightChange), Obj(kRightManage), Obj(Meta::kRightRead)};
    CJuxValue types = CJuxValueArray::FromObjects(asked, 3);
    CJuxValue* arguments[] = {&target, &kind, &types};
    EXPECT_EQ(Obj(receiver).CallActionEx(tx_, Obj(kActionKeepHeldAccessTypes), 3, 0b100, arguments),
              S_OK);
    std::vector<ObjectId> ids;
    for (std::uint32_t i = 0; i < types.GetValueCount(); ++i) {
      CJuxObject type;
      EXPECT_EQ(S_OK, type.Assign(CJuxValueArray::GetData(types)[i]));
      ids.push_back(type.GetID());
    }
    return ids;
  }

  CJuxTransaction tx_{CJuxTransaction::kCreateNew};
};

TEST_F(KeepHeldAccessTypesTest, LeavesTheTypesTheUserHoldsInTheirOrder) {
  struct Case {
    ObjectId receiver;
    ObjectId object;
    std::vector<ObjectId> held;
  };
  const Case cases[] = {
      {Documents::kAnna, Documents::kLetterObject, {Meta::kRightChange, Meta::kRightRead}},
      {Documents::kBob, Documents::kLetterObject, {}},
      // No grant governs the folder: it is open to everyone.
      {Documents::kBob,
       Documents::kFolderObject,
       {Meta::kRightChange, kRightManage, Meta::kRightRead}},
      {Documents::kAnna, 0, {}},
      {Documents::kLetterObject, Documents::kLetterObject, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "receiver " << c.receiver << ", object " << c.object);
    EXPECT_EQ(Held(c.receiver, c.object), c.held);
  }
}

}  // namespace
}  // namespace JuxLib
