/*
 * Checks the index, text and enumeration sorts through the same sequence of Init, Sort and
 * GetSorted, with the expected orders written out in full. Two functions share the name Texts: the
 * one defined here builds a value list from strings, the imported one turns a list back into
 * strings for comparison. A derived sort with a limited supply of items covers the failure path
 * and counts the items still alive.
 */
#include "juxlib/juxtoolssort.h"

#include "juxlib/metamodel.h"
#include "juxlib/modelbuilder.h"
#include "juxlib/store.h"
#include "juxlib/testing/metamodel.h"
#include "juxlib/testing/texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace JuxTools {
namespace {

using JuxLib::Testing::Texts;

using JuxLib::CJuxInteger;
using JuxLib::CJuxString;

CJuxValueArray Texts(const std::vector<std::string>& texts) {
  CJuxValueArray list;
  for (const std::string& text : texts)
    EXPECT_EQ(S_OK, list.Append(CJuxString::FromCStr(text.c_str())));
  return list;
}

CJuxValueArray Integers(const std::vector<std::int64_t>& numbers) {
  CJuxValueArray list;
  for (std::int64_t number : numbers) EXPECT_EQ(S_OK, list.Append(CJuxInteger::FromInt64(number)));
  return list;
}

TEST(JuxSortIndexTest, OrdersByTheKeysAndKeepsEqualOnesInOrder) {
  struct Case {
    std::vector<std::int64_t> keys;
    bool ascending;
    std::vector<std::string> expected;
  };
  const std::vector<std::string> values{"x", "y", "z"};
  // Sorting x, y, z by the keys 3, 1, 2 gives y (1), z (2), x (3). With the keys 1, 0, 1 the
  // values x and z tie, and x has to stay ahead of z in both directions. Cut to 32 bits, the key 1
  // << 60 would become 0, tie with z and leave x ahead of it.
  for (const Case& c :
       {Case{{3, 1, 2}, true, {"y", "z", "x"}}, Case{{3, 1, 2}, false, {"x", "z", "y"}},
        Case{{1, 0, 1}, true, {"y", "x", "z"}}, Case{{1, 0, 1}, false, {"x", "z", "y"}},
        Case{{std::int64_t{1} << 60, -5, 0}, true, {"y", "z", "x"}}}) {
    JuxSortIndex sort;
    ASSERT_EQ(sort.Init(Integers(c.keys), Texts(values)), S_OK);
    ASSERT_EQ(sort.Sort(c.ascending), S_OK);
    EXPECT_EQ(Texts(sort.GetSorted()), c.expected) << c.keys[0] << " " << c.ascending;
  }
}

TEST(JuxSortIndexTest, KeysAndValuesOfOneCount) {
  JuxSortIndex sort;
  EXPECT_EQ(sort.Init(Integers({1, 2}), Texts({"a"})), E_INVALIDARG);
  ASSERT_EQ(sort.Init(CJuxValueArray(), CJuxValueArray()), S_OK);
  EXPECT_EQ(sort.Sort(true), S_OK);
  EXPECT_EQ(sort.GetSorted().GetCount(), 0u);
}

TEST(JuxSortStrTest, OrdersByTextIgnoringLetterCaseFirst) {
  JuxSortStr sort;
  ASSERT_EQ(sort.Init(Texts({"beta", "alpha", "Gamma", "Alpha", "al"})), S_OK);
  ASSERT_EQ(sort.Sort(true), S_OK);
  CJuxValueArray texts;
  EXPECT_EQ(Texts(sort.GetSorted(&texts)),
            (std::vector<std::string>{"al", "Alpha", "alpha", "beta", "Gamma"}));
  EXPECT_EQ(Texts(texts), Texts(sort.GetSorted()));
  // Alpha and alpha differ in the byte comparison, so they are no tie and change places when the
  // direction turns.
  ASSERT_EQ(sort.Sort(false), S_OK);
  EXPECT_EQ(Texts(sort.GetSorted()),
            (std::vector<std::string>{"Gamma", "beta", "alpha", "Alpha", "al"}));
}

TEST(JuxSortStrTest, TextsOfOtherValuesAreTheirKernelTexts) {
  JuxSortStr sort;
  ASSERT_EQ(sort.Init(Integers({9, 10, 100})), S_OK);
  ASSERT_EQ(sort.Sort(true), S_OK);
  CJuxValueArray texts;
  const CJuxValueArray sorted = sort.GetSorted(&texts);
  // Compared as texts, "10" is the start of "100", and both precede "9" because '1' is less than
  // '9'; as numbers, 9 would come first.
  EXPECT_EQ(Texts(texts), (std::vector<std::string>{"10", "100", "9"}));
  EXPECT_EQ(sorted[0].ToInteger(), 10);
}

// Sorts by the texts read backwards, and runs out of items after a while.
class ScarceReverseSort : public JuxSortStr {
 public:
  explicit ScarceReverseSort(int items) : items_(items) {}

