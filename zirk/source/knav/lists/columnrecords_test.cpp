// The column records: a new column, and the view-kind entries found, read
// and set by their kind.
#include "lists/columnrecords.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/testing/metamodel.h"

#include <gtest/gtest.h>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;

class ColumnRecordsTest : public ::testing::Test {
 protected:
  // LoadEngineModel reports through fatal assertions, which leave just the function they stand in;
  // the wrapper makes such a failure end SetUp too.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(JuxLib::Testing::LoadEngineModel()); }

  // Makes an entry through SetViewKind, so the search and read tests below also cover the
  // one-element list that the setter writes.
  static CJuxAggregate Entry(const CJuxValue& kind) {
    auto entry = CJuxAggregate::Create(*JuxRef_displaymodes());
    EXPECT_EQ(SetViewKind(entry, kind), S_OK);
    return entry;
  }
};

TEST_F(ColumnRecordsTest, ANewColumnIsAnEmptyColumnSetting) {
  const CJuxAggregate column = CreateListColumn();
  EXPECT_EQ(column.GetTypeDefinition(), *JuxRef_ColumnSetting());
  EXPECT_EQ(column.GetAttribute(*JuxRef_columnpath()).GetValueCount(), 0u);
}

struct FindCase {
  const char* what;
  std::int64_t kind;
  std::int64_t index;  // -7: left as it was
};

TEST_F(ColumnRecordsTest, ViewKindEntriesAreFoundByTheirKindAsAnInteger) {
  JuxLib::CJuxValueArray entries;
  ASSERT_EQ(entries.Append(Entry(JuxLib::CJuxEnum::FromInt64(6))), S_OK);
  // The kind goes in as a boolean while the search asks with an integer; the expected match at
  // index 1 shows that both sides are compared as integers.
  ASSERT_EQ(entries.Append(Entry(JuxLib::CJuxBoolean::FromBool(1))), S_OK);
  ASSERT_EQ(entries.Append(Entry(JuxLib::CJuxEnum::FromInt64(6))), S_OK);
  const FindCase cases[] = {
      {"the first of two", 6, 0},
      {"a kind given as true is kept and found as 1", 1, 1},
      {"none of that kind", 2, -7},
  };
  for (const FindCase& c : cases) {
    // -7 is no position and no usual not-found value, so an index the search left alone is told
    // from one it wrote, be it 0 or -1.
    std::int64_t index = -7;
    const CJuxAggregate found =
        FindViewKindEntry(entries, JuxLib::CJuxInteger::FromInt64(c.kind), &index);
    EXPECT_EQ(index, c.index) << c.what;
    EXPECT_EQ(JuxLib::HasValue(found), c.index >= 0) << c.what;
  }
  std::int64_t index = -7;
  EXPECT_FALSE(JuxLib::HasValue(
      FindViewKindEntry(JuxLib::CJuxValueArray(), JuxLib::CJuxEnum::FromInt64(1), &index)));
  EXPECT_EQ(index, -7) << "an empty list";
  EXPECT_TRUE(
      JuxLib::HasValue(FindViewKindEntry(entries, JuxLib::CJuxEnum::FromInt64(6), nullptr)));
}

TEST_F(ColumnRecordsTest, AnEntrysKindAndSelectedMarkAreOneElementLists) {
  // The kind is written as the integer 7 and must come back tagged as an enumeration, which shows
  // that GetViewKind converts whatever number type was stored.
  CJuxAggregate entry = Entry(JuxLib::CJuxInteger::FromInt64(7));
  const CJuxValue kind = GetViewKind(entry);
  EXPECT_EQ(kind.GetTag(), JuxLib::JuxTag::kEnum);
  EXPECT_EQ(kind.ToInteger(), 7);
  EXPECT_EQ(SetViewKindSelected(entry, JuxLib::CJuxBoolean::FromBool(1)), S_OK);
  EXPECT_EQ(entry.GetAttribute(*JuxRef_modeselected()).GetValueCount(), 1u);
  EXPECT_TRUE(entry.GetAttributeValue(*JuxRef_modeselected(), 0).ToBoolean());
  // A fresh entry has no kind, and the answer must be blank and not an enumeration of 0.
  EXPECT_FALSE(JuxLib::HasValue(GetViewKind(CJuxAggregate::Create(*JuxRef_displaymodes()))));
  auto column = CreateListColumn();
  EXPECT_EQ(
      column.SetAttributeValue(*JuxRef_criterioncondition(), JuxLib::CJuxString::FromCStr("> 3")),
      S_OK);
  EXPECT_EQ(JuxLib::CJuxString::ToString(AggregateGetString_criterioncondition(column)), "> 3");
  // A second, new column has no condition, so the text read above belongs to the one record and is
  // not a default of the type.
  EXPECT_FALSE(JuxLib::HasValue(AggregateGetString_criterioncondition(CreateListColumn())));
}

}  // namespace
