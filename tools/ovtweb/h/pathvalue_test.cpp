#include "h/pathvalue.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/testing/texts.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using JuxLib::Testing::Texts;

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::MakeId;
using JuxLib::ObjectId;

constexpr ObjectId kUIPathType = MakeId(1001, 32340);
constexpr ObjectId kElementType = MakeId(1001, 32341);
constexpr ObjectId kHolderClass = MakeId(500, 7300);
constexpr ObjectId kName = MakeId(500, 7301);     // string
constexpr ObjectId kTags = MakeId(500, 7302);     // strings
constexpr ObjectId kAddress = MakeId(500, 7303);  // aggregate
constexpr ObjectId kPartner = MakeId(500, 7304);  // object
constexpr ObjectId kLines = MakeId(500, 7305);    // aggregates
constexpr ObjectId kAddressType = MakeId(500, 7306);
constexpr ObjectId kCity = MakeId(500, 7307);  // string, in the aggregate
constexpr ObjectId kFirst = MakeId(500, 7310);
constexpr ObjectId kSecond = MakeId(500, 7311);

JuxLib::CJuxObject Object(ObjectId id) { return JuxLib::Store::Get().MakeObject(id); }
CJuxValue Text(const char* text) { return JuxLib::CJuxString::FromCStr(text); }
CJuxValue Texts(std::initializer_list<const char*> texts) {
  CJuxValueArray list;
  for (const char* text : texts) EXPECT_EQ(S_OK, list.Append(Text(text)));
  return list;
}
CJuxValue Integers(std::initializer_list<std::int64_t> numbers) {
  CJuxValueArray list;
  for (std::int64_t number : numbers)
    EXPECT_EQ(S_OK, list.Append(JuxLib::CJuxInteger::FromInt64(number)));
  return list;
}
using Strs = std::vector<std::string>;

class PathValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadEngineModel());
    namespace Meta = JuxLib::Meta;
    JuxLib::ModelBuilder b;
    b.Attribute(kName, "name", Meta::kStringAttribute, Meta::Sys(11));
    b.Attribute(kTags, "tags", Meta::kStringAttribute, Meta::Sys(11), true);
    b.Attribute(kCity, "city", Meta::kStringAttribute, Meta::Sys(11));
    b.AggregateType(kAddressType, "Address", {kCity});
    b.Attribute(kAddress, "address", Meta::kAggregateAttribute, kAddressType);
    b.Attribute(kLines, "lines", Meta::kAggregateAttribute, kAddressType, true);
    b.Attribute(kPartner, "partner", Meta::kObjectAttribute);
    b.Class(kHolderClass, "Holder", {Meta::kObject}, {kName, kTags, kAddress, kPartner, kLines});
    b.Object(kFirst, kHolderClass);
    b.Object(kSecond, kHolderClass);
    ASSERT_TRUE(b.Commit()) << b.GetError();
    JuxLib::ActionRegistry::Get().Script(JuxId_PrepareChange,
                                         [](JuxLib::ActionContext&) { return S_OK; });
  }
  void TearDown() override { JuxLib::ActionRegistry::Get().Reset(); }

  // A UI path aggregate whose elements follow `definitions`.
  static CJuxValue Part(std::initializer_list<ObjectId> definitions) {
    CJuxValueArray elements;
    for (ObjectId definition : definitions) {
      CJuxAggregate element = CJuxAggregate::Create(Object(kElementType));
      EXPECT_EQ(S_OK, element.SetAttributeValue(Object(JuxId_pathattribute), Object(definition)));
      EXPECT_EQ(S_OK, elements.Append(element));
    }
    CJuxAggregate part = CJuxAggregate::Create(Object(kUIPathType));
    EXPECT_EQ(S_OK, part.SetAttribute(Object(JuxId_pathelements), elements));
    return part;
  }
  static CJuxValue Path(std::initializer_list<CJuxValue> parts) {
    CJuxValueArray path;
    for (const CJuxValue& part : parts) EXPECT_EQ(S_OK, path.Append(part));
    return path;
  }

  HRESULT Get(const CJuxValue& start, const CJuxValue& path, const CJuxValue& indices,
              CJuxValue& result, bool* equal = nullptr) {
    CJuxValue equal_flag;
    const HRESULT hr =
        GetValueByUIPath(transaction_, start, result, path, indices, 0, 0, equal_flag, nullptr);
    if (equal != nullptr) *equal = equal_flag.GetBooleanOr(false);
    return hr;
  }
  HRESULT Set(CJuxValue& start, const CJuxValue& path, const CJuxValue& indices,
              const CJuxValue& values, bool replace) {
    return SetPathValue(transaction_, start, values, path, indices, replace, 0, 0);
  }
  Strs Attribute(ObjectId object, ObjectId attribute) {
    return Texts(Object(object).GetAttribute(transaction_, Object(attribute)));
  }

  JuxLib::CJuxTransaction transaction_{JuxLib::CJuxTransaction::kCreateNew};
};

