/*
 * Builds UI paths from attribute paths and inspects the aggregates that result. The fixture loads
 * the engine model and adds two attributes to serve as path definitions. One test reads a complete
 * path back through GetAttributePathFromUIPath, the other checks what is left after an element
 * fails.
 */
#include "viewtree/inplace/uipath.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "language/texts/attributepath.h"
#include "viewtree/evaluation/uipathattributes.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxBoolean;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::ObjectId;

// The ids of the two attributes that SetUp defines; the tests refer to them through Object, which
// works on the global store.
constexpr ObjectId kName = JuxLib::MakeId(500, 7801);
constexpr ObjectId kCount = JuxLib::MakeId(500, 7802);

JuxLib::CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

class UIPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine model comes first, because the attributes below are built on its meta types. A
    // fatal failure in loading ends the set-up here.
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadEngineModel());
    JuxLib::ModelBuilder b;
    b.Attribute(kName, "name", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11));
    b.Attribute(kCount, "count", JuxLib::Meta::kIntegerAttribute, JuxLib::Meta::Sys(14));
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }
};

TEST_F(UIPathTest, TheBuiltPathReadsBackAsItsDefinitionsAndFlags) {
  AttributePath path;
  path.definitions.Append(Object(kName));
  path.definitions.Append(Object(kCount));
  // The same attribute appears a second time, so the test also shows that repeated definitions
  // stay separate elements in their order.
  path.definitions.Append(Object(kName));
  path.flags.Append(CJuxBoolean::FromBool(true));
  path.flags.Append(CJuxBoolean::FromBool(false));  // the third has none
  CJuxValue out;
  ASSERT_EQ(BuildUIPath(path, "row 3", true, out), S_OK);

  const CJuxAggregate ui_path = CJuxAggregate::FromValue(out);
  EXPECT_EQ(ui_path.GetTypeDefinition(), Object(JuxId_UIPath));
  EXPECT_STREQ(JuxLib::CJuxString::GetChars(ui_path.GetAttributeValue(*JuxRef_itemname(), 0)),
               "row 3");
  EXPECT_TRUE(ui_path.GetAttributeValue(*JuxRef_uipathflag(), 0).ToBoolean());

  CJuxValueArray definitions;
  CJuxValueArray indices;
  CJuxValueArray flags;
  // Reading through the function for the opposite direction checks that both sides agree on where
  // definitions and flags are kept.
  GetAttributePathFromUIPath(JuxLib::CJuxTransaction(), CJuxValueArray::FromAggregate(out),
                             CJuxValueArray(), definitions, indices, flags);
  EXPECT_EQ(definitions, path.definitions);
  // Three flags come back although two were given: the blank one of the third element still takes
  // its place and reads as false.
  ASSERT_EQ(flags.GetCount(), 3u);
  EXPECT_TRUE(flags[0].ToBoolean());
  EXPECT_FALSE(flags[1].ToBoolean());
  EXPECT_FALSE(flags[2].ToBoolean());
}

TEST_F(UIPathTest, TheFirstElementThatCannotBeMadeEndsThePath) {
  AttributePath path;
  path.definitions.Append(Object(kName));
  // A string is no attribute, so setting it as the definition of the second element fails.
  path.definitions.Append(JuxLib::CJuxString::FromCStr("no attribute"));
  path.definitions.Append(Object(kCount));
  CJuxValue out;
  EXPECT_TRUE(FAILED(BuildUIPath(path, "", false, out)));
  const CJuxAggregate ui_path = CJuxAggregate::FromValue(out);
  // The one element left is the first: the second failed before it was attached, and the third was
  // not tried although its definition is valid.
  EXPECT_EQ(ui_path.GetAttribute(*JuxRef_pathelements()).GetValueCount(), 1u);
}

}  // namespace
