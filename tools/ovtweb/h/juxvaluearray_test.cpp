#include "h/juxvaluearray.h"

#include "h/testing/fakekernel.h"
#include "wytgui/refcount.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace JuxLib {
namespace {

using FakeKernel::ListOf;
using WytGuiBase::AnsiStr;

CJuxValue ArrayInt(std::int64_t value) { return CJuxInteger::FromInt64(value); }
CJuxValue ArrayStr(const char* text) { return CJuxString::FromCStr(text); }

ValueArrayBlock* BlockOf(const CJuxValue& list) {
  return static_cast<ValueArrayBlock*>(list.GetPointer());
}

std::vector<std::int64_t> Integers(const CJuxValueArray& list) {
  std::vector<std::int64_t> numbers;
  for (std::uint32_t i = 0; i < list.GetCount(); ++i) numbers.push_back(list[i].ToInteger());
  return numbers;
}

using JuxValueArrayTest = FakeKernel::Test;

TEST_F(JuxValueArrayTest, EmptyListsHaveNoBlock) {
  EXPECT_EQ(CJuxValueArray::InitEmpty().GetWord(), 0xfeu);
  EXPECT_EQ(CJuxValueArray::FromBlock(nullptr).GetWord(), 0xfeu);
  EXPECT_EQ(CJuxValueArray::WithSize(0).GetWord(), 0xfeu);
  CJuxValueArray list = ListOf({ArrayInt(1)});
  list.Clear();
  EXPECT_EQ(list.GetWord(), 0xfeu);
  EXPECT_EQ(list.GetResult(), S_OK);
}

TEST_F(JuxValueArrayTest, WithSizeGivesUnsetElements) {
  CJuxValueArray list = CJuxValueArray::WithSize(3);
  ASSERT_EQ(list.GetCount(), 3u);
  EXPECT_EQ(BlockOf(list)->capacity, 3u);
  EXPECT_EQ(BlockOf(list)->refs, 1);
  for (std::uint32_t i = 0; i < 3; ++i) EXPECT_EQ(list[i].GetWord(), 0u);
  EXPECT_EQ(list[3].GetWord(), 0u);  // past the end reads unset
}

TEST_F(JuxValueArrayTest, FromBlockSharesTheBlock) {
  CJuxValueArray list = ListOf({ArrayInt(1)});
  CJuxValueArray shared = CJuxValueArray::FromBlock(BlockOf(list));
  EXPECT_EQ(shared.GetWord(), list.GetWord());
  EXPECT_EQ(BlockOf(list)->refs, 2);
}

TEST_F(JuxValueArrayTest, AppendGrowsByDoublingFromFour) {
  CJuxValueArray list;
  std::vector<std::uint32_t> capacities;
  for (int i = 0; i < 9; ++i) {
    ASSERT_EQ(list.Append(ArrayInt(i)), S_OK);
    capacities.push_back(BlockOf(list)->capacity);
  }
  EXPECT_EQ(capacities, (std::vector<std::uint32_t>{4, 4, 4, 4, 8, 8, 8, 8, 16}));
  EXPECT_EQ(Integers(list), (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(JuxValueArrayTest, ChangesCopySharedBlocks) {
  CJuxValueArray list = ListOf({ArrayStr("a"), ArrayStr("b")});
  CJuxValueArray copy = list;
  ValueArrayBlock* block = BlockOf(list);
  ASSERT_EQ(list.Append(ArrayStr("c")), S_OK);
  EXPECT_NE(BlockOf(list), block);
  EXPECT_EQ(BlockOf(copy), block);
  EXPECT_EQ(block->refs, 1);
  EXPECT_EQ(copy.GetCount(), 2u);
  EXPECT_EQ(list.GetCount(), 3u);
  // The elements are shared between both blocks.
  EXPECT_EQ(list[0].GetWord(), copy[0].GetWord());
  EXPECT_EQ(static_cast<AnsiStr::Imp*>(copy[0].GetPointer())->refs, 2);
}

TEST_F(JuxValueArrayTest, AppendingAnOwnElement) {
  CJuxValueArray list = ListOf({ArrayStr("a"), ArrayStr("b"), ArrayStr("c"), ArrayStr("d")});
  ASSERT_EQ(list.Append(list[0]), S_OK);  // grows while the element is read
  EXPECT_TRUE(CJuxString::EqualsCStr(list[4], "a"));
}

TEST_F(JuxValueArrayTest, Editing) {
  CJuxValueArray list = ListOf({ArrayInt(1), ArrayInt(2), ArrayInt(3), ArrayInt(4)});
  EXPECT_EQ(list.Insert(0, ArrayInt(0)), S_OK);
  EXPECT_EQ(list.Insert(5, ArrayInt(5)), S_OK);
  EXPECT_EQ(list.Insert(7, ArrayInt(9)), DISP_E_BADINDEX);
  EXPECT_EQ(Integers(list), (std::vector<std::int64_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(list.Delete(1, 2), S_OK);
  EXPECT_EQ(Integers(list), (std::vector<std::int64_t>{0, 3, 4, 5}));
  EXPECT_EQ(list.Delete(3, 10), S_OK);
  EXPECT_EQ(list.Delete(3), DISP_E_BADINDEX);
  EXPECT_EQ(Integers(list), (std::vector<std::int64_t>{0, 3, 4}));
  EXPECT_EQ(list.Trunc(1), S_OK);
  EXPECT_EQ(Integers(list), (std::vector<std::int64_t>{0}));
  EXPECT_EQ(list.SetSize(3), S_OK);
  EXPECT_EQ(list.GetCount(), 3u);
  EXPECT_EQ(list[2].GetWord(), 0u);
  // The words left behind are unset again.
  const CJuxValue* words = BlockOf(list)->GetWords();
  for (std::uint32_t i = 1; i < BlockOf(list)->capacity; ++i) EXPECT_EQ(words[i].GetWord(), 0u);
}

TEST_F(JuxValueArrayTest, SetReplacesAnElementInPlaceAndCopiesASharedBlock) {
  CJuxValueArray list = ListOf({ArrayStr("a"), ArrayStr("b"), ArrayStr("c")});
  const CJuxValueArray copy = list;
  EXPECT_EQ(list.Set(1, ArrayStr("x")), S_OK);
  EXPECT_EQ(list.Set(0, list[2]), S_OK) << "an own element";
  EXPECT_EQ(list.Set(3, ArrayStr("y")), DISP_E_BADINDEX);
  CJuxValue taken = ArrayStr("t");
  const void* const text = taken.GetPointer();
  EXPECT_EQ(list.Set(2, std::move(taken)), S_OK);
  EXPECT_EQ(list[2].GetPointer(), text);
  EXPECT_TRUE(WytGuiBase::IsUnshared(text)) << "taken over, not counted again";
  std::vector<std::string> texts;
  for (const CJuxValueArray& shown : {list, copy}) {
    for (std::uint32_t i = 0; i < shown.GetCount(); ++i) {
      texts.push_back(CJuxString::ToString(shown[i]));
    }
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"c", "x", "t", "a", "b", "c"}));
  EXPECT_NE(BlockOf(list), BlockOf(copy));
}

TEST_F(JuxValueArrayTest, AssignPositionsPicksElementsInTheGivenOrder) {
  const CJuxValueArray source = ListOf({ArrayInt(10), ArrayInt(11), ArrayInt(12), ArrayInt(13)});
  const struct {
    std::vector<std::uint32_t> positions;
    HRESULT result;
    std::vector<std::int64_t> expected;
  } cases[] = {
      {{3, 0, 2, 1}, S_OK, {13, 10, 12, 11}},
      {{2, 0}, S_OK, {12, 10}},
      {{}, S_OK, {}},
      // Bad positions leave the list as it was.
      {{1, 1}, E_INVALIDARG, {7}},
      {{0, 4}, E_INVALIDARG, {7}},
      {{0, 1, 2, 3, 0}, E_INVALIDARG, {7}},
  };
  for (const auto& c : cases) {
    CJuxValueArray list = ListOf({ArrayInt(7)});
    EXPECT_EQ(list.AssignPositions(source, c.positions), c.result) << c.positions.size();
    EXPECT_EQ(Integers(list), c.expected) << c.positions.size();
  }
  EXPECT_EQ(Integers(source), (std::vector<std::int64_t>{10, 11, 12, 13}));

  // From itself, with counted elements that must outlive the old block.
  CJuxValueArray texts = ListOf({ArrayStr("a"), ArrayStr("b"), ArrayStr("c")});
  const std::vector<std::uint32_t> reversed{2, 1, 0};
  EXPECT_EQ(texts.AssignPositions(texts, reversed), S_OK);
  ASSERT_EQ(texts.GetCount(), 3u);
  EXPECT_STREQ(CJuxString::GetChars(texts[0]), "c");
  EXPECT_STREQ(CJuxString::GetChars(texts[2]), "a");
}

TEST_F(JuxValueArrayTest, IndexUsesTheKernelsEquality) {
  CJuxValueArray list = ListOf({ArrayInt(1), ArrayStr("x"), ArrayInt(1)});
  EXPECT_EQ(list.Index(ArrayInt(1)), 0u);
  EXPECT_EQ(list.Index(ArrayInt(1), 1), 2u);
  EXPECT_EQ(list.Index(ArrayStr("x")), 1u);
  EXPECT_EQ(list.Index(ArrayInt(2)), kNotFound);
}

TEST_F(JuxValueArrayTest, AssignFlattensOneLevel) {
  CJuxValue inner = ListOf({ArrayInt(1), ArrayInt(2)});
  CJuxValue words[] = {inner, ArrayInt(3), CJuxValue(), CJuxValueArray()};
  CJuxValueArray list;
  ASSERT_EQ(list.Assign(CJuxType::EMPTY, words, 4), S_OK);
  EXPECT_EQ(Integers(list), (std::vector<std::int64_t>{1, 2, 3}));  // a blank gives none

  CJuxValueArray shared;
  ASSERT_EQ(S_OK, shared.Assign(inner));
  EXPECT_EQ(shared.GetWord(), inner.GetWord());

  CJuxValueArray empty = ListOf({ArrayInt(1)});
  ASSERT_EQ(S_OK, empty.Assign(CJuxType::EMPTY, words + 3, 1));
  EXPECT_EQ(empty.GetWord(), 0xfeu);
}

// Every list reading counts a word as GetValueCount does: a scalar as one
// element, the unset, blank and status words as none.
TEST_F(JuxValueArrayTest, WordsAsListsCountAsGetValueCountSays) {
  CJuxValue error;
  SetStatusValue(error, E_FAIL);
  CJuxValue null_reference = CJuxValue::Adopt(0x80 | static_cast<std::uint64_t>(JuxTag::kObject));
  struct Case {
    const char* name;
    CJuxValue word;
    std::uint32_t count;
  } cases[] = {
      {"unset", CJuxValue::Unset(), 0},
      {"blank", CJuxValue(), 0},
      {"error", error, 0},
      {"empty list", CJuxValueArray(), 0},
      {"integer", ArrayInt(4), 1},
      {"null reference", null_reference, 1},
      {"list", ListOf({ArrayInt(1), ArrayInt(2)}), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.word.GetValueCount(), c.count);
    EXPECT_EQ(CJuxValueArray::FromValues(&c.word, 1).GetCount(), c.count);
    EXPECT_EQ(CJuxValueArray::FromStrings(&c.word, 1).GetCount(), c.count);
    EXPECT_EQ(ValueArrayEnd(c.word) - CJuxValueArray::GetData(c.word), c.count);
  }
}

TEST_F(JuxValueArrayTest, TypedAssignConverts) {
  CJuxValue words[] = {ArrayInt(7), ArrayStr("s"), CJuxBoolean::FromBool(1)};
  CJuxValueArray strings = CJuxValueArray::FromStrings(words, 3);
  ASSERT_EQ(strings.GetCount(), 3u);
  EXPECT_TRUE(CJuxString::EqualsCStr(strings[0], "7"));
  EXPECT_TRUE(CJuxString::EqualsCStr(strings[1], "s"));
  EXPECT_EQ(strings[2].GetResult(), OLE_E_BLANK);

  CJuxValueArray integers;
  ASSERT_EQ(S_OK, integers.Assign(CJuxType::INTEGERARRAY, words,
                                  2));  // an array type converts to its element
  EXPECT_EQ(Integers(integers), (std::vector<std::int64_t>{7, 0}));
  EXPECT_EQ(CJuxValueArray::FromInteger(ArrayStr("12"))[0].ToInteger(), 12);
}

TEST_F(JuxValueArrayTest, AnObjectListTypedAsObjectsSharesItsObjects) {
  const CJuxValue words[] = {FakeKernel::NewObject(5), ArrayInt(3)};
  CJuxValueArray objects;
  ASSERT_EQ(objects.Assign(CJuxType::OBJECT, words, 2), S_OK);
  ASSERT_EQ(objects.GetCount(), 2u);
  EXPECT_EQ(objects[0].GetPointer(), words[0].GetPointer()) << "the object itself";
  EXPECT_FALSE(HasValue(objects[1])) << "a number is no object";

  const CJuxValueArray all = ListOf({FakeKernel::NewObject(6), FakeKernel::NewObject(7)});
  CJuxValueArray shared;
  ASSERT_EQ(shared.Assign(all, CJuxType::OBJECT), S_OK);
  EXPECT_EQ(BlockOf(shared), BlockOf(all)) << "nothing to convert: the list itself";
  ASSERT_EQ(shared.Set(0, FakeKernel::NewObject(8)), S_OK);
  EXPECT_NE(shared[0].GetPointer(), all[0].GetPointer()) << "a change copies the shared block";
}

TEST_F(JuxValueArrayTest, AssignOfOwnElements) {
  CJuxValueArray list = ListOf({ArrayStr("a"), ArrayStr("b")});
  ASSERT_EQ(list.Assign(CJuxType::STRING, list.GetData() + 1, 1), S_OK);
  ASSERT_EQ(list.GetCount(), 1u);
  EXPECT_TRUE(CJuxString::EqualsCStr(list[0], "b"));
}

TEST_F(JuxValueArrayTest, ValueArrayEndCountsScalarsAsOne) {
  CJuxValue scalar = ArrayInt(1);
  CJuxValueArray list = ListOf({ArrayInt(1), ArrayInt(2)});
  CJuxValue blank;
  EXPECT_EQ(ValueArrayEnd(scalar), &scalar + 1);
  EXPECT_EQ(ValueArrayEnd(list), list.GetData() + 2);
  EXPECT_EQ(ValueArrayEnd(blank), CJuxValueArray::GetData(blank));
}

TEST_F(JuxValueArrayTest, FindString) {
  CJuxValueArray list = ListOf({ArrayStr("a"), ArrayStr("b"), ArrayStr("b")});
  EXPECT_EQ(ValueArrayFindString(list, ArrayStr("b"), 0), 1u);
  EXPECT_EQ(ValueArrayFindString(list, ArrayStr("b"), 2), 2u);
  EXPECT_EQ(ValueArrayFindString(list, ArrayStr("b"), 3), kNotFound);
  EXPECT_EQ(ValueArrayFindString(list, ListOf({ArrayStr("a")}), 0), 0u);
  EXPECT_EQ(ValueArrayFindString(ArrayStr("solo"), ArrayStr("solo"), 0), 0u);
  EXPECT_EQ(ValueArrayFindString(ArrayStr("solo"), ArrayStr("solo"), 1), kNotFound);
  CJuxValueArray nested = ListOf({ArrayStr("x"), ListOf({ArrayStr("y")})});
  EXPECT_EQ(ValueArrayFindString(nested, ArrayStr("y"), 0), 1u);
}

TEST_F(JuxValueArrayTest, FindIntegerAndUnsetNeedles) {
  CJuxValueArray list = ListOf({ArrayInt(5), CJuxValue(), ArrayInt(7)});
  EXPECT_EQ(ValueArrayFindInteger(list, CJuxValue(), 0), 1u);
  EXPECT_EQ(ValueArrayFindInteger(list, ArrayInt(7), 0), 2u);
  EXPECT_EQ(ValueArrayFindInteger(list, CJuxValue::Adopt(0x88), 2), kNotFound);
  // Set elements and lists are passed over by a needle that is not set.
  CJuxValueArray mixed = ListOf({ListOf({}), ArrayStr("s"), CJuxValue::Adopt(0x81)});
  EXPECT_EQ(ValueArrayFindString(mixed, CJuxValue::Unset(), 0), 2u);
}

TEST_F(JuxValueArrayTest, FindObjectAndAggregateUseKernelEquality) {
  CJuxObject one = FakeKernel::NewObject(1);
  CJuxObject two = FakeKernel::NewObject(2);
  CJuxAggregate first = FakeKernel::NewAggregate(one);
  CJuxAggregate second = FakeKernel::NewAggregate(one);
  EXPECT_EQ(ValueArrayFindObject(ListOf({one, two, one}), two, 0), 1u);
  EXPECT_EQ(ValueArrayFindObject(ListOf({one, two}), FakeKernel::NewObject(2), 0), kNotFound);
  EXPECT_EQ(ValueArrayFindAggregate(ListOf({first, second}), second, 0), 1u);
  EXPECT_EQ(ValueArrayFindAggregate(first, second, 0), kNotFound);
}

TEST_F(JuxValueArrayTest, ReleasingABlockReleasesEveryCapacityWord) {
  AnsiStr first("first");
  AnsiStr beyond("beyond");
  {
    CJuxValueArray list = CJuxValueArray::WithSize(4);
    ValueArrayBlock* block = BlockOf(list);
    block->GetWords()[0] = CJuxString::FromAnsiStr(first);
    block->GetWords()[1] = CJuxString::FromAnsiStr(first);
    ASSERT_EQ(list.Trunc(2), S_OK);
    ASSERT_EQ(block->capacity, 4u);
    // A word beyond the count with a reference of its own.
    block->GetWords()[3] = CJuxString::FromAnsiStr(beyond);
    EXPECT_EQ(first.GetImp()->refs, 3);
    EXPECT_EQ(beyond.GetImp()->refs, 2);
  }
  EXPECT_EQ(first.GetImp()->refs, 1);
  EXPECT_EQ(beyond.GetImp()->refs, 1);
}

TEST_F(JuxValueArrayTest, ReleaseOfABlockSlot) {
  CJuxValueArray list = ListOf({ArrayStr("a")});
  ValueArrayBlock* slot = BlockOf(list);
  WytGuiBase::LinkReference(slot);
  CJuxValueArray::Release(slot);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(BlockOf(list)->refs, 1);
}

}  // namespace
}  // namespace JuxLib
