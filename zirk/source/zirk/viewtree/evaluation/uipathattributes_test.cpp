// The flat attribute path of a UI path.
#include "viewtree/evaluation/uipathattributes.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;

constexpr ObjectId kUIPathType = MakeId(1001, 32340);
constexpr ObjectId kElementType = MakeId(1001, 32341);
constexpr ObjectId kSingle = MakeId(500, 7200);
constexpr ObjectId kMultiple = MakeId(500, 7201);
constexpr ObjectId kAggregate = MakeId(500, 7202);

JuxLib::CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }

// Builds UI paths from three attributes that differ in how they move the position: a single one
// leaves it, a multi-valued and an aggregate one advance it.
class UIPathAttributesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure inside the loader ends only the loader; the macro makes it end SetUp as
    // well.
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadEngineModel());
    JuxLib::ModelBuilder b;
    b.Attribute(kSingle, "single", JuxLib::Meta::kStringAttribute, JuxLib::Meta::Sys(11));
    // The trailing true makes this the multi-valued attribute, the one kind whose index is read
    // from the list.
    b.Attribute(kMultiple, "multiple", JuxLib::Meta::kIntegerAttribute, JuxLib::Meta::Sys(14),
                true);
    b.Attribute(kAggregate, "aggregate", JuxLib::Meta::kAggregateAttribute, kElementType);
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // A UI path aggregate whose elements follow `steps` (definition, flag).
  static CJuxValue Part(std::initializer_list<std::pair<ObjectId, bool>> steps) {
    CJuxValueArray elements;
    for (const auto& [definition, flag] : steps) {
      CJuxAggregate element = CJuxAggregate::Create(Object(kElementType));
      element.SetAttributeValue(Object(JuxId_pathattribute), Object(definition));
      element.SetAttributeValue(Object(JuxId_pathflag), JuxLib::CJuxBoolean::FromBool(flag));
      elements.Append(element);
    }
    CJuxAggregate part = CJuxAggregate::Create(Object(kUIPathType));
    // Without steps this stores an empty list, so the part adds no entry but still advances the
    // position by one.
    part.SetAttribute(Object(JuxId_pathelements), elements);
    return part;
  }
};

TEST_F(UIPathAttributesTest, MultiValuedElementsReadTheirPositionOfTheIndexList) {
  CJuxValueArray ui_path;
  ui_path.Append(Part({{kSingle, true}, {kMultiple, false}}));      // positions 1, then 2
  ui_path.Append(Part({}));                                         // 3
  ui_path.Append(Part({{kAggregate, false}, {kMultiple, false}}));  // 4 and 5, then 6
  ui_path.Append(Part({{kMultiple, false}}));                       // 7: past the list
  CJuxValueArray indices;
  // Entry i - 100 holds i, so a result names the position it was read from: 101 came from position
  // 1 and 105 from position 5.
  for (std::int64_t i = 100; i < 106; ++i) indices.Append(JuxLib::CJuxInteger::FromInt64(i));

  CJuxValueArray definitions;
  CJuxValueArray flat_indices;
  CJuxValueArray flags;
  GetAttributePathFromUIPath(JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew), ui_path,
                             indices, definitions, flat_indices, flags);

  // The aggregate step keeps index 0 although it takes a position of its own, and the last step
  // keeps 0 because position 7 lies past the six entries.
  const struct {
    ObjectId definition;
    std::int64_t index;
    bool flag;
  } expected[] = {{kSingle, 0, true},
                  {kMultiple, 101, false},
                  {kAggregate, 0, false},
                  {kMultiple, 105, false},
                  {kMultiple, 0, false}};
  // The counts must agree before the loop reads the lists by index.
  ASSERT_EQ(definitions.GetCount(), std::size(expected));
  ASSERT_EQ(flat_indices.GetCount(), std::size(expected));
  ASSERT_EQ(flags.GetCount(), std::size(expected));
  for (std::uint32_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(JuxLib::CJuxObject::FromValue(definitions[i]).GetID(), expected[i].definition) << i;
    EXPECT_EQ(flat_indices[i].ToInteger(), expected[i].index) << i;
    EXPECT_EQ(JuxLib::CJuxBoolean::FromValue(flags[i]).ToBoolean(), expected[i].flag) << i;
  }
}

// The indices are a plain empty value here, not an empty list; with no path part the loop body is
// not entered, so no index is looked up.
TEST_F(UIPathAttributesTest, AnEmptyPathAppendsNothing) {
  CJuxValueArray definitions;
  CJuxValueArray flat_indices;
  CJuxValueArray flags;
  GetAttributePathFromUIPath(JuxLib::CJuxTransaction(JuxLib::CJuxTransaction::kCreateNew),
                             CJuxValueArray(), CJuxValue(), definitions, flat_indices, flags);
  EXPECT_EQ(definitions.GetCount(), 0u);
  EXPECT_EQ(flat_indices.GetCount(), 0u);
  EXPECT_EQ(flags.GetCount(), 0u);
}

}  // namespace
