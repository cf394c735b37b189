/*
 * Compares the component list with complete expected texts, so order, separators and repeats are
 * all checked at once. The fixture adds a component with version 12 and a folder that belongs to
 * it to the shared test documents.
 */
#include "appstate/componentversions.h"

#include "appstate/testing/appstatetest.h"
#include "h/juxvaluearray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AppstateTesting::Documents;
using AppstateTesting::Object;
using JuxLib::CJuxObject;

constexpr JuxLib::ObjectId kVersioned = JuxLib::MakeId(500, 30);  // class with a version
// MakeId(500, 31) appears in the list as the address "JUX.1.500.1.31".
constexpr JuxLib::ObjectId kPart = JuxLib::MakeId(500, 31);       // a component, version 12
constexpr JuxLib::ObjectId kInPart = JuxLib::MakeId(500, 32);     // a folder of kPart

class ComponentVersionsTest : public AppstateTesting::AppStateTest {
 protected:
  void SetUp() override {
    AppStateTest::SetUp();
    JuxLib::ModelBuilder b;
    b.Class(kVersioned, "Versioned", {JuxLib::Meta::kComponentObject}, {JuxId_componentversion});
    b.Object(kPart, kVersioned, "part");
    b.Set(kPart, JuxId_componentversion, JuxLib::CJuxInteger::FromInt64(12));
    b.Object(kInPart, Documents::kFolder, "inpart");
    // This link is what leads from the folder to kPart when the list is built.
    b.Set(kInPart, JuxLib::Meta::kObjComponent, Object(kPart));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(ComponentVersionsTest, ListsEachComponentOnceThenTheDigit) {
  const CJuxObject in_part = Object(kInPart);
  // The folder is in both inputs, and each input has an empty object. The part must still be
  // listed once, at its place from `objects`, and the empty objects must leave neither an entry
  // nor a stray comma.
  const JuxLib::CJuxValue objects[] = {in_part, CJuxObject(), Object(Documents::kFolderObject)};
  const std::vector<CJuxObject> chain = {in_part, CJuxObject()};
  const JuxLib::CJuxString list = BuildComponentVersionList(
      transaction_, chain, JuxLib::CJuxValueArray::FromObjects(objects, 3), 3);
  // The engine's component and TEST carry no version.
  EXPECT_STREQ(list.GetChars(), "JUX.1.1001.1.32400:0,JUX.1.500.1.31:12,JUX.1.500.1.1:0,cd:3");
}

TEST_F(ComponentVersionsTest, WithNothingToAddOnlyTheEngineAndTheDigit) {
  // An empty chain and an empty value leave just the two entries that do not depend on them.
  const JuxLib::CJuxString list =
      BuildComponentVersionList(transaction_, {}, JuxLib::CJuxValue(), 0);
  EXPECT_STREQ(list.GetChars(), "JUX.1.1001.1.32400:0,cd:0");
}

// The comma is written before an entry when the list already has text, so none leads and none
// trails.
TEST(VersionEntryTest, SeparatesEntriesOnly) {
  std::string list;
  AppendVersionEntry(list, "a", "1");
  AppendVersionEntry(list, "b", "2");
  EXPECT_EQ(list, "a:1,b:2");
}

}  // namespace
