// Test support for the branches of items: the documents model with the
// engine's model on top, attribute definitions that carry branch
// applications (JUX.1.1.1.22025) and JUX.1.1.1.164, and applications that
// carry captions and icons.
#pragma once

#include "h/juxrefs.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "viewtree/testing/viewtreetest.h"

#include <gtest/gtest.h>

class BranchModelTest : public ViewTreeTest {
 protected:
  static constexpr JuxLib::ObjectId kShop = JuxLib::MakeId(500, 7300);  // an application
  static constexpr JuxLib::ObjectId kShopIcon = JuxLib::MakeId(500, 7301);
  static constexpr JuxLib::ObjectId kOwners = JuxLib::MakeId(500, 7302);  // multiple object

  void SetUp() override {
    ViewTreeTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(LoadEngineModel());
    JuxLib::ModelBuilder b;
    b.AddClassAttributes(JuxLib::Meta::kAttributeDefinition,
                         {JuxId_attrbranchapps, JuxId_attrlisted});
    b.AddClassAttributes(JuxId_WebApplication, {JuxId_objcaption});
    b.Attribute(kOwners, "owners", JuxLib::Meta::kObjectAttribute, JuxLib::Meta::Sys(38), true);
    b.Object(kShop, JuxId_WebApplication, "shop");
    b.Object(kShopIcon, JuxLib::Testing::Documents::kFolder, "shopicon");
    b.Set(kShop, JuxId_objcaption,
          JuxLib::ModelBuilder::LanguageList({{JuxLib::Testing::Documents::kEnglish, " &Shop "}}));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
};
