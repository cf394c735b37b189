#include "juxlib/juxtoolsmenus.h"

#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/testing/standardmenus.h"

#include <gtest/gtest.h>

namespace JuxTools {
namespace {

using namespace JuxLib;

constexpr ObjectId kBase = MakeId(500, 7520);
constexpr ObjectId kDerived = MakeId(500, 7521);
constexpr ObjectId kItem = MakeId(500, 7522);  // a Derived
constexpr ObjectId kOwnMenu = MakeId(500, 7523);
constexpr ObjectId kBaseMenu = MakeId(500, 7524);
constexpr ObjectId kObjectMenuRef = MakeId(500, 7525);
constexpr ObjectId kSelectionMenuRef = MakeId(500, 7526);
constexpr ObjectId kOtherRef = MakeId(500, 7527);
constexpr ObjectId kMenuClass = MakeId(500, 7528);

CJuxObject Object(ObjectId id) { return Store::Get().MakeObject(id); }

class StandardMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Testing::LoadMetaModel();
    ModelBuilder b;
    b.SetEntry("standardmenus");
    b.Class(kMenuClass, "StandardMenu", {Meta::kComponentObject});
    Testing::AddStandardMenuAttributes(b, kMenuClass);
    b.Class(kBase, "Base", {Meta::kComponentObject});
    b.Class(kDerived, "Derived", {kBase});
    b.Object(kItem, kDerived, "item");
    for (ObjectId id : {kObjectMenuRef, kSelectionMenuRef, kOtherRef}) {
      b.Object(id, Meta::kComponentObject);
    }
    b.Object(kOwnMenu, kMenuClass, "own");
    b.Set(kOwnMenu, kStandardMenuReference, ModelBuilder::ObjectList({kObjectMenuRef}));
    b.Object(kBaseMenu, kMenuClass, "base");
    b.Set(kBaseMenu, kStandardMenuReference, ModelBuilder::ObjectList({kSelectionMenuRef}));
    // The base class answers both references; the derived class one first.
    b.Set(kDerived, kClassStandardMenus, ModelBuilder::ObjectList({kOwnMenu}));
    b.Set(kBase, kClassStandardMenus, ModelBuilder::ObjectList({kOwnMenu, kBaseMenu}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  const CJuxTransaction transaction_{CJuxTransaction::kCreateNew};
};

TEST_F(StandardMenuTest, TheClassChainGivesTheMenuOfTheReference) {
  const struct {
    CJuxValue object;
    ObjectId reference;
    ObjectId menu;  // 0: blank
  } cases[] = {
      {Object(kItem), kObjectMenuRef, kOwnMenu},
      {Object(kItem), kSelectionMenuRef, kBaseMenu},
      {Object(kItem), kOtherRef, 0},
      {Object(kOwnMenu), kObjectMenuRef, 0},  // a class without standard menus
      {CJuxValue(), kObjectMenuRef, 0},
  };
  for (const auto& c : cases) {
    const CJuxObject menu =
        GetCommand(transaction_, c.object, CJuxValue(), Object(c.reference), Object(kOtherRef));
    EXPECT_EQ(HasValue(menu) ? menu.GetID() : 0, c.menu) << c.reference;
  }
  EXPECT_FALSE(HasValue(
      GetCommand(transaction_, Object(kItem), CJuxValue(), CJuxObject(), Object(kOtherRef))));
}

}  // namespace
}  // namespace JuxTools