TEST_F(PathValueTest, ASingleValuedEndIsReadAndReplacedWhole) {
  CJuxValue first = Object(kFirst);
  for (bool replace : {false, true}) {
    ASSERT_EQ(Set(first, Path({Part({kName})}), CJuxValue(), Texts({"Anna"}), replace), S_OK);
    EXPECT_EQ(Attribute(kFirst, kName), Strs{"Anna"}) << replace;
  }
  CJuxValue result;
  EXPECT_EQ(Get(first, Path({Part({kName})}), CJuxValue(), result), S_OK);
  EXPECT_EQ(Texts(result), Strs{"Anna"});
}

TEST_F(PathValueTest, AMultiValuedEndWithoutAnIndexAppendsOrReplaces) {
  const struct {
    bool replace;
    Strs expected;
  } cases[] = {{false, {"a", "b", "c", "d"}}, {true, {"c", "d"}}};
  for (const auto& c : cases) {
    CJuxValue first = Object(kFirst);
    ASSERT_EQ(Object(kFirst).SetAttribute(transaction_, Object(kTags), Texts({"a", "b"})), S_OK);
    EXPECT_EQ(Set(first, Path({Part({kTags})}), Integers({0}), Texts({"c", "d"}), c.replace), S_OK);
    EXPECT_EQ(Attribute(kFirst, kTags), c.expected) << c.replace;
  }
}

TEST_F(PathValueTest, AnIndexAtPositionOneAddressesOneValue) {
  CJuxValue first = Object(kFirst);
  ASSERT_EQ(Object(kFirst).SetAttribute(transaction_, Object(kTags), Texts({"a", "b", "c", "d"})),
            S_OK);
  const CJuxValue indices = Integers({0, 2});
  EXPECT_EQ(Set(first, Path({Part({kTags})}), indices, Texts({"C"}), true), S_OK);
  EXPECT_EQ(Attribute(kFirst, kTags), (Strs{"a", "b", "C", "d"}));
  CJuxValue result;
  bool equal = false;
  EXPECT_EQ(Get(first, Path({Part({kTags})}), indices, result, &equal), S_OK);
  EXPECT_EQ(Texts(result), Strs{"C"});
  EXPECT_TRUE(equal) << "the one value read";
}

TEST_F(PathValueTest, AMissingAggregateReadsNothingAndIsCreatedWhenStored) {
  CJuxValue first = Object(kFirst);
  const CJuxValue path = Path({Part({kAddress, kCity})});
  CJuxValue result = Texts({"as prepared"});
  EXPECT_EQ(Get(first, path, CJuxValue(), result), S_OK);
  EXPECT_EQ(Texts(result), Strs{"as prepared"});

  EXPECT_EQ(Set(first, path, CJuxValue(), Texts({"Graz"}), false), S_OK);
  const CJuxValue address = Object(kFirst).GetAttributeValue(transaction_, Object(kAddress), 0);
  ASSERT_EQ(address.GetTag(), JuxLib::JuxTag::kAggregate) << "written back into the object";
  EXPECT_EQ(Texts(CJuxAggregate::FromValue(address).GetAttribute(Object(kCity))), Strs{"Graz"});
  EXPECT_EQ(Get(first, path, CJuxValue(), result), S_OK);
  EXPECT_EQ(Texts(result), Strs{"Graz"});
}