  JuxSortItem* CreateItem(void* element) override {
    // The count drops with each call: starting from 3, it stands at 0 after three items, and the
    // fourth request gets null.
    if (items_-- <= 0) return nullptr;
    ++live;
    return JuxSortStr::CreateItem(element);
  }
  void DestroyItem(JuxSortItem* item) override {
    if (item != nullptr) --live;
    JuxSortStr::DestroyItem(item);
  }
  // Items made and not yet destroyed; 0 after Sort means that none leaked.
  int live = 0;

 protected:
  // Init calls this through the base class, so the reversed texts become the sort keys.
  std::string GetText(const CJuxValue& value) const override {
    const std::string text = CJuxString::GetChars(value);
    return std::string(text.rbegin(), text.rend());
  }

 private:
  int items_;
};

TEST(JuxSortStrTest, DerivedTextsAndItemsThatRunOut) {
  ScarceReverseSort sort(3);
  ASSERT_EQ(sort.Init(Texts({"ab", "ba", "ca"})), S_OK);
  ASSERT_EQ(sort.Sort(true), S_OK);
  // Read backwards the texts are "ba", "ab" and "ac", so ascending order is ba ("ab"), ca ("ac"),
  // ab ("ba").
  EXPECT_EQ(Texts(sort.GetSorted()), (std::vector<std::string>{"ba", "ca", "ab"}));
  EXPECT_EQ(sort.live, 0);
  // The first Sort used up all three items, so this one fails at its first element and leaves the
  // earlier order in place.
  EXPECT_EQ(sort.Sort(false), E_OUTOFMEMORY);
  EXPECT_EQ(sort.live, 0);
  EXPECT_EQ(Texts(sort.GetSorted()), (std::vector<std::string>{"ba", "ca", "ab"}));
}

// Entries by their names in the user's language, or by their reference
// names when references are shown or an entry has no name.
TEST(JuxSortEnumEntriesTest, OrdersEntriesByTheirDisplayText) {
  JuxLib::Testing::LoadMetaModel();
  constexpr JuxLib::ObjectId kType = JuxLib::MakeId(500, 7450);
  constexpr JuxLib::ObjectId kEnglish = JuxLib::Meta::Sys(9);
  JuxLib::ModelBuilder b;
  b.SetEntry("sortenum");
  // The reference names sort in another order than the display names, which tells the two modes
  // apart: entry 1 is "Alpha" by name but ZETA by reference. Entry 3 has no name and shows MID
  // either way.
  b.EnumerationType(
      kType, "Levels",
      {{1, "ZETA", {{kEnglish, "Alpha"}}}, {2, "ALPHA", {{kEnglish, "beta"}}}, {3, "MID", {}}});
  ASSERT_TRUE(b.Commit()) << b.GetError();
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const JuxLib::Store& store = JuxLib::Store::Get();
  const CJuxValue entries = store.MakeObject(kType).GetAttribute(
      transaction, store.MakeObject(JuxLib::Meta::kEnumEntries));
  ASSERT_EQ(entries.GetValueCount(), 3u);
  const struct {
    bool show_reference;
    bool ascending;
    std::vector<std::int64_t> values;
    std::vector<std::string> texts;
  } cases[] = {
      {false, true, {1, 2, 3}, {"Alpha", "beta", "MID"}},
      {false, false, {3, 2, 1}, {"MID", "beta", "Alpha"}},
      {true, true, {2, 3, 1}, {"ALPHA", "MID", "ZETA"}},
  };
  for (const auto& c : cases) {
    JuxSortEnumEntries sort(transaction, c.show_reference);
    ASSERT_EQ(sort.Init(entries), S_OK);
    ASSERT_EQ(sort.Sort(c.ascending), S_OK);
    CJuxValueArray texts;
    const CJuxValueArray sorted = sort.GetSorted(&texts);
    std::vector<std::int64_t> values;
    for (std::uint32_t i = 0; i < sorted.GetCount(); ++i) {
      values.push_back(JuxLib::CJuxAggregate::FromValue(sorted[i])
                           .GetAttributeValue(store.MakeObject(JuxLib::Meta::kEnumValue), 0)
                           .ToInteger());
    }
    EXPECT_EQ(values, c.values) << c.show_reference << c.ascending;
    EXPECT_EQ(Texts(texts), c.texts) << c.show_reference << c.ascending;
  }
}

}  // namespace
}  // namespace JuxTools
