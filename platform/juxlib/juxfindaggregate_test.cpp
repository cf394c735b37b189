/*
 * Tests both aggregate searches against small lists whose entries overlap in key, kind or type, so
 * that each expected index depends on one particular rule. The fixture builds two aggregate types
 * in the store, and Make fills in only the fields a case needs.
 */
#include "juxlib/juxfindaggregate.h"

#include "h/juxvaluearray.h"
#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

namespace JuxLib {
namespace {

constexpr ObjectId kKey = MakeId(1, 9901);
constexpr ObjectId kKind = MakeId(1, 9902);
constexpr ObjectId kText = MakeId(1, 9903);
constexpr ObjectId kEntry = MakeId(1, 9904);  // aggregate type: key, kind, text
// Shares its key attribute with kEntry, so a comparison that forgot the type would confuse the
// two.
constexpr ObjectId kOther = MakeId(1, 9905);  // aggregate type: key

class JuxFindAggregateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Testing::LoadMetaModel();
    ModelBuilder b;
    // The attributes are declared ahead of the aggregate types that list them.
    b.Attribute(kKey, "key", Meta::kStringAttribute, Meta::Sys(11));
    b.Attribute(kKind, "kind", Meta::kIntegerAttribute, Meta::Sys(13));
    b.Attribute(kText, "text", Meta::kStringAttribute, Meta::Sys(11));
    b.AggregateType(kEntry, "entry", {kKey, kKind, kText});
    b.AggregateType(kOther, "other", {kKey});
    ASSERT_TRUE(b.Commit()) << b.GetError();
  }

  // An aggregate of `type` with the fields given; a null key or text, or a
  // negative kind, leaves that field unset.
  static CJuxAggregate Make(ObjectId type, const char* key, std::int64_t kind = -1,
                            const char* text = nullptr) {
    CJuxAggregate aggregate = CJuxAggregate::Create(Object(type));
    if (key != nullptr) {
      EXPECT_EQ(S_OK, aggregate.SetAttributeValue(Object(kKey), CJuxString::FromCStr(key)));
    }
    // Zero is a kind that can be set; only a negative number means unset.
    if (kind >= 0) {
      EXPECT_EQ(S_OK, aggregate.SetAttributeValue(Object(kKind), CJuxInteger::FromInt64(kind)));
    }
    if (text != nullptr) {
      EXPECT_EQ(S_OK, aggregate.SetAttributeValue(Object(kText), CJuxString::FromCStr(text)));
    }
    return aggregate;
  }
  static CJuxObject Object(ObjectId id) { return Store::Get().MakeObject(id); }

  const CJuxTransaction transaction_;
};

TEST_F(JuxFindAggregateTest, MatchesTheFieldsTheSearchedAggregateHolds) {
  CJuxValueArray list;
  ASSERT_EQ(S_OK, list.Append(Make(kOther, "a")));
  ASSERT_EQ(S_OK, list.Append(Make(kEntry, "a", 1, "first")));
  ASSERT_EQ(S_OK, list.Append(Make(kEntry, "a", 2, "second")));
  ASSERT_EQ(S_OK, list.Append(Make(kEntry, "b", 2, "third")));

  // The entry at 0 has key "a" but the other type, so a wanted entry "a" is found at 1. Adding
  // kind 2 rules out 1 and gives 2; kind 2 without a key also stops at 2, before the entry at 3.
  // Text "third" occurs only with key "b", so asking for it with "a" gives -1.
  const struct {
    CJuxValue wanted;
    std::int32_t index;
  } cases[] = {
      {Make(kEntry, "a", 2), 2},
      {Make(kEntry, "a"), 1},
      {Make(kEntry, "b"), 3},
      {Make(kEntry, nullptr, 2), 2},
      {Make(kEntry, "a", 2, "third"), -1},
      {Make(kEntry, "c"), -1},
      {Make(kOther, "a"), 0},
      {Make(kOther, "b"), -1},
      {CJuxString::FromCStr("a"), -1},
      {CJuxValue(), -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JuxFindAggregate(list, c.wanted, transaction_), c.index)
        << CJuxString::GetChars(c.wanted.GetAttributeValue(transaction_, Object(kKey)));
  }
}

TEST_F(JuxFindAggregateTest, TheSecondFormFindsOnlyTheSameAggregate) {
  CJuxValueArray list;
  ASSERT_EQ(S_OK, list.Append(Make(kOther, "a")));
  ASSERT_EQ(S_OK, list.Append(Make(kEntry, "a", 1)));
  ASSERT_EQ(S_OK, list.Append(Make(kEntry, "a", 1, "first")));
  // Key "a" with kind 1 stops at 1, but with text "first" it passes over 1, which has no text, and
  // stops at 2. Key "a" alone has fewer fields than either entry and gives -1, where the first
  // form would answer 1.
  const struct {
    CJuxValue wanted;
    std::int32_t index;
  } cases[] = {
      {Make(kEntry, "a", 1, "first"), 2},
      {Make(kEntry, "a", 1), 1},
      {Make(kEntry, "a"), -1},
      {Make(kOther, "a"), 0},
      {Make(kOther, "b"), -1},
      {CJuxValue(), -1},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(JuxFindAggregate2(transaction_, list, cases[i].wanted), cases[i].index) << i;
  }
}

TEST_F(JuxFindAggregateTest, AnyValueCountsAsAList) {
  // A single aggregate is searched as a list of one, hence index 0. The empty array has no element
  // to try, and the empty value holds no aggregate.
  const CJuxAggregate entry = Make(kEntry, "a", 1);
  EXPECT_EQ(JuxFindAggregate(entry, Make(kEntry, "a"), transaction_), 0);
  EXPECT_EQ(JuxFindAggregate(CJuxValueArray(), entry, transaction_), -1);
  EXPECT_EQ(JuxFindAggregate(CJuxValue(), entry, transaction_), -1);
}

}  // namespace
}  // namespace JuxLib