TEST_F(PathValueTest, ARowOfAListOfAggregatesIsChangedInItsHolder) {
  CJuxAggregate line = CJuxAggregate::Create(Object(kLines));
  ASSERT_EQ(S_OK, line.SetAttribute(Object(kCity), Texts({"Linz"})));
  CJuxValueArray lines;
  ASSERT_EQ(S_OK, lines.Append(line));
  ASSERT_EQ(S_OK, lines.Append(line));
  ASSERT_EQ(Object(kFirst).SetAttribute(transaction_, Object(kLines), lines), S_OK);
  CJuxValue first = Object(kFirst);
  // Row 1 of the lines, then the city of that row.
  const CJuxValue path = Path({Part({kLines}), Part({kCity})});
  EXPECT_EQ(Set(first, path, Integers({0, 1}), Texts({"Wels"}), false), S_OK);
  const CJuxValue stored = Object(kFirst).GetAttribute(transaction_, Object(kLines));
  ASSERT_EQ(stored.GetValueCount(), 2u);
  const auto city = [&](std::uint32_t row) {
    return Texts(
        CJuxAggregate::FromValue(CJuxValueArray::GetData(stored)[row]).GetAttribute(Object(kCity)));
  };
  EXPECT_EQ(city(0), Strs{"Linz"});
  EXPECT_EQ(city(1), Strs{"Wels"});
}

TEST_F(PathValueTest, ObjectsOnThePathArePreparedDeeperFirst) {
  ASSERT_EQ(Object(kFirst).SetAttribute(transaction_, Object(kPartner),
                                        JuxLib::ModelBuilder::ObjectList({kSecond})),
            S_OK);
  CJuxValue first = Object(kFirst);
  EXPECT_EQ(Set(first, Path({Part({kPartner, kName})}), CJuxValue(), Texts({"Berta"}), true), S_OK);
  EXPECT_EQ(Attribute(kSecond, kName), Strs{"Berta"});
  const auto calls = JuxLib::ActionRegistry::Get().GetCalls(JuxId_PrepareChange);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].target.GetID(), kSecond);
  EXPECT_EQ(calls[1].target.GetID(), kFirst);
  ASSERT_EQ(calls[0].arguments.size(), 6u);
  EXPECT_TRUE(calls[0].arguments[0].ToBoolean());
  EXPECT_TRUE(calls[0].arguments[1].ToBoolean());
  EXPECT_FALSE(JuxLib::HasValue(calls[0].arguments[2]));
}

TEST_F(PathValueTest, APathNamingNoAttributeReadsAndWritesNothing) {
  CJuxAggregate no_definition = CJuxAggregate::Create(Object(kElementType));
  CJuxAggregate holds_nothing = CJuxAggregate::Create(Object(kUIPathType));
  ASSERT_EQ(S_OK, holds_nothing.SetAttribute(Object(JuxId_pathelements),
                                             CJuxValueArray::FromAggregate(no_definition)));
  const struct {
    const char* what;
    CJuxValue path;
  } cases[] = {{"an empty path aggregate", Path({Part({})})},
               {"an element without definition", Path({holds_nothing})},
               {"an empty path", CJuxValueArray()},
               {"a second empty path aggregate", Path({Part({kPartner}), Part({})})}};
  ASSERT_EQ(Object(kFirst).SetAttribute(transaction_, Object(kPartner),
                                        JuxLib::ModelBuilder::ObjectList({kSecond})),
            S_OK);
  for (const auto& c : cases) {
    CJuxValue first = Object(kFirst);
    EXPECT_EQ(Set(first, c.path, CJuxValue(), Texts({"x"}), true), OLE_E_BLANK) << c.what;
    CJuxValue result = Texts({"as prepared"});
    EXPECT_EQ(Get(first, c.path, CJuxValue(), result), OLE_E_BLANK) << c.what;
    EXPECT_EQ(Texts(result), Strs{"as prepared"}) << c.what;
  }
  EXPECT_EQ(Attribute(kFirst, kName), Strs{});
  EXPECT_EQ(Attribute(kSecond, kName), Strs{});
  EXPECT_EQ(Attribute(kFirst, kPartner).size(), 1u);
}

}  // namespace
