// The operators on the value word against the OLE operators they stand
// for, over every pair of a grid of integers, doubles, booleans and texts
// at the edges of their types.

#include "language/jse/jsewordops.h"

#include "com/testing/describevariant.h"
#include "com/varops.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<Variant> Grid() {
  std::vector<Variant> grid;
  for (std::int64_t n : {0, 1, -1, 7, 32767, -32768}) grid.push_back(Integer(VT_I2, n));
  for (std::int64_t n : {0, 3, -3, 2147483647, -2147483647 - 1}) grid.push_back(Integer(VT_I4, n));
  for (std::int64_t n :
       {std::int64_t{0}, std::int64_t{5}, std::int64_t{-1}, std::int64_t{1} << 40,
        std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
    grid.push_back(Integer(VT_I8, n));
  }
  for (double d : {0.0, 2.5, -1e300}) grid.push_back(Variant::R8(d));
  grid.push_back(Variant::Bool(true));
  grid.push_back(Variant::Bool(false));
  for (const char* text : {"", "a", "B", "ab", "\xc3\xa4"}) grid.push_back(Variant::Text(text));
  return grid;
}

TEST(JseWordOpsTest, GiveWhatTheOleOperatorsGive) {
  struct Arithmetic {
    JseOperator op;
    HRESULT (*apply)(const VARIANT*, const VARIANT*, VARIANT*);
  };
  const Arithmetic arithmetic[] = {{JseOperator::kAdd, VarAdd},
                                   {JseOperator::kSubtract, VarSub},
                                   {JseOperator::kMultiply, VarMul},
                                   {JseOperator::kModulo, VarMod},
                                   {JseOperator::kDivide, VarDiv}};
  const std::vector<Variant> grid = Grid();
  int answered = 0;
  for (const Variant& left : grid) {
    for (const Variant& right : grid) {
      const std::string pair = Describe(*left) + " ~ " + Describe(*right);
      for (const Arithmetic& a : arithmetic) {
        Variant word;
        if (!CombineWords(a.op, *left, *right, word.Get())) continue;
        ++answered;
        Variant ole;
        ASSERT_EQ(a.apply(left.Get(), right.Get(), ole.Get()), S_OK) << pair;
        EXPECT_EQ(Describe(*word), Describe(*ole)) << pair << " op " << static_cast<int>(a.op);
      }
      HRESULT order = 0;
      if (CompareWords(*left, *right, &order)) {
        ++answered;
        EXPECT_EQ(order, VarCmp(left.Get(), right.Get(), LOCALE_SYSTEM_DEFAULT, 0)) << pair;
      }
      for (bool is_or : {false, true}) {
        Variant word;
        if (!CombineBooleans(is_or, *left, *right, word.Get())) continue;
        ++answered;
        Variant ole;
        ASSERT_EQ((is_or ? VarOr : VarAnd)(left.Get(), right.Get(), ole.Get()), S_OK) << pair;
        EXPECT_EQ(Describe(*word), Describe(*ole)) << pair;
      }
    }
  }
  EXPECT_GT(answered, 500);
}

TEST(JseWordOpsTest, AsciiIsEveryByteBelow0x80AtEveryLengthAndPlace) {
  for (std::size_t size = 0; size <= 20; ++size) {
    // Past the end of the text: a byte that a read too far would see.
    std::string bytes(size, 'a');
    bytes += '\x80';
    EXPECT_TRUE(IsAscii(std::string_view(bytes.data(), size))) << size;
    for (std::size_t at = 0; at < size; ++at) {
      for (const char high : {'\x80', '\xff'}) {
        std::string text(size, '\x7f');
        text[at] = high;
        EXPECT_FALSE(IsAscii(text)) << size << " at " << at;
      }
    }
  }
}

}  // namespace
